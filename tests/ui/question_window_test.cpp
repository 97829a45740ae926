/*
 * Puts questions from a fixture file into their windows, answers them by mouse and keyboard and
 * checks layout, printed text, feedback and closing. Open() parses a question and ties a
 * QuestionWindow to a QuestionMachine; the tests then act on controls found by object name and
 * index and read back texts, states or the pixels of a grab. These windows are shown without
 * exec(), so a finished question is seen as a hidden window with an accepted result. The call
 * tests at the end go through a lesson's AskQuestion instead, which blocks while its window is up,
 * so a timer plays the learner there.
 */
#include "ui/windows/question_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "lesson_ui_course.h"
#include "questions/question_file.h"
#include "scripted_dialogs.h"
#include "shell/text_lines.h"
#include "temp_dir.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/panel_3d.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;
using testing::ProgramEnded;
using testing::ScriptedDialogs;
using testing::TempDir;

// The texts, counts and pixel figures expected below rest on the questions in this one file.
const std::filesystem::path kWindowQuestions =
    std::filesystem::path(TESSALINE_TEST_DATA) / "questions" / "window.txt";

// Dark means that the three channels add up to less than 240. Black print passes; the window's
// grey (192, 192, 192) adds up to 576 and does not.
bool IsDark(const QColor& colour) {
    return colour.red() + colour.green() + colour.blue() < 3 * 80;
}

// The share of the rectangle's pixels that are dark.
double DarkShare(const QImage& image, const QRect& rect) {
    int dark = 0;
    // bottom() and right() are the last row and column inside the rectangle, hence <= in both
    // loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            dark += IsDark(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    // The area is the divisor, so the rectangle must not be empty.
    return static_cast<double>(dark) / (rect.width() * rect.height());
}

