/*
 * Puts a lesson in front of the learner through the player's Qt windows: it draws the screen's
 * text and pictures, runs the modal notes and questions, and changes between lesson, notes page,
 * course map and test. QtLessonWindows holds the state that the screen, waits and pages objects
 * share by reference, so what one of them sets steers the others. PrepareScreenWindow picks the
 * current screen window and its style, and the drawing calls that follow go to that window. Modal
 * calls block in a nested event loop until their window closes. A change of page shows the new
 * window before it closes or hides the old one.
 */
#include "ui/qt_lesson_view.h"

#include "lesson/button_layout.h"
#include "questions/question_machine.h"
#include "ui/platform/bevel.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_box_font.h"
#include "ui/platform/text_conversion.h"
#include "ui/platform/window_placement.h"
#include "ui/windows/feedback_window.h"
#include "ui/windows/question_window.h"
#include "ui/windows/scroller_window.h"

namespace tessaline {
namespace {

// Lies behind a text box that has a background picture; a box without one takes kControlFace.
const QColor kTexturedBackground(207, 213, 219);
// The note window's design: Times New Roman, bold, at the line size of the text boxes.
constexpr const char* kNoteFont = "Times New Roman";

// Review leaves the switch and shares the last return, so a value outside the listed cases also
// gets a caption.
QString WindowCaption(TextWindow window) {
    switch (window) {
        case TextWindow::Footnote:
            return QStringLiteral("Footnote");
        case TextWindow::Help:
            return QStringLiteral("Help");
        case TextWindow::Review:
            break;
    }
    return QStringLiteral("Review");
}

}  // namespace

// The four arguments are kept as references and must outlive this object; the style is a member of
// its own.
QtLessonWindows::QtLessonWindows(const CourseDirectory& course, const LessonEngine& engine,
                                 const FontMapper& fonts, const PlayerWindows& windows)
    : course_(course), engine_(engine), fonts_(fonts), windows_(windows) {
    // LineHeight() reads this style, so it needs a usable value before the first screen is
    // prepared.
    CopyDefaultStyle(engine.DefaultStyle, screen_style_);
}

// Follows the current screen's style, so the result can change after each SetScreenStyle.
int QtLessonWindows::LineHeight() const {
    return ScreenLineHeight(fonts_, screen_style_);
}

void QtLessonWindows::RunFeedbackWindow(const QString& caption, const MarkedText& text,
                                        const QPoint& position, int width) {
    // The window lives on the stack and belongs to the window in front at this moment. exec()
    // holds the caller here until it closes.
    FeedbackWindow window(caption, fonts_.Font(kNoteFont, kLineHeightPoints, true), LineHeight(),
                          engine_.DisplayColours, &HomeWindow());
    window.Fill(text, position, width);
    window.exec();
    // The keys and the imitation's shortcuts go back to the window behind.
    HomeWindow().activateWindow();
    // update() merely queues a repaint; running the pending messages lets it happen before the
    // caller goes on.
    Screen().MainPicture().update();
    ProcessPendingMessages();
}

// The task box on a display of more than 16 colours is textured on light blue; on fewer it is
// plain blue. Its words are the notes' Times New Roman, bold, 11 points.
TaskBoxLook QtLessonWindows::TaskBoxLook() const {
    const TaskBoxPictures& names = engine_.Files.TaskBox;
    const int colours = engine_.DisplayColours;
    // Inside this class the plain name means the method, so the type has to be named through its
    // namespace.
    tessaline::TaskBoxLook look;
    look.Font = fonts_.Font(kNoteFont, kLineHeightPoints, true);
    look.LineHeight = LineHeight();
    look.DisplayColours = colours;
    // The bound is strict: 16 colours give plain blue, 17 or more the light blue.
    look.Background = colours > 16 ? QColor(87, 151, 227) : QColor(0, 0, 255);
    // A course may name no texture; the look then keeps the texture it was constructed with.
    if (!names.Texture.empty()) {
        look.Texture = LoadCoursePicture(course_, names.Texture).Image;
    }
    look.Heading = LoadCoursePicture(course_, names.Heading).Image;
    look.Icon = LoadCoursePicture(course_, names.Icon).Image;
    look.Shadow = TaskFrameShadow(colours);
    return look;
}

// Looks the path up in pictures_ and reads the file at the first request alone. A null image from
// a failed read is stored as well, so that path is not tried again. A file changed on disk during
// the run keeps its first picture here.
QImage QtLessonWindows::Picture(const std::filesystem::path& path) {
    const auto found = pictures_.find(path);
    if (found != pictures_.end()) {
        return found->second;
    }
    return pictures_[path] = LoadSharpPicture(path, course_.FileSizeLimit()).Image;
}

// The move comes before show(), so the window does not appear elsewhere first. For a window that
// is already visible show() changes nothing, and raise() and activateWindow() bring it to the
// front.
void QtLessonWindows::ShowAtHome(QWidget& window) {
    window.move(0, 0);
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus();
}

// The flag decides, not visibility, so the answer is right even before the chosen window has been
// shown.
LessonWindow& QtLessonWindows::Screen() const {
    if (simulation_screen_) {
        return Simulation();
    }
    return Lesson();
}

// The test window wins over the notes page, and the notes page over the screen window. The last
// choice is returned even when it is hidden, so a caller that needs a visible window has to check.
QWidget& QtLessonWindows::HomeWindow() const {
    if (Test().isVisible()) {
        return Test();
    }
    if (Notes().isVisible()) {
        return Notes();
    }
    return Screen();
}

// A simulation screen plays in the simulation window, with the task box's look for the
// display; the screen window of the other kind closes.
void QtLessonScreen::PrepareScreenWindow(const ScreenWindowSetup& setup) {
    const bool simulation = setup.Kind == ScreenKind::Simulation;
    // The screen window of the kind that is not wanted now; it closes further down if it is still
    // visible.
    LessonWindow& other =
        simulation ? static_cast<LessonWindow&>(windows_.Lesson()) : windows_.Simulation();
    // Has to precede the call of Screen() on the next line, which reads this flag.
    windows_.SetSimulationScreen(simulation);
    LessonWindow& window = windows_.Screen();
    // Set before the task box's look is built below, because that look takes its line height from
    // this style.
    windows_.SetScreenStyle(setup.Style);
    window.SetCourseName(ToQString(windows_.Engine().Settings.CourseName));
    window.Prepare(LoadSharpPicture(setup.Backdrop, windows_.Course().FileSizeLimit()).Image,
                   LoadSharpPicture(setup.ButtonStrip, windows_.Course().FileSizeLimit()).Image,
                   setup.Buttons);
    if (simulation) {
        windows_.Simulation().Task().SetLook(windows_.TaskBoxLook());
        windows_.Simulation().Load();
        windows_.Simulation().setWindowIcon(windows_.CourseMap().windowIcon());
    }
    // The new window comes up before the others go, so the learner does not see a gap between
    // them.
    windows_.ShowAtHome(window);
    if (other.isVisible()) {
        other.CloseByProgram();
    }
    if (windows_.Notes().isVisible()) {
        windows_.Notes().CloseByProgram();
    }
    windows_.CourseMap().hide();
    // The learner is on a new screen, so the window noted for the map's Close is out of date. With
    // nullptr ReturnFromCourseMap does nothing.
    windows_.SetLeftForMap(nullptr);
}

void QtLessonScreen::SetCaption(const std::string& caption) {
    windows_.Screen().SetScreenCaption(ToQString(caption));
}

// Closes both kinds without asking which one is current, and leaves the choice made by
// SetSimulationScreen as it is.
void QtLessonScreen::CloseScreenWindows() {
    windows_.Lesson().CloseByProgram();
    windows_.Simulation().CloseByProgram();
}

void QtLessonScreen::ShowTextBox(const TextBoxDrawing& box) {
    const TextStyle& style = box.Style;
    TextBoxLook look;
    look.Font = TextBoxFont(windows_.Fonts(), style, box.FontSize);
    // Taken from the screen's style and not from the box's own, so the boxes of one screen share
    // one line height whatever their fonts.
    look.LineHeight = windows_.LineHeight();
    look.DisplayColours = windows_.Engine().DisplayColours;
    look.TextColour = ToQColor(style.ForeColor);
    look.LightShade = ToQColor(style.LightShade);
    look.DarkShade = ToQColor(style.DarkShade);
    if (box.Background) {
        look.Background = kTexturedBackground;
        // Goes through the cache, so boxes with the same background do not read the file again.
        look.BackgroundPicture = windows_.Picture(*box.Background);
    } else {
        look.Background = kControlFace;
    }
    windows_.Screen().AddTextBox(box.Box, box.Area, look).Print(box.Text);
}

// Passes over a root that has no box on the current screen window.
void QtLessonScreen::GrowTextBox(int root, int height, const MarkedText& text) {
    if (TextBox* box = windows_.Screen().FindTextBox(root)) {
        box->Grow(height, text);
    }
}

void QtLessonScreen::RemoveTextBox(int box) {
    windows_.Screen().RemoveTextBox(box);
    ProcessPendingMessages();
}

// Returns nullopt on success and the failure's text otherwise. After a failure the picture is not
// placed, and its old position stands.
std::optional<std::string> QtLessonScreen::ShowFirstPicture(const std::filesystem::path& file,
                                                            int left, int top) {
    ImageBuffer& picture = windows_.Screen().MainPicture();
    if (!picture.Load(file, windows_.Course().FileSizeLimit())) {
        return FromQString(picture.LoadFailure());
    }
    windows_.Screen().PlaceMainPicture(left, top);
    ProcessPendingMessages();
    return std::nullopt;
}

std::optional<std::string> QtLessonScreen::PastePicture(const std::filesystem::path& file, int x,
                                                        int y) {
    // Loaded into an image of its own first, so a file that cannot be read leaves the main picture
    // untouched.
    const LoadedPicture loaded = LoadSharpPicture(file, windows_.Course().FileSizeLimit());
    if (loaded.Image.isNull()) {
        return FromQString(loaded.Failure);
    }
    windows_.Screen().MainPicture().Paste(loaded.Image, QPoint(x, y));
    ProcessPendingMessages();
    return std::nullopt;
}

void QtLessonScreen::EraseArea(const PixelRect& area, RgbColour colour) {
    windows_.Screen().MainPicture().FillRectangle(
        QRect(area.Left, area.Top, area.Width, area.Height), ToQColor(colour));
}

// Windows are numbered from 1 and the ten slots from 0: window 3 uses slot 2. For a number outside
// 1 to 10, at() throws std::out_of_range; 0 becomes a huge index and is caught the same way.
// Saving a window again replaces its earlier copy.
void QtLessonScreen::SaveWindowArea(int window, const PixelRect& area) {
    window_areas_.at(static_cast<std::size_t>(window - 1)) =
        windows_.Screen().MainPicture().Copy(QRect(area.Left, area.Top, area.Width, area.Height));
}

// The copy goes back at x, y, which need not be the place it was taken from. With nothing saved,
// no drawing is done.
void QtLessonScreen::RestoreWindowArea(int window, int x, int y) {
    std::optional<QImage>& saved = window_areas_.at(static_cast<std::size_t>(window - 1));
    if (saved) {
        windows_.Screen().MainPicture().Paste(*saved, QPoint(x, y));
    }
    // A saved area serves one restore; a second call finds the slot empty.
    saved.reset();
}

// Drops the copy without drawing it; an empty slot is no error.
void QtLessonScreen::DiscardWindowArea(int window) {
    window_areas_.at(static_cast<std::size_t>(window - 1)).reset();
}

void QtLessonScreen::SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look) {
    windows_.Screen().SetButton(button, enabled, look);
}

