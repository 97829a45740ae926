#include "ui/qt_lesson_view.h"

#include "questions/question_file.h"
#include "ui/platform/bevel.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/picture.h"
#include "ui/platform/qt_text_measure.h"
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

QtLessonView::QtLessonView(const CourseDirectory& course, const LessonEngine& engine,
                           const FontMapper& fonts, Dialogs& dialogs, LessonWindow& lesson,
                           NotesPage& notes, CourseMapWindow& course_map)
    : course_(course),
      engine_(engine),
      fonts_(fonts),
      dialogs_(dialogs),
      lesson_(lesson),
      notes_(notes),
      course_map_(course_map) {}

void QtLessonView::SetCourseMapOpener(std::function<void()> opener) {
    open_course_map_ = std::move(opener);
}

int QtLessonView::LineHeight() const {
    const TextStyle& style = engine_.CurrentStyle;
    return LineHeightOf(fonts_.Font(style.FontName, kLineHeightPoints, style.FontBold));
}

QImage QtLessonView::Picture(const std::filesystem::path& path) {
    const auto found = pictures_.find(path);
    if (found != pictures_.end()) {
        return found->second;
    }
    return pictures_[path] = LoadPicture(path, course_.FileSizeLimit()).Image;
}

void QtLessonView::ShowAtHome(QWidget& window) {
    // Every full-screen window of the program sits at the top left corner of the screen.
    window.move(0, 0);
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus();
}

QWidget& QtLessonView::HomeWindow() const {
    if (notes_.isVisible()) {
        return notes_;
    }
    return lesson_;
}

// Simulation screens have no window of their own yet; until the simulation window comes with
// them they play in the lesson window with the layout they are given.
void QtLessonView::PrepareScreenWindow(const ScreenWindowSetup& setup) {
    lesson_.SetCourseName(ToQString(engine_.Settings.CourseName));
    lesson_.Prepare(LoadPicture(setup.Backdrop, course_.FileSizeLimit()).Image,
                    LoadPicture(setup.ButtonStrip, course_.FileSizeLimit()).Image, setup.Buttons);
    ShowAtHome(lesson_);
    if (notes_.isVisible()) {
        notes_.CloseByProgram();
    }
    course_map_.hide();
    left_for_map_ = nullptr;
}

void QtLessonView::SetCaption(const std::string& caption) {
    lesson_.SetScreenCaption(ToQString(caption));
}

void QtLessonView::CloseScreenWindows() {
    lesson_.CloseByProgram();
}

void QtLessonView::ShowTextBox(const TextBoxDrawing& box) {
    const TextStyle& style = box.Style;
    TextBoxLook look;
    look.Font = fonts_.Font(style.FontName, box.FontSize, style.FontBold);
    look.LineHeight = LineHeight();
    look.DisplayColours = engine_.DisplayColours;
    look.TextColour = ToQColor(style.ForeColor);
    look.LightShade = ToQColor(style.LightShade);
    look.DarkShade = ToQColor(style.DarkShade);
    if (box.Background) {
        look.Background = kTexturedBackground;
        look.BackgroundPicture = Picture(*box.Background);
    } else {
        look.Background = kControlFace;
    }
    lesson_.AddTextBox(box.Box, box.Area, look).Print(box.Text);
}

void QtLessonView::GrowTextBox(int root, int height, const MarkedText& text) {
    if (TextBox* box = lesson_.FindTextBox(root)) {
        box->Grow(height, text);
    }
}

void QtLessonView::RemoveTextBox(int box) {
    lesson_.RemoveTextBox(box);
    ProcessPendingMessages();
}

void QtLessonView::ShowNote(const TextBoxSpec& box, const MarkedText& text) {
    FeedbackWindow note(QStringLiteral("Note"), fonts_.Font(kNoteFont, kLineHeightPoints, true),
                        LineHeight(), engine_.DisplayColours, &HomeWindow());
    note.Fill(text, HomeWindow().mapToGlobal(QPoint(box.Left, box.Top)), box.Right - box.Left + 1);
    note.exec();
    lesson_.MainPicture().update();
    ProcessPendingMessages();
}

std::optional<std::string> QtLessonView::ShowFirstPicture(const std::filesystem::path& file,
                                                          int left, int top) {
    ImageBuffer& picture = lesson_.MainPicture();
    if (!picture.Load(file, course_.FileSizeLimit())) {
        return FromQString(picture.LoadFailure());
    }
    lesson_.PlaceMainPicture(left, top);
    ProcessPendingMessages();
    return std::nullopt;
}

std::optional<std::string> QtLessonView::PastePicture(const std::filesystem::path& file, int x,
                                                      int y) {
    const LoadedPicture loaded = LoadPicture(file, course_.FileSizeLimit());
    if (loaded.Image.isNull()) {
        return FromQString(loaded.Failure);
    }
    lesson_.MainPicture().Paste(loaded.Image, QPoint(x, y), loaded.Image.size());
    ProcessPendingMessages();
    return std::nullopt;
}