// The columns of the rectangle that hold dark pixels, first and last (-1 when none).
std::pair<int, int> InkColumns(const QImage& image, const QRect& rect) {
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (IsDark(image.pixelColor(x, y))) {
                // first is set once and last follows each later column. The break ends only the
                // current column, since one dark pixel settles it.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Controls of a group share one object name and differ in the property "index". A control without
// that property reads as index 0. Null means that no control matched, which one test uses to show
// that a group is absent.
template <typename T>
T* Indexed(QWidget& window, const char* name, int index) {
    for (T* child : window.findChildren<T*>(QString::fromLatin1(name))) {
        if (child->property("index").toInt() == index) {
            return child;
        }
    }
    return nullptr;
}

// One question of the fixture file in its window, shown (not modal) as the learner sees it.
class QuestionWindowTest : public ::testing::Test {
  protected:
    QuestionWindowTest() : fonts_(dir_.Path()), font_(QuestionWindowFont(fonts_)) {}

    QuestionWindow& Open(const std::string& name) {
        const FileText file = ReadCourseText(kWindowQuestions);
        // The measure has the font that the window is given below, so both go by the same text
        // widths.
        const LoadResult<LoadedQuestion> loaded =
            ParseQuestion(file.Text, "/course/window.txt", name, QtTextMeasure(font_));
        EXPECT_TRUE(loaded.Ok()) << name;
        question_ = loaded.Value.Question;
        // On a second Open in the same test the old machine has to go first: it was given a
        // reference to the window that the next line replaces.
        machine_.reset();
        window_ = std::make_unique<QuestionWindow>(question_, font_);
        // The machine shows its first display as it starts, through the window.
        machine_ = std::make_unique<QuestionMachine>(question_, totals_, *window_, dialogs_);
        // Window and machine need each other: the machine takes the window when it is built, so
        // the window can learn of the machine only now, before it is shown.
        window_->Serve(*machine_);
        window_->show();
        return *window_;
    }

    // Options count from 1. Boxes 11 and 12 lie over the blanks in the statement of the questions
    // d1 and x1, while in f1 the box over the blank is box 1.
    QuestionBox& Box(int index) {
        QuestionBox* box = Indexed<QuestionBox>(*window_, "OpText", index);
        EXPECT_NE(box, nullptr) << index;
        return *box;
    }
    // 0 is OK, 1 Cancel, 2 Help, 3 Hint and 4 Redo.
    QAbstractButton& Button(int index) {
        return *Indexed<QAbstractButton>(*window_, "QuestionButton", index);
    }
    // The name is "Option" for radio buttons and "MultiOption" for check boxes.
    QAbstractButton& OptionButton(const char* name, int index) {
        return *Indexed<QAbstractButton>(*window_, name, index);
    }
    // The OK of the feedback panel, a different control from Button(0), which answers the
    // question.
    QAbstractButton& FeedbackOk() {
        return *window_->findChild<QAbstractButton*>(QStringLiteral("OkButton2"));
    }
    QuestionText& Text(const char* name) {
        return *window_->findChild<QuestionText*>(QString::fromLatin1(name));
    }
    QWidget& Panel(const char* name) {
        return *window_->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // The box's rectangle in the window.
    QRect InWindow(const QWidget& widget) {
        // A control's own position counts from its parent panel; mapTo turns it into window
        // coordinates, which is what a rectangle laid over Shot() needs.
        return QRect(widget.mapTo(window_.get(), QPoint(0, 0)), widget.size());
    }
    static void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }
    // A key goes to the window's focused control, as it would in the active window.
    void Key(Qt::Key key) {
        // A window remembers its focused child even while it is not the active window, so this
        // works where QApplication::focusWidget() would be null.
        QWidget* focused = window_->focusWidget();
        QTest::keyClick(focused != nullptr ? focused : window_.get(), key);
    }
    void Type(const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClicks(focused != nullptr ? focused : window_.get(), text);
    }
    QImage Shot() { return window_->grab().toImage(); }
    // Being hidden is not enough, as a rejected dialog is hidden too; the result tells the two
    // apart.
    bool Closed() { return !window_->isVisible() && window_->result() == QDialog::Accepted; }

    // Members are built in this order and the constructor depends on it: fonts_ needs dir_, and
    // font_ needs fonts_. machine_ stands last so that it is destroyed first, while the question,
    // totals, dialogs and window it was given still exist.
    TempDir dir_;
    FontMapper fonts_;
    QFont font_;
    QuestionRecord question_;
    TestTotals totals_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<QuestionWindow> window_;
    std::unique_ptr<QuestionMachine> machine_;
};

TEST_F(QuestionWindowTest, TheWindowTakesTheQuestionsRectangleCaptionAndButtons) {
    QuestionWindow& window = Open("s1");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Review Question"));
    EXPECT_EQ(window.pos(), QPoint(100, 59));
    // The rectangle counts the frame: 8 x 28 pixels of it are the window manager's.
    EXPECT_EQ(window.size(), QSize(432, 302));
    const QString captions[] = {QStringLiteral("&OK"), QStringLiteral("&Cancel"),
                                QStringLiteral("&Help"), QStringLiteral("H&int"),
                                QStringLiteral("&Redo")};
    // Hint and Redo depend on the question: q4 and q5 come up with Hint disabled, and d1 with Redo
    // enabled.
    const bool enabled[] = {true, true, false, true, false};
    for (int i = 0; i < kQuestionButtons; ++i) {
        EXPECT_EQ(Button(i).text(), captions[i]);
        EXPECT_EQ(Button(i).isEnabled(), enabled[i]) << i;
    }
    EXPECT_FALSE(FeedbackOk().isEnabled());
    EXPECT_FALSE(Panel("OkPanel").isVisible());
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(window.width() - 1, window.height() / 2), QColor(192, 192, 192));
}

TEST_F(QuestionWindowTest, OptionBoxesAreCentredAndHoldTheirTextsUnclipped) {
    Open("s1");
    const QWidget& panel = Panel("OptionPanel");
    const QtTextMeasure measure(font_);
    const int width = Box(1).width();
    int previous_bottom = InWindow(Text("Text1")).bottom();
    for (int i = 1; i <= 3; ++i) {
        QuestionBox& box = Box(i);
        ASSERT_TRUE(box.isVisible()) << i;
        EXPECT_EQ(box.width(), width) << i;
        EXPECT_NEAR(box.x() + box.width() / 2.0, panel.width() / 2.0, 1) << i;
        // Each text fits its box from 3 pixels in; the widest needs most of it.
        EXPECT_LE(3 + measure.TextWidth(OptionText(question_, i)), width) << i;
        EXPECT_GT(box.y(), previous_bottom) << i;
        previous_bottom = box.geometry().bottom();
        // The option button sits 25 pixels left of its box, level with its top.
        QAbstractButton& button = OptionButton("Option", i);
        EXPECT_EQ(button.geometry(), QRect(box.x() - 25, box.y(), 20, 20)) << i;
        EXPECT_TRUE(button.isVisible());
    }
    EXPECT_EQ(Box(1).Text(), QStringLiteral("Label"));
    EXPECT_EQ(Box(3).Text(), QStringLiteral("command button"));
    // Together with the lower bound in the loop this pins the common width: the widest text and
    // its inset of 3 leave fewer than 20 pixels over.
    EXPECT_LT(width, measure.TextWidth("command button") + 3 + 20);
    // The text is printed inside the box, none of it under its right edge.
    const QImage shot = Shot();
    const QRect box_rect = InWindow(Box(3));
    // The outermost pixels of the box are left out, so that its border cannot pass for print.
    const auto [first, last] = InkColumns(shot, box_rect.adjusted(1, 1, -1, -1));
    EXPECT_GE(first, box_rect.left() + 2);
    EXPECT_LT(last, box_rect.right() - 1);
}

TEST_F(QuestionWindowTest, APromptThatWrapsGetsTheTallerPromptPanel) {
    struct Case {
        const char* Name;
        int Height;
    };
    // The prompt of s1 fits on one line and gets 30 pixels; that of s2 wraps to two lines and gets
    // 50.
    for (const Case c : {Case{"s1", 30}, Case{"s2", 50}}) {
        Open(c.Name);
        QWidget& panel = Panel("PromptPanel");
        EXPECT_EQ(panel.height(), c.Height) << c.Name;
        // bottom() is the last row inside, so one more is the y of a panel that follows without a
        // gap. The prompt panel thus grows upwards from the button box, and the option panel above
        // it ends two pixels earlier.
        EXPECT_EQ(panel.geometry().bottom() + 1, Panel("ButtonBox").y()) << c.Name;
        EXPECT_EQ(Panel("OptionPanel").height(), panel.y() - 2) << c.Name;
        // Every line of the prompt shows within the panel.
        QuestionText& prompt = Text("Text2");
        const int lines = LineCount(question_.Prompt, prompt.width(), QtTextMeasure(font_));
        EXPECT_EQ(lines, c.Height == 50 ? 2 : 1) << c.Name;
        EXPECT_LE(prompt.y() + lines * QFontMetrics(font_).height(), panel.height()) << c.Name;
    }
}

TEST_F(QuestionWindowTest, SingleChoiceByMouseShowsTheRightAnswerInInverseVideoThenCloses) {
    Open("s1");
    // Option 2 is the wrong one on purpose, so that the learner's choice and the right answer are
    // different boxes below.
    Click(Box(2));
    EXPECT_TRUE(Box(2).Framed());
    EXPECT_TRUE(OptionButton("Option", 2).isChecked());
    Click(Button(0));
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("A text box can be edited by the learner."));
    EXPECT_TRUE(Text("Text3").isVisible());
    EXPECT_FALSE(Text("Text2").isVisible());
    EXPECT_FALSE(Panel("ButtonBox").isVisible());
    EXPECT_TRUE(Panel("OkPanel").isVisible());
    // With the focus on this button, Enter alone goes on from the feedback.
    EXPECT_EQ(window_->focusWidget(), &FeedbackOk());
    const QImage shot = Shot();
    // Box 1 holds the right answer and turns mostly dark; box 2, the learner's choice, stays
    // mostly light. Shares are compared because the lettering covers part of either box.
    EXPECT_GT(DarkShare(shot, InWindow(Box(1))), 0.7);
    EXPECT_LT(DarkShare(shot, InWindow(Box(2))), 0.3);
    EXPECT_FALSE(Box(2).isEnabled());
    // The feedback area reaches down to a pixel above the feedback panel.
    EXPECT_EQ(Panel("PromptPanel").geometry().bottom() + 2, Panel("OkPanel").y());
    Click(FeedbackOk());
    EXPECT_TRUE(Closed());
}