// The hourglass is the screen window's: a note or text window that opens meanwhile keeps the
// normal pointer.
void QtLessonScreen::SetBusyPointer(bool busy) {
    // The pointer is set on all three windows, whichever is in front, so a change of window
    // between the two calls leaves no hourglass behind.
    for (QWidget* window :
         {static_cast<QWidget*>(&windows_.Lesson()), static_cast<QWidget*>(&windows_.Simulation()),
          static_cast<QWidget*>(&windows_.Notes())}) {
        if (busy) {
            window->setCursor(Qt::WaitCursor);
        } else {
            window->unsetCursor();
        }
    }
}

// The box is measured from the inner area of the window in front and turned into a screen
// position. Its edges are inclusive, hence the 1: Left 100 and Right 299 make a width of 200.
void QtLessonWaits::ShowNote(const TextBoxSpec& box, const MarkedText& text) {
    windows_.RunFeedbackWindow(QString::fromLatin1(kNoteCaption), text,
                               windows_.HomeWindow().mapToGlobal(QPoint(box.Left, box.Top)),
                               box.Right - box.Left + 1);
}

void QtLessonWaits::ShowText(TextWindow window, const std::string& text) {
    // Font name and weight come from the course's conceptual style, while the line height still
    // follows the current screen.
    const TextStyle& style = windows_.Engine().Settings.ConceptualStyle;
    QWidget& home = windows_.HomeWindow();
    ScrollerWindow scroller(
        LoadCoursePicture(windows_.Course(), windows_.Engine().Files.TextWindow).Image,
        windows_.Fonts().Font(style.FontName, kLineHeightPoints, style.FontBold),
        windows_.LineHeight(), &home);
    scroller.Fill(WindowCaption(window), ToQStringLines(text), window != TextWindow::Review);
    CentreOnOwner(scroller, home);
    scroller.exec();
}

