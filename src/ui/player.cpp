#include "ui/player.h"

namespace tessaline {

Player::Player(const std::filesystem::path& course, const std::filesystem::path& records,
               const CommandLine& options, Dialogs& dialogs)
    : options_(options),
      course_(course, dialogs),
      records_(records, dialogs),
      fonts_(course),
      front_(std::make_unique<FrontWindow>(engine_, course_, fonts_, options.Colours)) {}

void Player::Start() {
    front_->Load();
    // The settings, read while the front screen loads, limit the records' size too.
    records_.SetFileSizeLimit(course_.FileSizeLimit());
}

}  // namespace tessaline