TEST_F(QuestionWindowTest, TrueFalseAndYesNoAreAnsweredWithTheirOptionButtons) {
    struct Case {
        const char* Name;
        const char* Caption;
        int Chosen;
        const char* Feedback;
    };
    // Option 1 is right for q4 and wrong for q5: the window closes after the feedback in both
    // cases.
    const Case cases[] = {
        {"q4", "True", 1, "Right: a form is a window."},
        {"q5", "Yes", 1, "No: a label never has the focus."},
    };
    for (const Case& c : cases) {
        Open(c.Name);
        EXPECT_EQ(window_->windowTitle(), QStringLiteral("Discovery Question")) << c.Name;
        EXPECT_EQ(Text("Text2").Text(), QStringLiteral("Choose an option.")) << c.Name;
        EXPECT_EQ(Box(1).Text(), QString::fromLatin1(c.Caption)) << c.Name;
        EXPECT_FALSE(Button(3).isEnabled()) << c.Name;
        // An option's button and box count as one target: the choice made here on the button is
        // confirmed by the click on the box.
        Click(OptionButton("Option", c.Chosen));
        // A second click on the chosen option answers.
        Click(Box(c.Chosen));
        EXPECT_EQ(Text("Text3").Text(), QString::fromLatin1(c.Feedback)) << c.Name;
        Click(FeedbackOk());
        EXPECT_TRUE(Closed()) << c.Name;
    }
}

