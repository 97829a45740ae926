#include "ui/qt_lesson_view.h"

#include "lesson/button_layout.h"
#include "questions/question_machine.h"
#include "ui/platform/bevel.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/picture.h"
#include "ui/platform/text_conversion.h"
#include "ui/windows/feedback_window.h"
#include "ui/windows/question_window.h"
#include "ui/windows/scroller_window.h"

namespace tessaline {
namespace {

constexpr int kLineHeightPoints = 11;
const QColor kTexturedBackground(207, 213, 219);
// The note window's design: Times New Roman, bold, at the line size of the text boxes.
constexpr const char* kNoteFont = "Times New Roman";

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

QtLessonWindows::QtLessonWindows(const CourseDirectory& course, const LessonEngine& engine,
                                 const FontMapper& fonts, LessonWindow& lesson, NotesPage& notes,
                                 TestWindow& test, CourseMapWindow& course_map)
    : course_(course),
      engine_(engine),
      fonts_(fonts),
      lesson_(lesson),
      notes_(notes),
      test_(test),
      course_map_(course_map) {
    CopyDefaultStyle(engine.DefaultStyle, screen_style_);
}

int QtLessonWindows::LineHeight() const {
    return LineHeightOf(
        fonts_.Font(screen_style_.FontName, kLineHeightPoints, screen_style_.FontBold));
}

QImage QtLessonWindows::Picture(const std::filesystem::path& path) {
    const auto found = pictures_.find(path);
    if (found != pictures_.end()) {
        return found->second;
    }
    return pictures_[path] = LoadPicture(path, course_.FileSizeLimit()).Image;
}

void QtLessonWindows::ShowAtHome(QWidget& window) {
    window.move(0, 0);
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus();
}

QWidget& QtLessonWindows::HomeWindow() const {
    if (test_.isVisible()) {
        return test_;
    }
    if (notes_.isVisible()) {
        return notes_;
    }
    return lesson_;
}

// Simulation screens have no window of their own yet; until the simulation window comes with
// them they play in the lesson window with the layout they are given.
void QtLessonScreen::PrepareScreenWindow(const ScreenWindowSetup& setup) {
    LessonWindow& lesson = windows_.Lesson();
    windows_.SetScreenStyle(setup.Style);
    lesson.SetCourseName(ToQString(windows_.Engine().Settings.CourseName));
    lesson.Prepare(LoadSharpPicture(setup.Backdrop, windows_.Course().FileSizeLimit()).Image,
                   LoadSharpPicture(setup.ButtonStrip, windows_.Course().FileSizeLimit()).Image,
                   setup.Buttons);
    windows_.ShowAtHome(lesson);
    if (windows_.Notes().isVisible()) {
        windows_.Notes().CloseByProgram();
    }
    windows_.CourseMap().hide();
    windows_.SetLeftForMap(nullptr);
}

void QtLessonScreen::SetCaption(const std::string& caption) {
    windows_.Lesson().SetScreenCaption(ToQString(caption));
}

void QtLessonScreen::CloseScreenWindows() {
    windows_.Lesson().CloseByProgram();
}

void QtLessonScreen::ShowTextBox(const TextBoxDrawing& box) {
    const TextStyle& style = box.Style;
    TextBoxLook look;
    look.Font = windows_.Fonts().Font(style.FontName, box.FontSize, style.FontBold);
    look.LineHeight = windows_.LineHeight();
    look.DisplayColours = windows_.Engine().DisplayColours;
    look.TextColour = ToQColor(style.ForeColor);
    look.LightShade = ToQColor(style.LightShade);
    look.DarkShade = ToQColor(style.DarkShade);
    if (box.Background) {
        look.Background = kTexturedBackground;
        look.BackgroundPicture = windows_.Picture(*box.Background);
    } else {
        look.Background = kControlFace;
    }
    windows_.Lesson().AddTextBox(box.Box, box.Area, look).Print(box.Text);
}

void QtLessonScreen::GrowTextBox(int root, int height, const MarkedText& text) {
    if (TextBox* box = windows_.Lesson().FindTextBox(root)) {
        box->Grow(height, text);
    }
}

void QtLessonScreen::RemoveTextBox(int box) {
    windows_.Lesson().RemoveTextBox(box);
    ProcessPendingMessages();
}

std::optional<std::string> QtLessonScreen::ShowFirstPicture(const std::filesystem::path& file,
                                                            int left, int top) {
    ImageBuffer& picture = windows_.Lesson().MainPicture();
    if (!picture.Load(file, windows_.Course().FileSizeLimit())) {
        return FromQString(picture.LoadFailure());
    }
    windows_.Lesson().PlaceMainPicture(left, top);
    ProcessPendingMessages();
    return std::nullopt;
}

std::optional<std::string> QtLessonScreen::PastePicture(const std::filesystem::path& file, int x,
                                                        int y) {
    const LoadedPicture loaded = LoadPicture(file, windows_.Course().FileSizeLimit());
    if (loaded.Image.isNull()) {
        return FromQString(loaded.Failure);
    }
    windows_.Lesson().MainPicture().Paste(loaded.Image, QPoint(x, y), loaded.Image.size());
    ProcessPendingMessages();
    return std::nullopt;
}

void QtLessonScreen::EraseArea(const PixelRect& area, RgbColour colour) {
    windows_.Lesson().MainPicture().FillRectangle(
        QRect(area.Left, area.Top, area.Width, area.Height), ToQColor(colour));
}

void QtLessonScreen::SaveWindowArea(int window, const PixelRect& area) {
    window_areas_.at(static_cast<std::size_t>(window - 1)) =
        windows_.Lesson().MainPicture().Copy(QRect(area.Left, area.Top, area.Width, area.Height));
}

void QtLessonScreen::RestoreWindowArea(int window, int x, int y) {
    std::optional<QImage>& saved = window_areas_.at(static_cast<std::size_t>(window - 1));
    if (saved) {
        windows_.Lesson().MainPicture().Paste(*saved, QPoint(x, y), saved->size());
    }
    saved.reset();
}

void QtLessonScreen::DiscardWindowArea(int window) {
    window_areas_.at(static_cast<std::size_t>(window - 1)).reset();
}

void QtLessonScreen::SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look) {
    windows_.Lesson().SetButton(button, enabled, look);
}

// The hourglass is the screen window's: a note or text window that opens meanwhile keeps the
// normal pointer.
void QtLessonScreen::SetBusyPointer(bool busy) {
    for (QWidget* window :
         {static_cast<QWidget*>(&windows_.Lesson()), static_cast<QWidget*>(&windows_.Notes())}) {
        if (busy) {
            window->setCursor(Qt::WaitCursor);
        } else {
            window->unsetCursor();
        }
    }
}

void QtLessonWaits::ShowNote(const TextBoxSpec& box, const MarkedText& text) {
    QWidget& home = windows_.HomeWindow();
    FeedbackWindow note(QStringLiteral("Note"),
                        windows_.Fonts().Font(kNoteFont, kLineHeightPoints, true),
                        windows_.LineHeight(), windows_.Engine().DisplayColours, &home);
    note.Fill(text, home.mapToGlobal(QPoint(box.Left, box.Top)), box.Right - box.Left + 1);
    note.exec();
    windows_.Lesson().MainPicture().update();
    ProcessPendingMessages();
}

void QtLessonWaits::ShowText(TextWindow window, const std::string& text) {
    const TextStyle& style = windows_.Engine().Settings.ConceptualStyle;
    QWidget& home = windows_.HomeWindow();
    ScrollerWindow scroller(
        LoadCoursePicture(windows_.Course(), windows_.Engine().Files.TextWindow).Image,
        windows_.Fonts().Font(style.FontName, kLineHeightPoints, style.FontBold),
        windows_.LineHeight(), &home);
    scroller.Fill(WindowCaption(window), ToQStringLines(text), window != TextWindow::Review);
    scroller.CentreOn(home.frameGeometry());
    scroller.exec();
}

// The wait ends when the learner has finished the question.
QuestionOutcome QtLessonWaits::AskQuestion(const CallSpec&, const QuestionRecord& question,
                                           TestTotals& totals) {
    QuestionWindow window(question, question_font_, &windows_.HomeWindow());
    QuestionMachine machine(question, totals, window, dialogs_);
    const QuestionOutcome outcome = window.Ask(machine);
    windows_.Lesson().MainPicture().update();
    ProcessPendingMessages();
    return outcome;
}

// Tasks are served with the simulation window; until then the task box shows nothing and a
// task's wait ends at once, so that the task is skipped.
void QtLessonWaits::ShowTaskBox(const TaskBoxContent&) {}

void QtLessonWaits::HideTaskBox() {}

void QtLessonWaits::ShowFeedback(const MarkedText&, int, int, int) {}

void QtLessonWaits::WaitForTask(SimulationSession&) {}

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
    images.CloseStrip = windows_.Picture(course.FilePath(engine.Files.NotesCloseStrip));
    images.TextHolder = LoadCoursePicture(course, names.TextHolder).Image;
    NotesPage& notes_page = windows_.Notes();
    notes_page.Fill(notes, ToQString(caption), images);
    notes_page.setWindowIcon(windows_.CourseMap().windowIcon());
    windows_.ShowAtHome(notes_page);
    if (windows_.Lesson().isVisible()) {
        windows_.Lesson().CloseByProgram();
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
    windows_.SetLeftForMap(left.isVisible() ? &left : nullptr);
    open_course_map_();
    if (QWidget* left_for_map = windows_.LeftForMap()) {
        left_for_map->hide();
    }
}

void QtLessonPages::ReturnFromCourseMap() {
    QWidget* left = windows_.LeftForMap();
    if (left == nullptr) {
        return;
    }
    windows_.ShowAtHome(*left);
    windows_.SetLeftForMap(nullptr);
    windows_.CourseMap().hide();
}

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

QtLessonViews::QtLessonViews(const CourseDirectory& course, const LessonEngine& engine,
                             const FontMapper& fonts, Dialogs& dialogs, const QFont& question_font,
                             LessonWindow& lesson, NotesPage& notes, TestWindow& test,
                             CourseMapWindow& course_map, std::function<void()> open_course_map)
    : windows_(course, engine, fonts, lesson, notes, test, course_map),
      screen_(windows_),
      waits_(windows_, dialogs, question_font),
      pages_(windows_, std::move(open_course_map)) {}

}  // namespace tessaline