// The wait ends when the learner has finished the question.
QuestionOutcome QtLessonWaits::AskQuestion(const CallSpec&, const QuestionRecord& question,
                                           TestTotals& totals) {
    // The window is made first because the machine holds on to it; Ask then runs the machine
    // inside the window. Both last for this one question, and the totals belong to the caller.
    QuestionWindow window(question, question_font_, &windows_.HomeWindow());
    QuestionMachine machine(question, totals, window, dialogs_);
    const QuestionOutcome outcome = window.Ask(machine);
    windows_.Screen().MainPicture().update();
    ProcessPendingMessages();
    return outcome;
}

// Returns without waiting for the learner; WaitForTask does the waiting.
void QtLessonWaits::ShowTaskBox(const TaskBoxContent& box) {
    windows_.Simulation().Task().ShowTask(box.Text, box.Task.Left, box.Task.Top, box.Task.Width);
    ProcessPendingMessages();
}

// Runs while WaitForTask is blocked in its event loop, and quit() makes that loop return. With
// nobody waiting the pointer is null and just the box goes.
void QtLessonWaits::HideTaskBox() {
    windows_.Simulation().Task().EndTask();
    if (task_wait_ != nullptr) {
        task_wait_->quit();
    }
}

// The feedback's place counts from the simulation window's outer top left corner.
void QtLessonWaits::ShowFeedback(const MarkedText& text, int x, int y, int width) {
    // frameGeometry() includes the title bar and frame, unlike the inner area ShowNote measures
    // from. With the window at 0, 0, an offset of 40, 60 is that same point on the screen.
    windows_.RunFeedbackWindow(QString::fromLatin1(kTaskFeedbackCaption), text,
                               windows_.Simulation().frameGeometry().topLeft() + QPoint(x, y),
                               width);
}