TEST_F(QuestionWindowTest, MultipleChoiceTicksAndJudgesTheTicks) {
    Open("m1");
    // Multiple choice has check boxes instead of radio buttons, so the search under the radio
    // buttons' name has to come back empty.
    EXPECT_EQ(Indexed<QAbstractButton>(*window_, "Option", 1), nullptr);
    QAbstractButton& first = OptionButton("MultiOption", 1);
    Click(first);
    EXPECT_TRUE(first.isChecked());
    // Clicking the box of an option ticks it too; clicking again takes the tick off.
    Click(Box(3));
    EXPECT_TRUE(OptionButton("MultiOption", 3).isChecked());
    Click(Box(3));
    EXPECT_FALSE(OptionButton("MultiOption", 3).isChecked());
    // The frame marks the option touched last and stays when its tick is taken off.
    EXPECT_TRUE(Box(3).Framed());
    Click(Button(0));
    // Only option 1 is ticked while 1 and 2 are right, hence the feedback for a partly right
    // answer. Inverse video then marks both right options, ticked or not.
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("Some of your ticks are right."));
    EXPECT_TRUE(Box(1).Inverse());
    EXPECT_TRUE(Box(2).Inverse());
    EXPECT_FALSE(Box(3).Inverse());
    EXPECT_FALSE(first.isEnabled());
    Click(FeedbackOk());
    EXPECT_TRUE(Closed());
}

