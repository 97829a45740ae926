#include "ui/player.h"

#include "ui/platform/display.h"

namespace tessaline {
namespace {

// Until the logon and the course map are built, the front screen's OK opens the lesson where
// the author's preview opens it by default.
constexpr int kFirstUnit = 1;
constexpr int kFirstScreen = 1;

}  // namespace

Player::Player(const std::filesystem::path& course, const std::filesystem::path& records,
               const CommandLine& options, Dialogs& dialogs)
    : options_(options),
      dialogs_(dialogs),
      course_(course, dialogs),
      records_(records, dialogs),
      fonts_(course),
      front_(std::make_unique<FrontWindow>(engine_, course_, fonts_, options.Colours, dialogs)),
      lesson_(std::make_unique<LessonWindow>(dialogs)),
      notes_(std::make_unique<NotesPage>(fonts_, dialogs)),
      course_map_(std::make_unique<CourseMapStandIn>(fonts_, dialogs)),
      view_(std::make_unique<QtLessonView>(course_, engine_, fonts_, *lesson_, *notes_,
                                           *course_map_)),
      playback_(std::make_unique<Playback>(course_, engine_, *view_, no_record_)) {
    QObject::connect(front_.get(), &FrontWindow::StartUpRequested,
                     [this](int display_colours) { StartUp(display_colours); });
    QObject::connect(front_.get(), &FrontWindow::OkPressed, [this] { FrontScreenOk(); });
    ConnectLessonWindows();
}

Player::~Player() = default;

void Player::Start() {
    front_->Load();
    // The settings, read while the front screen loads, limit the records' size too.
    records_.SetFileSizeLimit(course_.FileSizeLimit());
}

void Player::StartEngine() {
    StartUp(options_.Colours != 0 ? options_.Colours : QueryDisplayColours(*lesson_));
}

void Player::StartUp(int display_colours) {
    InitialiseLessonEngine(engine_, course_, display_colours);
    commands_ =
        std::make_unique<LessonCommands>(*playback_, *view_, dialogs_, engine_.Settings.CourseName);
}

// The windows show nothing that takes a click or a key before the engine has started, and
// with it the lesson commands.
void Player::ConnectLessonWindows() {
    const auto commands = [this]() -> LessonCommands& { return *commands_; };
    QObject::connect(lesson_.get(), &LessonWindow::ButtonClicked,
                     [commands](LessonButton button) { commands().Click(button); });
    QObject::connect(lesson_.get(), &LessonWindow::KeyDown,
                     [commands](int key, int shift) { commands().KeyDown(key, shift); });
    QObject::connect(lesson_.get(), &LessonWindow::KeyUp,
                     [commands](int key, int shift) { commands().KeyUp(key, shift); });
    // The page's two buttons always take their click.
    QObject::connect(notes_.get(), &NotesPage::ButtonClicked, [commands](LessonButton button) {
        commands().Run(button == LessonButton::Exit ? LessonCommand::Exit
                                                    : LessonCommand::Continue);
    });
    QObject::connect(notes_.get(), &NotesPage::KeyDown,
                     [commands](int key, int shift) { commands().KeyDown(key, shift); });
    QObject::connect(notes_.get(), &NotesPage::KeyUp,
                     [commands](int key, int shift) { commands().KeyUp(key, shift); });
    QObject::connect(course_map_.get(), &CourseMapStandIn::CloseClicked,
                     [this] { view_->ReturnFromCourseMap(); });
    QObject::connect(course_map_.get(), &CourseMapStandIn::ExitClicked,
                     [commands] { commands().Run(LessonCommand::Exit); });
}

LessonStartResult Player::LocateStart(int unit, int screen) {
    return LocateLessonStart(course_, engine_, unit, screen);
}

bool Player::StartLesson(const LessonStart& start) {
    const bool started =
        playback_->StartUnit(start.Unit, start.Topic, start.Screen, start.UnitScreens);
    if (!started) {
        // The learner stays on the course map, as after a failed start from the map.
        view_->ShowCourseMap();
    }
    return started;
}

void Player::FrontScreenOk() {
    const LessonStartResult start = LocateStart(kFirstUnit, kFirstScreen);
    if (!start.Start) {
        ShowMessage(dialogs_,
                    "The course map is not built yet, and the lesson cannot open at unit 1: " +
                        start.Problem + ".");
        dialogs_.EndProgram(0);
    }
    StartLesson(*start.Start);
    front_->CloseByProgram();
}

}  // namespace tessaline