// The learner acts on the imitation until the task's box goes.
void QtLessonWaits::WaitForTask(SimulationSession& session) {
    // A task may be over before the wait begins. The loop would then have nothing to end it.
    if (session.TaskInProgress() == 0) {
        return;
    }
    QEventLoop wait;
    // Points at a local object, so it is cleared once exec() returns; HideTaskBox would otherwise
    // call a loop that no longer exists.
    task_wait_ = &wait;
    wait.exec();
    task_wait_ = nullptr;
}

// Reads the page's pictures, fills the page and shows it, and then closes whichever screen window
// is visible.
void QtLessonPages::ShowNotesPage(NotesFile page, const UnitNotes& notes,
                                  const std::string& caption) {
    const CourseDirectory& course = windows_.Course();
    const LessonEngine& engine = windows_.Engine();
    const NotesPictures& names = engine.Files.NotesPage(page);
    NotesPageImages images;
    images.Backdrop = LoadCoursePicture(course, engine.Settings.ConceptualStyle.Backdrop).Image;
    images.ButtonStrip = LoadCoursePicture(course, engine.Files.LessonButtons).Image;
    images.Page = LoadCoursePicture(course, names.Page).Image;
    images.UnfoldStrip = LoadCoursePicture(course, names.UnfoldStrip).Image;
    // The cache is keyed by full path, so the course's file name is resolved first.
    images.CloseStrip = windows_.Picture(course.FilePath(engine.Files.NotesCloseStrip));
    images.TextHolder = LoadCoursePicture(course, names.TextHolder).Image;
    NotesPage& notes_page = windows_.Notes();
    notes_page.Fill(notes, ToQString(caption), images);
    notes_page.setWindowIcon(windows_.CourseMap().windowIcon());
    windows_.ShowAtHome(notes_page);
    for (LessonWindow* window :
         {&windows_.Lesson(), static_cast<LessonWindow*>(&windows_.Simulation())}) {
        if (window->isVisible()) {
            window->CloseByProgram();
        }
    }
    windows_.CourseMap().hide();
    windows_.SetLeftForMap(nullptr);
}