TEST_F(QuestionWindowTest, AScreenReaderHearsTheTextsAndEachOptionByItsTextAndState) {
    // Qt keeps ownership of the interface, so nothing is deleted here. The reference lasts only as
    // long as its control, so it is fetched anew after each Open.
    const auto heard = [](QWidget& control) -> QAccessibleInterface& {
        return *QAccessible::queryAccessibleInterface(&control);
    };
    struct Case {
        const char* question;
        const char* control;
        QAccessible::Role role;
        const char* statement;
        std::vector<const char*> options;
    };
    for (const Case& c : {Case{"s1",
                               "Option",
                               QAccessible::RadioButton,
                               "Which control shows text that the learner cannot change?",
                               {"Label", "Text box", "command button"}},
                          Case{"m1",
                               "MultiOption",
                               QAccessible::CheckBox,
                               "Which of these are controls?",
                               {"Button", "Label", "Form"}}}) {
        Open(c.question);
        EXPECT_EQ(heard(Text("Text1")).role(), QAccessible::StaticText) << c.question;
        EXPECT_EQ(heard(Text("Text1")).text(QAccessible::Name), QString::fromLatin1(c.statement));
        for (std::size_t i = 0; i < c.options.size(); ++i) {
            // The list counts from 0, the controls from 1.
            QAccessibleInterface& option = heard(OptionButton(c.control, static_cast<int>(i) + 1));
            EXPECT_EQ(option.role(), c.role) << c.question << i;
            EXPECT_EQ(option.text(QAccessible::Name), QString::fromLatin1(c.options[i]));
            EXPECT_TRUE(option.state().checkable);
            EXPECT_FALSE(option.state().checked);
        }
        Click(OptionButton(c.control, 2));
        EXPECT_TRUE(heard(OptionButton(c.control, 2)).state().checked) << c.question;
        EXPECT_FALSE(heard(OptionButton(c.control, 1)).state().checked) << c.question;
        // The feedback is heard once it shows.
        EXPECT_TRUE(heard(Text("Text3")).state().invisible);
        Click(Button(0));
        EXPECT_FALSE(heard(Text("Text3")).state().invisible);
        EXPECT_FALSE(Text("Text3").Text().isEmpty());
        EXPECT_EQ(heard(Text("Text3")).text(QAccessible::Name), Text("Text3").Text());
    }
    Open("f1");
    QAccessibleInterface& typing = heard(Box(1));
    EXPECT_EQ(typing.role(), QAccessible::EditableText);
    EXPECT_EQ(typing.text(QAccessible::Name), QStringLiteral("Your answer"));
    Type(QStringLiteral("Dim"));
    // The name stays "Your answer" while the learner types; the typed text is read from the
    // description.
    EXPECT_EQ(typing.text(QAccessible::Description), QStringLiteral("Dim"));
    EXPECT_EQ(heard(Text("Text2")).text(QAccessible::Name), QStringLiteral("Type the keyword."));
}

TEST_F(QuestionWindowTest, TheHintShowsUnderItsTitleAndTheQuestionComesBack) {
    Open("s1");
    Click(Button(3));
    QWidget& title = Panel("HintTitle");
    EXPECT_TRUE(title.isVisible());
    // Panel() returns a plain QWidget, so the cast relies on the control named HintTitle being a
    // Panel3D.
    EXPECT_EQ(static_cast<Panel3D&>(title).Caption(), QStringLiteral("Hint"));
    EXPECT_EQ(title.y(), Panel("PromptPanel").y());
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("A label holds text that does not change."));
    // The hint text starts 20 pixels lower than the prompt it replaces, which leaves room for the
    // title above it.
    EXPECT_EQ(Text("Text3").y(), Text("Text2").y() + 20);
    Click(FeedbackOk());
    EXPECT_FALSE(title.isVisible());
    EXPECT_TRUE(Text("Text2").isVisible());
    EXPECT_EQ(Panel("PromptPanel").height(), 30);
    EXPECT_TRUE(Box(1).isEnabled());
    // After a hint the same OK button leads back to the question; it finishes the question only
    // after an answer.
    EXPECT_FALSE(Closed());
}

