#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shell/dialogs.h"
#include "shell/encoding.h"
#include "shell/load_error.h"

namespace tessaline::check {

// What a course reader would have shown in a message box.
struct CollectedMessage {
    std::string Text;  // Windows-1252, as the core holds text
    std::string Caption;
};

// Thrown where the player would end: readers return their errors, so only playback (a
// learner's exit, a fatal course-data error) ends the walk this way.
class ProgramEndRequested : public std::logic_error {
  public:
    explicit ProgramEndRequested(int status)
        : std::logic_error("the program would end with status " + std::to_string(status)),
          status_(status) {}

    int Status() const { return status_; }

  private:
    int status_;
};

// The tools' message boxes: nothing is shown and nothing waits; every message is kept until
// the tool takes it.
class CollectingDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon) override {
        messages_.push_back({text, caption});
    }
    // The tools answer every question with OK and every input box with the answer offered.
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        messages_.push_back({text, caption});
        return true;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& offered) override {
        messages_.push_back({prompt, title});
        return offered;
    }
    [[noreturn]] void EndProgram(int status) override { throw ProgramEndRequested(status); }

    // The messages shown since the last call, oldest first.
    std::vector<CollectedMessage> Take() { return std::exchange(messages_, {}); }

  private:
    std::vector<CollectedMessage> messages_;
};

// The messages the player would have shown, for the author to see on `err`, one a line.
inline void PassMessages(CollectingDialogs& dialogs, std::ostream& err) {
    for (const CollectedMessage& message : dialogs.Take()) {
        err << "tessaline-check: " << VisibleControls(Cp1252ToUtf8(message.Text)) << "\n";
    }
}

// The last message shown as the error of a load: a fatal error's detail without the words
// every fatal message starts with. The earlier messages go to `earlier`, when given.
inline LoadError LastMessageAsError(CollectingDialogs& dialogs, bool fatal,
                                    std::ostream* earlier = nullptr) {
    const std::vector<CollectedMessage> messages = dialogs.Take();
    const CollectedMessage last = messages.empty() ? CollectedMessage{} : messages.back();
    for (std::size_t i = 0; earlier != nullptr && i + 1 < messages.size(); ++i) {
        *earlier << "tessaline-check: " << Cp1252ToUtf8(messages[i].Text) << "\n";
    }
    const std::string prefix = FatalErrorText("");
    LoadError error;
    error.Message =
        fatal && last.Text.starts_with(prefix) ? last.Text.substr(prefix.size()) : last.Text;
    error.Caption = last.Caption;
    error.Fatal = fatal;
    return error;
}

}  // namespace tessaline::check