void QtLessonPages::ShowCourseMap() {
    TestWindow& test = windows_.Test();
    if (test.isVisible()) {
        // The map has stayed as it was while the test ran.
        windows_.CourseMap().ShowMap();
        test.CloseByProgram();
        return;
    }
    QWidget& left = windows_.HomeWindow();
    // HomeWindow() can return a hidden window, which is no place to go back to, so that case is
    // stored as nullptr.
    windows_.SetLeftForMap(left.isVisible() ? &left : nullptr);
    open_course_map_();
    // Read again after the opener has run, because the opener is free to change it. The window
    // left is hidden, not closed, so ReturnFromCourseMap can show it as it was.
    if (QWidget* left_for_map = windows_.LeftForMap()) {
        left_for_map->hide();
    }
}

// With no window noted, the map stays in front.
void QtLessonPages::ReturnFromCourseMap() {
    QWidget* left = windows_.LeftForMap();
    if (left == nullptr) {
        return;
    }
    windows_.ShowAtHome(*left);
    windows_.SetLeftForMap(nullptr);
    windows_.CourseMap().hide();
}

// Once this window is visible, HomeWindow() returns it and ShowCourseMap takes its branch for a
// running test. The window noted for the map's Close is left alone.
void QtLessonPages::OpenTestWindow() {
    const CourseDirectory& course = windows_.Course();
    const LessonEngine& engine = windows_.Engine();
    TestWindow& test = windows_.Test();
    test.SetCourseName(ToQString(engine.Settings.CourseName));
    test.Prepare(LoadCoursePicture(course, engine.Files.TestWindow).Image,
                 LoadCoursePicture(course, engine.Files.LessonButtons).Image, LessonButtonLayout());
    test.setWindowIcon(windows_.CourseMap().windowIcon());
    windows_.ShowAtHome(test);
    windows_.CourseMap().hide();
}

// Members are built in the order of their declaration, so windows_ exists before the three views
// that keep a reference to it. Those references point into this object, so it has to stay where it
// was made.
QtLessonViews::QtLessonViews(const CourseDirectory& course, const LessonEngine& engine,
                             const FontMapper& fonts, Dialogs& dialogs, const QFont& question_font,
                             const PlayerWindows& windows, std::function<void()> open_course_map)
    : windows_(course, engine, fonts, windows),
      screen_(windows_),
      waits_(windows_, dialogs, question_font),
      pages_(windows_, std::move(open_course_map)) {}

}  // namespace tessaline