TEST_F(QuestionWindowTest, FillInTypesIntoTheBoxOverTheBlankWithItsCaret) {
    QuestionWindow& window = Open("f1");
    QuestionBox& box = Box(1);
    ASSERT_TRUE(box.isVisible());
    EXPECT_TRUE(box.Caret());
    // The box lies where the statement's "MMMMM" is printed.
    const QImage statement = Text("Text1").grab().toImage();
    // The box's window rectangle is shifted by the position of the statement, so that it fits the
    // statement's own image. The statement is grabbed by itself because the box would cover the
    // print in a shot of the window.
    const QRect over = InWindow(box).translated(-Text("Text1").x(), -Text("Text1").y());
    EXPECT_GT(DarkShare(statement, over.adjusted(2, 3, -2, -3)), 0.2);
    // Takes the last dark column in rows 14 to 16 as the caret, which stands behind the typed
    // text. The first 3 and last 2 columns are skipped, so that the border is not taken for it.
    const auto caret_at = [&] {
        const QImage shot = box.grab().toImage();
        return InkColumns(shot, QRect(3, 14, shot.width() - 5, 3)).second;
    };
    // Measured before anything is typed; the later position is compared with it, so the box's own
    // inset cancels out.
    const int empty = caret_at();
    Type(QStringLiteral("dimmed"));
    // Five characters fit the blank; the sixth is not taken.
    EXPECT_EQ(box.Text(), QStringLiteral("dimme"));
    QTest::keyClick(&window, Qt::Key_Backspace);
    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("dim"));
    // Two characters have gone, so the caret must stand behind "dim", moved by the width of that
    // text.
    EXPECT_NEAR(caret_at() - empty, QtTextMeasure(font_).TextWidth("dim"), 2);
    // Letters beyond ASCII are typed as the course's Windows-1252 holds them.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    // The event is built by hand so that it carries the accented letter as its text.
    QApplication::sendEvent(&window, &accented);
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier,
                       QStringLiteral("\u00e9"));
    QApplication::sendEvent(&window, &released);
    EXPECT_EQ(box.Text(), QStringLiteral("dim\u00e9"));
    // The box shows Unicode, but the machine holds the letter as the single byte 0xE9.
    EXPECT_EQ(machine_->State().TypedAnswer, "dim\xe9");
    QTest::keyClick(&window, Qt::Key_Backspace);
    // With the accent removed the answer is "dim". It is judged right for Dim, so case does not
    // count. This Return answers, and the next one leaves the feedback.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("Right: Dim declares a variable."));
    EXPECT_FALSE(box.Caret());
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(Closed());
}

TEST_F(QuestionWindowTest, TwoStepFillsBothBlankBoxesOverTheStatement) {
    Open("d1");
    EXPECT_TRUE(Button(4).isEnabled());
    const QRect first = InWindow(Box(11));
    const QRect second = InWindow(Box(12));
    ASSERT_TRUE(Box(11).isVisible());
    ASSERT_TRUE(Box(12).isVisible());
    // Each box covers the widest option that stands in the statement for its blank.
    QuestionText& text = Text("Text1");
    const QImage statement = text.grab().toImage();
    const QtTextMeasure measure(font_);
    for (const QRect& box : {first, second}) {
        // "button" is the widest option here; both boxes take its width plus 5 pixels, so neither
        // gives away which word belongs in it.
        EXPECT_EQ(box.width(), measure.TextWidth("button") + 5);
        const QRect over = box.translated(-text.x(), -text.y());
        const auto [ink_first, ink_last] = InkColumns(statement, over);
        EXPECT_LE(over.left(), ink_first);
        EXPECT_GE(over.right(), ink_last);
        // The print under the box must span nearly the whole word, or the box would lie beside the
        // word it has to cover.
        EXPECT_GT(ink_last - ink_first, measure.TextWidth("button") - 6);
    }
    EXPECT_LT(first.right(), second.left());
    Click(Box(1));
    Click(Button(0));
    EXPECT_EQ(Box(11).Text(), QStringLiteral("form"));
    EXPECT_EQ(Text("Text2").Text(), QStringLiteral("Choose the word for the second blank."));
    // Choosing option 1 again puts "form" into both blanks, which has a feedback text of its own.
    Click(Box(1));
    Click(Button(0));
    EXPECT_EQ(Box(12).Text(), QStringLiteral("form"));
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("Each blank needs a word of its own."));
    // After this wrong answer the first OK does not close the window: it brings a second display
    // with the right words in the blanks. Only the OK on that display finishes the question.
    Click(FeedbackOk());
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("The full statement is now shown."));
    EXPECT_EQ(Box(11).Text(), QStringLiteral("form"));
    EXPECT_EQ(Box(12).Text(), QStringLiteral("button"));
    EXPECT_TRUE(Box(12).Inverse());
    EXPECT_GT(DarkShare(Shot(), second), 0.6);
    EXPECT_FALSE(Box(1).isVisible());
    Click(FeedbackOk());
    EXPECT_TRUE(Closed());
}