void QtLessonView::EraseArea(const PixelRect& area, RgbColour colour) {
    lesson_.MainPicture().FillRectangle(QRect(area.Left, area.Top, area.Width, area.Height),
                                        ToQColor(colour));
}

void QtLessonView::SaveWindowArea(int window, const PixelRect& area) {
    window_areas_.at(static_cast<std::size_t>(window - 1)) =
        lesson_.MainPicture().Copy(QRect(area.Left, area.Top, area.Width, area.Height));
}

void QtLessonView::RestoreWindowArea(int window, int x, int y) {
    std::optional<QImage>& saved = window_areas_.at(static_cast<std::size_t>(window - 1));
    if (saved) {
        lesson_.MainPicture().Paste(*saved, QPoint(x, y), saved->size());
    }
    saved.reset();
}

void QtLessonView::DiscardWindowArea(int window) {
    window_areas_.at(static_cast<std::size_t>(window - 1)).reset();
}

void QtLessonView::SetButton(LessonButton button, bool enabled, std::optional<ButtonLook> look) {
    lesson_.SetButton(button, enabled, look);
}

// The hourglass is the screen window's: a note or text window that opens meanwhile keeps the
// normal pointer.
void QtLessonView::SetBusyPointer(bool busy) {
    for (QWidget* window : {static_cast<QWidget*>(&lesson_), static_cast<QWidget*>(&notes_)}) {
        if (busy) {
            window->setCursor(Qt::WaitCursor);
        } else {
            window->unsetCursor();
        }
    }
}

void QtLessonView::ShowNotesPage(NotesFile page, const UnitNotes& notes,
                                 const std::string& caption) {
    const NotesPictures& names = engine_.Files.NotesPage(page);
    NotesPageImages images;
    images.Backdrop = LoadCoursePicture(course_, engine_.Settings.ConceptualStyle.Backdrop).Image;
    images.ButtonStrip = LoadCoursePicture(course_, engine_.Files.LessonButtons).Image;
    images.Page = LoadCoursePicture(course_, names.Page).Image;
    images.UnfoldStrip = LoadCoursePicture(course_, names.UnfoldStrip).Image;
    images.CloseStrip = Picture(course_.FilePath(engine_.Files.NotesCloseStrip));
    images.TextHolder = LoadCoursePicture(course_, names.TextHolder).Image;
    notes_.Fill(notes, ToQString(caption), images);
    notes_.setWindowIcon(course_map_.windowIcon());
    ShowAtHome(notes_);
    if (lesson_.isVisible()) {
        lesson_.CloseByProgram();
    }
    course_map_.hide();
    left_for_map_ = nullptr;
}

void QtLessonView::ShowCourseMap() {
    QWidget& left = HomeWindow();
    left_for_map_ = left.isVisible() ? &left : nullptr;
    open_course_map_();
    if (left_for_map_ != nullptr) {
        left_for_map_->hide();
    }
}

void QtLessonView::ReturnFromCourseMap() {
    if (left_for_map_ == nullptr) {
        return;
    }
    ShowAtHome(*left_for_map_);
    left_for_map_ = nullptr;
    course_map_.hide();
}

void QtLessonView::ShowText(TextWindow window, const std::string& text) {
    const TextStyle& style = engine_.Settings.ConceptualStyle;
    ScrollerWindow scroller(LoadCoursePicture(course_, engine_.Files.TextWindow).Image,
                            fonts_.Font(style.FontName, kLineHeightPoints, style.FontBold),
                            LineHeight(), &HomeWindow());
    scroller.Fill(WindowCaption(window), ToQStringLines(text), window != TextWindow::Review);
    scroller.CentreOn(HomeWindow().frameGeometry());
    scroller.exec();
}

// The call names the question file's base name (Routine) and the question (Argument). A
// missing file ends the program; a question the file does not hold is reported and the
// screen goes on. The wait ends when the learner has finished the question.
void QtLessonView::AskQuestion(const CallSpec& call) {
    const QFont font = QuestionWindowFont(fonts_);
    const LoadResult<LoadedQuestion> loaded =
        LoadQuestion(course_, call.Routine, call.Argument, QtTextMeasure(font));
    Report(dialogs_, loaded);
    if (!loaded.Ok()) {
        return;
    }
    // A lesson question adds to no test's points.
    TestTotals totals;
    QuestionWindow window(loaded.Value.Question, totals, dialogs_, font, &HomeWindow());
    window.exec();
    lesson_.MainPicture().update();
    ProcessPendingMessages();
}

// Tasks are served with the simulation window; until then a task ends at once, as a skipped
// one does.
void QtLessonView::RunTask(const TaskSpec&) {}

}  // namespace tessaline
