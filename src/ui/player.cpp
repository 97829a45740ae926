/*
 * Runs a course by joining the session, the views it works through and the windows, which are made
 * at different times. The front window's signals set the order: StartUp fills session_ and views_,
 * LoadCourseMap and MakeLessonWindows add the windows, and FrontScreenOk leads through the logon
 * to the map. StartEngine does the same without the front screen. The windows' signals go to the
 * session or its map. StartUp has to come first, since the later steps read session_.
 */
#include "ui/player.h"

#include <QTimer>

#include "course_data/course_files.h"
#include "course_data/glossary.h"
#include "course_data/settings.h"
#include "course_data/unit_files.h"
#include "ui/platform/display.h"
#include "ui/platform/picture.h"
#include "ui/platform/question_font.h"
#include "ui/platform/text_conversion.h"
#include "ui/platform/window_placement.h"
#include "ui/windows/glossary_window.h"
#include "ui/windows/logon_window.h"
#include "ui/windows/progress_window.h"

namespace tessaline {

Player::Player(const std::filesystem::path& course, const std::filesystem::path& records,
               int colours, Dialogs& dialogs, std::string records_problem,
               std::optional<std::uint64_t> seed)
    : course_directory_(course),
      records_directory_(records),
      records_problem_(std::move(records_problem)),
      seed_(seed),
      dialogs_(dialogs),
      fonts_(course),
      question_font_(QuestionWindowFont(fonts_)),
      question_measure_(question_font_),
      colours_(colours),
      front_(std::make_unique<FrontWindow>(session_, fonts_, colours, dialogs)) {
    QObject::connect(front_.get(), &FrontWindow::StartUpRequested,
                     [this](int display_colours) { StartUp(display_colours); });
    // The course map is made and loaded once the loading picture has been painted; the
    // lesson's windows from the event loop once the front screen has been painted with its
    // OK button, so that only the course's start-up comes before the front screen.
    QObject::connect(front_.get(), &FrontWindow::LoadHiddenWindows, [this] {
        LoadCourseMap();
        // The zero timer waits until control is back in the event loop, and with front_ as its
        // context it is dropped if that window goes first. repaint() paints at once, where
        // update() would leave the painting until after the windows were made.
        QTimer::singleShot(0, front_.get(), [this] {
            front_->repaint();
            MakeLessonWindows();
        });
    });
    QObject::connect(front_.get(), &FrontWindow::OkPressed, [this] { FrontScreenOk(); });
}

// Members go in the reverse of their declaration: session_ first, then views_, front_ and
// windows_. The session is thus gone before the views and map_view_ it was given; keep that order
// when adding members.
Player::~Player() = default;

void Player::Start() {
    front_->Load();
}

void Player::StartEngine() {
    // PlayingColours supplies the display's colours here; on the learner's way in they come with
    // the front window's signal.
    StartUp(PlayingColours(colours_, *front_));
    MakeLessonWindows();
    LoadCourseMap();
}

void Player::StartUp(int display_colours) {
    SessionStart start;
    start.Course = course_directory_;
    start.Records = records_directory_;
    start.DisplayColours = display_colours;
    start.Seed = seed_;
    // emplace would destroy an earlier session, and MakeLessonWindows, which returns early once
    // its windows exist, would not give the simulation window the new one's imitation. StartUp is
    // therefore for one call per player.
    session_.emplace(start, dialogs_, clock_,
                     [this](const CourseDirectory& course, const CourseSetup& setup) {
                         return MakeViews(course, setup);
                     });
}

SessionViews Player::MakeViews(const CourseDirectory& course, const CourseSetup& setup) {
    // On the learner's way in the windows inside windows_ are still null here, so the views get
    // the whole holder and find them later. The lambda likewise reads session_ only when it is
    // called, not while the session is being set up.
    views_.emplace(course, setup.Engine, fonts_, dialogs_, question_font_, windows_,
                   [this] { session_->Map().ShowFromLesson(); });
    return SessionViews{views_->Views(), map_view_, question_measure_};
}

CourseMapWindow& Player::CourseMap() {
    if (!windows_.CourseMap) {
        // The window is stored before it is connected, because ConnectCourseMap takes it from
        // windows_. Later calls find it there and connect nothing twice.
        windows_.CourseMap = std::make_unique<CourseMapWindow>(fonts_, dialogs_);
        ConnectCourseMap();
    }
    return *windows_.CourseMap;
}

void Player::CourseMapAtNeed::ShowUnitPanels(const std::vector<std::string>& names) {
    player_.CourseMap().ShowUnitPanels(names);
}

void Player::CourseMapAtNeed::SetUnitLook(int unit_index, PanelLook look) {
    player_.CourseMap().SetUnitLook(unit_index, look);
}

void Player::CourseMapAtNeed::HideUnitArea() {
    player_.CourseMap().HideUnitArea();
}

void Player::CourseMapAtNeed::ShowUnitArea(int unit_index, const UnitLayout& layout) {
    player_.CourseMap().ShowUnitArea(unit_index, layout);
}

void Player::CourseMapAtNeed::SetTopicLook(int panel, PanelLook look) {
    player_.CourseMap().SetTopicLook(panel, look);
}

void Player::CourseMapAtNeed::SetScreenLook(int screen, PanelLook look) {
    player_.CourseMap().SetScreenLook(screen, look);
}

void Player::CourseMapAtNeed::SetButtonEnabled(MapButton button, bool enabled) {
    player_.CourseMap().SetButtonEnabled(button, enabled);
}

void Player::CourseMapAtNeed::ShowTestButton(bool shown) {
    player_.CourseMap().ShowTestButton(shown);
}

void Player::CourseMapAtNeed::SetBusyPointer(bool busy) {
    player_.CourseMap().SetBusyPointer(busy);
}

void Player::CourseMapAtNeed::ShowMap() {
    player_.CourseMap().ShowMap();
}

// Like every call of this class, this makes the window if there is none yet, even though it is
// only to be hidden.
void Player::CourseMapAtNeed::HideMap() {
    player_.CourseMap().HideMap();
}

void Player::CourseMapAtNeed::ReturnToLesson() {
    player_.CourseMap().ReturnToLesson();
}

void Player::MakeLessonWindows() {
    // The timer, FrontScreenOk and StartEngine all come here. The four windows are made together,
    // so Lesson alone tells whether they exist; a second pass would replace windows in use and
    // drop their connections.
    if (windows_.Lesson) {
        return;
    }
    windows_.Lesson = std::make_unique<LessonWindow>(dialogs_);
    windows_.Simulation = std::make_unique<SimulationWindow>(dialogs_, fonts_);
    windows_.Notes = std::make_unique<NotesPage>(fonts_, dialogs_);
    windows_.Test = std::make_unique<TestWindow>(dialogs_);
    ConnectLessonWindows();
    // The simulation window shows the session's imitation; a picture the model names is read
    // when it changes, its missing-file message said then.
    Imitation& imitation = session_->Simulation().Model();
    imitation.SetObserver(windows_.Simulation.get());
    // The lambda goes through session_ at each call, so pictures are looked for in the course
    // being played.
    windows_.Simulation->SetImitation(&imitation, [this](const std::string& name) {
        return LoadCoursePicture(session_->Course(), name).Image;
    });
}

void Player::LoadCourseMap() {
    const CourseDirectory& course = session_->Course();
    const Settings& settings = session_->Engine().Settings;
    const int colours = session_->Engine().DisplayColours;
    const CourseFiles& files = session_->Engine().Files;
    // The front screen has said it once if the icon is missing.
    const auto icon = course.Locate(files.Icon);
    // The map's two hidden picture holders show nothing: their pictures are read only so
    // that a missing one is said, before the background's.
    for (const std::string* holder : {&files.MapHolder1, &files.MapHolder2}) {
        // The result is dropped on purpose; the call matters for its message alone.
        LoadCoursePicture(course, *holder);
    }
    // A missing icon goes in as a null image. It is found with Locate, not LoadCoursePicture, so
    // that its message is not said a second time.
    CourseMap().Prepare(LoadCoursePicture(course, files.MapBackground).Image,
                        icon ? LoadSharpPicture(*icon, course.FileSizeLimit()).Image : QImage(),
                        colours, ToQString(settings.CourseName));
    session_->Map().Load();
}

// The windows show nothing that takes a click or a key before the session has started. The
// aims and summary page's buttons take clicks as the lesson window's do: those that accept
// them. A close by the learner asks what Exit asks.
void Player::ConnectLessonWindows() {
    // The handlers copy this lambda, which holds only the player's address, and so reach the
    // session at the time of each event.
    const auto session = [this]() -> CourseSession& { return *session_; };
    LessonWindow* lesson = windows_.Lesson.get();
    SimulationWindow* simulation = windows_.Simulation.get();
    NotesPage* notes = windows_.Notes.get();
    TestWindow* test = windows_.Test.get();
    // The simulation window is a lesson window too, so one loop connects the buttons and keys of
    // both. The notes page has signals of its own and is connected separately below.
    for (LessonWindow* window : {lesson, static_cast<LessonWindow*>(simulation)}) {
        QObject::connect(window, &LessonWindow::ButtonClicked,
                         [session](LessonButton button) { session().Click(button); });
        QObject::connect(window, &LessonWindow::KeyDown,
                         [session](int key, int shift) { session().KeyDown(key, shift); });
        QObject::connect(window, &LessonWindow::KeyUp,
                         [session](int key, int shift) { session().KeyUp(key, shift); });
        QObject::connect(window, &LessonWindow::KeysLost, [session] { session().ForgetKeys(); });
    }
    // The event is passed by reference and the connection runs inside the emit, so a change that
    // Route makes to it is there for the window when the signal returns.
    QObject::connect(simulation, &SimulationWindow::Acted,
                     [session](SimEvent& event) { session().Simulation().Route(event); });
    QObject::connect(notes, &NotesPage::ButtonClicked,
                     [session](LessonButton button) { session().Click(button); });
    QObject::connect(notes, &NotesPage::KeyDown,
                     [session](int key, int shift) { session().KeyDown(key, shift); });
    QObject::connect(notes, &NotesPage::KeyUp,
                     [session](int key, int shift) { session().KeyUp(key, shift); });
    QObject::connect(notes, &NotesPage::KeysLost, [session] { session().ForgetKeys(); });
    // Of the test window's buttons only Continue and Review reach the session.
    QObject::connect(test, &LessonWindow::ButtonClicked,
                     [session](LessonButton button) { session().Click(button); });
    for (ProgramWindow* window :
         {static_cast<ProgramWindow*>(lesson), static_cast<ProgramWindow*>(simulation),
          static_cast<ProgramWindow*>(notes), static_cast<ProgramWindow*>(test)}) {
        QObject::connect(window, &ProgramWindow::LearnerClosing,
                         [session] { session().CloseByLearner(); });
    }
}

void Player::ConnectCourseMap() {
    CourseMapWindow* window = windows_.CourseMap.get();
    // The map window can be made by a call through map_view_ while the session is still starting.
    // Nothing here may therefore read session_ while connecting; the lambda reads it when an event
    // comes.
    const auto map = [this]() -> CourseMapState& { return session_->Map(); };
    window->SetKeyHandler([map](int key, int shift) { return map().KeyDown(key, shift); });
    QObject::connect(window, &CourseMapWindow::UnitClicked,
                     [map](int index) { map().SelectUnit(index); });
    QObject::connect(window, &CourseMapWindow::TopicClicked,
                     [map](int index) { map().SelectTopic(index); });
    QObject::connect(window, &CourseMapWindow::ScreenClicked,
                     [map](int screen) { map().SelectScreen(screen); });
    QObject::connect(window, &CourseMapWindow::TopicDoubleClicked, [map](int index) {
        // StartSelected takes no index, so the topic is selected first; otherwise a double click
        // could start whatever was selected before.
        map().SelectTopic(index);
        map().StartSelected();
    });
    QObject::connect(window, &CourseMapWindow::ScreenDoubleClicked, [map](int screen) {
        map().SelectScreen(screen);
        map().StartSelected();
    });
    QObject::connect(window, &ProgramWindow::LearnerClosing,
                     [this] { session_->CloseByLearner(); });
    QObject::connect(window, &CourseMapWindow::TestChosen,
                     [this](TestKind kind) { TakeTest(kind); });
    QObject::connect(window, &CourseMapWindow::ReturnToLessonWanted,
                     [this] { views_->Pages().ReturnFromCourseMap(); });
    QObject::connect(window, &CourseMapWindow::ButtonClicked, [this, map](MapButton button) {
        // Four of the buttons are the map state's work. Glossary and Progress open windows, so the
        // player handles them itself.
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
    const LoadResult<std::vector<std::string>> terms = session_->GlossaryTerms();
    // When the terms cannot be had, the message takes the window's place and the learner stays on
    // the map.
    if (!terms.Ok()) {
        Report(dialogs_, terms);
        return;
    }
    GlossaryWindow window(
        LoadCoursePicture(session_->Course(), session_->Engine().Files.Glossary).Image, terms.Value,
        [this](const std::string& term) { return session_->Definition(term); }, fonts_,
        windows_.CourseMap.get());
    // The window is not shown yet and may have no frame, in which case the map's frame is counted
    // for it. The map exists, since its own button led here.
    CentreOnOwner(window, *windows_.CourseMap);
    window.exec();
}

void Player::ShowProgress() {
    // The lines are fetched once, as the window is made, and exec() then holds this method until
    // the learner closes it.
    ProgressWindow window(kStudentProgress, session_->ProgressLines(), fonts_,
                          windows_.CourseMap.get());
    CentreOnOwner(window, *windows_.CourseMap);
    window.exec();
}

void Player::TakeTest(TestKind kind) {
    // The test is drawn before its window opens, so a failed draw leaves the learner on the map
    // with only a message.
    const LoadResult<DrawnTest> drawn = session_->DrawTest(kind, session_->Map().TestUnit());
    if (!drawn.Ok()) {
        Report(dialogs_, drawn);
        return;
    }
    views_->Pages().OpenTestWindow();
    // RunTest returns when the test is over, and drawn keeps the questions alive until then. After
    // an exit neither the progress nor the map is shown.
    if (session_->RunTest(drawn.Value.Questions) == TestEnd::Exited) {
        return;
    }
    {
        // The test window owns this one, so it has to stay until the progress is closed. The inner
        // block destroys the progress window before the map comes up.
        ProgressWindow window(kTestProgress, session_->TestProgressLines(), fonts_,
                              windows_.Test.get());
        CentreOnOwner(window, *windows_.Test);
        window.exec();
    }
    views_->Pages().ShowCourseMap();
}

QWidget* Player::WindowInFront() const {
    // The order decides: the first visible window wins. With the map open over a visible lesson
    // the answer is the map; with only the front screen showing, it is the front window.
    for (QWidget* window :
         {static_cast<QWidget*>(windows_.Test.get()),
          static_cast<QWidget*>(windows_.CourseMap.get()),
          static_cast<QWidget*>(windows_.Notes.get()), static_cast<QWidget*>(windows_.Lesson.get()),
          static_cast<QWidget*>(front_.get())}) {
        // Windows that have not been made yet are null here and are passed over.
        if (window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

LessonStartResult Player::LocateStart(int unit, int screen) {
    return session_->LocateStart(unit, screen);
}

bool Player::StartLesson(const LessonStart& start) {
    return session_->StartLesson(start);
}

void Player::FrontScreenOk() {
    // An OK pressed before the event loop has made the lesson's windows makes them now.
    MakeLessonWindows();
    {
        // The block ends the logon and its window before the notice and the map are shown. The
        // logon object outlives exec(), so its verdict can be read afterwards.
        Logon logon(session_->LearnerFiles(), dialogs_, session_->CurrentLearner(),
                    records_problem_);
        LogonWindow window(logon, fonts_, front_.get());
        CentreOnOwner(window, *front_);
        window.exec();
        // Access is judged by the logon's state, not by how its window was closed. EndProgram does
        // not return, so a refused learner never reaches the lines after this block.
        if (!logon.AccessGranted()) {
            front_->unsetCursor();
            ShowMessage(dialogs_, kAccessDenied, session_->Engine().Settings.CourseName);
            dialogs_.EndProgram(0);
        }
    }
    front_->unsetCursor();
    ShowMessage(dialogs_, kQuestionsNotice);
    // The map is shown before the front window closes, so that the front window is not the last
    // visible one, at whose closing Qt quits by default.
    session_->Map().ShowAfterLogon();
    front_->CloseByProgram();
}

}  // namespace tessaline