TEST_F(QuestionWindowTest, FillOptionWritesTheChoiceIntoTheBlankThenTheRightOne) {
    Open("x1");
    QuestionBox& blank = Box(11);
    ASSERT_TRUE(blank.isVisible());
    EXPECT_EQ(Text("Text1").Text(),
              QStringLiteral("The back_colour property sets the text on a button."));
    // The box starts two pixels left of "back_colour", in the statement's first line.
    const QRect box = InWindow(blank);
    EXPECT_EQ(box.x(), Text("Text1").x() + QtTextMeasure(font_).TextWidth("The ") - 2);
    EXPECT_EQ(box.y(), Text("Text1").y());
    Click(OptionButton("Option", 2));
    Click(Button(0));
    // The blank shows the chosen option with a space, although the statement prints the word with
    // an underscore.
    EXPECT_EQ(blank.Text(), QStringLiteral("back colour"));
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("Not that one."));
    // As in the two-step question, a wrong choice is followed by a display of the right word
    // before the window closes.
    Click(FeedbackOk());
    EXPECT_EQ(blank.Text(), QStringLiteral("caption"));
    EXPECT_TRUE(blank.Inverse());
    EXPECT_FALSE(Box(1).isVisible());
    Click(FeedbackOk());
    EXPECT_TRUE(Closed());
}

