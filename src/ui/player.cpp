#include "ui/player.h"

#include "lesson/settings.h"
#include "lesson/unit_files.h"
#include "navigation/glossary.h"
#include "ui/platform/display.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_conversion.h"
#include "ui/windows/glossary_window.h"
#include "ui/windows/logon_window.h"
#include "ui/windows/progress_window.h"

namespace tessaline {
namespace {

LessonCommand PageCommand(LessonButton button) {
    switch (button) {
        case LessonButton::Exit:
            return LessonCommand::Exit;
        case LessonButton::Help:
            return LessonCommand::Help;
        case LessonButton::Navigate:
            return LessonCommand::Navigate;
        case LessonButton::Continue:
            return LessonCommand::Continue;
        case LessonButton::Footnote:
        case LessonButton::Review:
        case LessonButton::SkipTask:
            break;
    }
    return LessonCommand::None;
}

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
      course_map_(std::make_unique<CourseMapWindow>(fonts_, dialogs)),
      view_(std::make_unique<QtLessonView>(course_, engine_, fonts_, dialogs, *lesson_, *notes_,
                                           *course_map_)) {
    QObject::connect(front_.get(), &FrontWindow::StartUpRequested,
                     [this](int display_colours) { StartUp(display_colours); });
    QObject::connect(front_.get(), &FrontWindow::LoadHiddenWindows, [this] { LoadCourseMap(); });
    QObject::connect(front_.get(), &FrontWindow::OkPressed, [this] { FrontScreenOk(); });
    view_->SetCourseMapOpener([this] { map_->ShowFromLesson(); });
    ConnectLessonWindows();
    ConnectCourseMap();
}

Player::~Player() = default;

void Player::Start() {
    front_->Load();
}

void Player::StartEngine() {
    StartUp(options_.Colours != 0 ? options_.Colours : QueryDisplayColours(*lesson_));
    LoadCourseMap();
}

void Player::StartUp(int display_colours) {
    InitialiseLessonEngine(engine_, course_, display_colours);
    // The settings limit the records' size too.
    records_.SetFileSizeLimit(course_.FileSizeLimit());
    learner_records_ = std::make_unique<LearnerRecords>(records_, engine_.Settings.RecordKey);
    recorder_ = std::make_unique<ProgressRecorder>(*learner_records_, learner_, clock_);
    playback_ = std::make_unique<Playback>(course_, engine_, *view_, *recorder_);
    commands_ =
        std::make_unique<LessonCommands>(*playback_, *view_, dialogs_, engine_.Settings.CourseName);
    map_ = std::make_unique<CourseMapState>(course_, engine_, *playback_, *commands_, learner_,
                                            *course_map_, *recorder_);
}

void Player::LoadCourseMap() {
    const int colours = engine_.DisplayColours;
    // The front screen has said it once if the icon is missing.
    const auto icon = course_.Locate(engine_.Files.Icon);
    course_map_->Prepare(LoadCoursePicture(course_, engine_.Files.MapBackground).Image,
                         icon ? LoadPicture(*icon, course_.FileSizeLimit()).Image : QImage(),
                         colours, ToQString(engine_.Settings.CourseName));
    map_->Load();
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
    // The page's buttons that take clicks always take them.
    QObject::connect(notes_.get(), &NotesPage::ButtonClicked,
                     [commands](LessonButton button) { commands().Run(PageCommand(button)); });
    QObject::connect(notes_.get(), &NotesPage::KeyDown,
                     [commands](int key, int shift) { commands().KeyDown(key, shift); });
    QObject::connect(notes_.get(), &NotesPage::KeyUp,
                     [commands](int key, int shift) { commands().KeyUp(key, shift); });
}

void Player::ConnectCourseMap() {
    CourseMapWindow* window = course_map_.get();
    const auto map = [this]() -> CourseMapState& { return *map_; };
    window->SetKeyHandler([map](int key, int shift) { return map().KeyDown(key, shift); });
    QObject::connect(window, &CourseMapWindow::UnitClicked,
                     [map](int index) { map().SelectUnit(index); });
    QObject::connect(window, &CourseMapWindow::TopicClicked,
                     [map](int index) { map().SelectTopic(index); });
    QObject::connect(window, &CourseMapWindow::ScreenClicked,
                     [map](int screen) { map().SelectScreen(screen); });
    QObject::connect(window, &CourseMapWindow::TopicDoubleClicked, [map](int index) {
        map().SelectTopic(index);
        map().StartSelected();
    });
    QObject::connect(window, &CourseMapWindow::ScreenDoubleClicked, [map](int screen) {
        map().SelectScreen(screen);
        map().StartSelected();
    });
    QObject::connect(window, &CourseMapWindow::ReturnToLessonWanted,
                     [this] { view_->ReturnFromCourseMap(); });
    QObject::connect(window, &CourseMapWindow::ButtonClicked, [this, map](MapButton button) {
        switch (button) {
            case MapButton::Ok:
                map().StartSelected();
                break;
            case MapButton::Close:
                map().CloseMap();
                break;
            case MapButton::Bookmark:
                map().StartBookmark();
                break;
            case MapButton::ExitCourse:
                map().ExitCourse();
                break;
            case MapButton::Glossary:
                ShowGlossary();
                break;
            case MapButton::Progress:
                ShowProgress();
                break;
        }
    });
}

void Player::ShowGlossary() {
    const LoadResult<std::vector<std::string>> terms = FillGlossaryList(course_);
    if (!terms.Ok()) {
        Report(dialogs_, terms);
        return;
    }
    GlossaryWindow window(
        LoadCoursePicture(course_, engine_.Files.Glossary).Image, terms.Value,
        [this](const std::string& term) { return ReadDefinition(course_, term); }, fonts_,
        course_map_.get());
    CentreOnMap(window);
    window.exec();
}

void Player::ShowProgress() {
    ProgressWindow window(ProgressLines(map_->UnitNames(), learner_.Record), fonts_,
                          course_map_.get());
    CentreOnMap(window);
    window.exec();
}

void Player::CentreOnMap(QWidget& window) const {
    const QRect map = course_map_->geometry();
    window.move(map.left() + (map.width() - window.width()) / 2,
                map.top() + (map.height() - window.height()) / 2);
}

LessonStartResult Player::LocateStart(int unit, int screen) {
    return LocateLessonStart(course_, engine_, unit, screen);
}

// The preview starts as the map's OK would, so that Navigate and Close behave as after a start
// from the map.
bool Player::StartLesson(const LessonStart& start) {
    map_->SelectUnit(start.Unit - 1);
    map_->SelectScreen(start.Screen);
    map_->StartSelected();
    const bool started = playback_->Page() != ShownPage::None;
    if (!started) {
        // The learner stays on the course map, as after a failed start from the map.
        map_->ShowAfterLogon();
    }
    return started;
}

void Player::FrontScreenOk() {
    {
        Logon logon(*learner_records_, dialogs_, learner_);
        LogonWindow window(logon, fonts_, front_.get());
        window.exec();
        if (!logon.AccessGranted()) {
            front_->unsetCursor();
            ShowMessage(dialogs_, kAccessDenied, engine_.Settings.CourseName);
            dialogs_.EndProgram(0);
        }
    }
    front_->unsetCursor();
    ShowMessage(dialogs_, kQuestionsNotice);
    map_->ShowAfterLogon();
    front_->CloseByProgram();
}

}  // namespace tessaline