TEST_F(QuestionWindowTest, TheKeyboardChoosesAnswersAndGoesOn) {
    Open("s1");
    // Up with nothing chosen goes to the last option; Down from the last to the first.
    Key(Qt::Key_Up);
    EXPECT_TRUE(Box(3).Framed());
    Key(Qt::Key_Down);
    EXPECT_TRUE(Box(1).Framed());
    EXPECT_FALSE(Box(3).Framed());
    // A held key repeats its press without a release between: every press moves on.
    QWidget* focused = window_->focusWidget() != nullptr ? window_->focusWidget() : window_.get();
    QTest::keyPress(focused, Qt::Key_Down);
    QTest::keyPress(focused, Qt::Key_Down);
    QTest::keyRelease(focused, Qt::Key_Down);
    // From option 1 the two presses pass option 2 and reach 3; if repeats were dropped, the frame
    // would stop at 2.
    EXPECT_TRUE(Box(3).Framed());
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_TRUE(Box(1).Framed());
    Key(Qt::Key_Tab);
    EXPECT_EQ(window_->focusWidget(), &Button(0));
    // Alt is the controls' own: Alt+Down moves nothing.
    QTest::keyClick(window_.get(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(Box(1).Framed());
    // The focus is on OK since Tab, and the frame is still on option 1, so Enter answers with
    // option 1.
    Key(Qt::Key_Return);
    EXPECT_EQ(Text("Text3").Text(), QStringLiteral("Right: the text of a label is fixed."));
    EXPECT_TRUE(Box(1).Inverse());
    // Escape does not close the window: it has no control menu.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window_->isVisible());
    Key(Qt::Key_Return);
    EXPECT_TRUE(Closed());
}

// Every kind with options answered by the keyboard alone: the arrows choose (for multiple
// choice they move the frame and Enter ticks), Enter answers, Tab and Space reach OK where
// Enter ticks, and Enter on the feedback closes a right answer's window.
struct KeyboardAnswer {
    const char* Name;
    std::vector<Qt::Key> Keys;
    const char* Feedback;

    // GoogleTest finds this through the argument's type and prints the question's name for a
    // parameter; without it a failure would show the raw bytes of the struct.
    friend void PrintTo(const KeyboardAnswer& answer, std::ostream* out) { *out << answer.Name; }
};

// Joins the window fixture to a parameter, so the test body runs once for each KeyboardAnswer with
// a window of its own.
class QuestionByKeyboardTest : public QuestionWindowTest,
                               public ::testing::WithParamInterface<KeyboardAnswer> {};

TEST_P(QuestionByKeyboardTest, AnswersRightAndCloses) {
    Open(GetParam().Name);
    for (const Qt::Key key : GetParam().Keys) {
        // Goes to whatever control has the focus at that moment, so a Tab in the list redirects
        // the keys after it.
        Key(key);
    }
    EXPECT_EQ(Text("Text3").Text(), QString::fromLatin1(GetParam().Feedback));
    EXPECT_TRUE(Text("Text3").isVisible());
    Key(Qt::Key_Return);
    EXPECT_TRUE(Closed());
}

// In q5 the first Down chooses option 1 and the second option 2. In m1 Down and Return are paired
// to tick options 1 and 2 in turn. In d1 the second Down must go on from option 1, since "form"
// would be wrong for the second blank. The question's name becomes part of the test's name, so it
// has to be unique here and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuestionByKeyboardTest,
    ::testing::Values(
        KeyboardAnswer{"q4", {Qt::Key_Down, Qt::Key_Return}, "Right: a form is a window."},
        KeyboardAnswer{"q5",
                       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
                       "Right: a label never has the focus."},
        KeyboardAnswer{"m1",
                       {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return, Qt::Key_Tab,
                        Qt::Key_Space},
                       "All right: buttons and labels are controls."},
        KeyboardAnswer{"d1",
                       {Qt::Key_Down, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return},
                       "Right: a form holds a button."},
        KeyboardAnswer{"x1", {Qt::Key_Down, Qt::Key_Return}, "Right: the caption."}),
    [](const ::testing::TestParamInfo<KeyboardAnswer>& info) { return info.param.Name; });

// The lesson's question call: the window opens modally over the lesson and the call returns
// when the question is finished.
TEST(QuestionCallTest, ALessonQuestionWaitsUntilItsWindowCloses) {
    LessonUiCourse course;
    // The call names the file without its suffix and in either case: "QUIZ" here, "quiz" in the
    // next test.
    std::filesystem::copy_file(kWindowQuestions, course.Path() / "quiz.txt");
    bool seen = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Null until the question window is up, so the first ticks may find nothing to do.
        auto* window = qobject_cast<QuestionWindow*>(QApplication::activeModalWidget());
        if (window == nullptr || seen) {
            return;
        }
        // Set before the clicks, so that a later tick cannot answer a second time.
        seen = true;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Discovery Question"));
        // Choose option 1, answer with OK, then leave the feedback, which closes the window and
        // lets AskQuestion return.
        QTest::mouseClick(Indexed<QWidget>(*window, "OpText", 1), Qt::LeftButton);
        QTest::mouseClick(Indexed<QWidget>(*window, "QuestionButton", 0), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("OkButton2")), Qt::LeftButton);
    });
    // Has to run before the call: AskQuestion does not return until the window closes, and the
    // timer then fires in the window's event loop.
    driver.start(10);
    EXPECT_EQ(course.Play().Session().Play().AskQuestion(CallSpec{"QUIZ", "q4"}),
              QuestionOutcome::Finished);
    // Without this check the test could pass although no question window ever came up.
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(course.Dialogs().Messages.empty());
}

TEST(QuestionCallTest, AMissingQuestionIsReportedAndAMissingFileEndsTheProgram) {
    LessonUiCourse course;
    std::filesystem::copy_file(kWindowQuestions, course.Path() / "quiz.txt");
    // A question missing from an existing file costs one message and a cancelled call; the session
    // goes on and can take the next call.
    EXPECT_EQ(course.Play().Session().Play().AskQuestion(CallSpec{"quiz", "nothere"}),
              QuestionOutcome::Cancelled);
    ASSERT_EQ(course.Dialogs().Messages.size(), 1U);
    EXPECT_NE(course.Dialogs().Messages[0].Text.find("The question nothere was not found in"),
              std::string::npos);
    try {
        // Ending the program reaches the test as a thrown ProgramEnded that carries the exit
        // status, so the line after the call must not be reached.
        course.Play().Session().Play().AskQuestion(CallSpec{"noquiz", "q1"});
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 1);
    }
    // The message about the missing question is still in the list, so the newest one is read from
    // the back.
    EXPECT_NE(course.Dialogs().Messages.back().Text.find("There's a error - the file"),
              std::string::npos);
}

}  // namespace
}  // namespace tessaline
