/*
 * Runs a lesson unit: it keeps the learner's position, loads a screen's model for it, plays that
 * model's events through the view interfaces and moves on. Control goes from StartUnit to
 * ShowScreen, StartScreen and PlayNextMainEvent, which plays one main event per call and, after a
 * screen's last one, calls NextScreen or EndUnit itself. The position in model_.Data is shared by
 * these steps and is read again after ResetScreen, so model_.Clear has to leave unit, topic and
 * screen alone. Button states are kept in buttons_ beside what the view draws.
 */
#include "lesson/playback.h"

#include "course_data/lesson_texts.h"
#include "course_data/screen_loader.h"
#include "course_data/unit_files.h"
#include "lesson/question_call.h"
#include "lesson/screen_layout.h"
#include "shell/helpers.h"

namespace tessaline {
namespace {

// The range also stands in words in the two messages of ChooseScreenNumber, so a change here needs
// a change there.
constexpr int kLowestScreenChoice = 1;
constexpr int kHighestScreenChoice = 30;

// Button values count from 1 and buttons_ from 0, so value 1 gets slot 0. A value of 0 would wrap
// round to a huge index.
std::size_t Slot(LessonButton button) {
    return static_cast<std::size_t>(static_cast<int>(button) - 1);
}

}  // namespace

// The course, engine, views, font, observer and session are held by reference, so they have to
// outlive the Playback.
Playback::Playback(const CourseDirectory& course, const LessonEngine& engine, LessonViews views,
                   const TextMeasure& question_font, PlaybackObserver& observer,
                   SimulationSession& simulation)
    : course_(course),
      engine_(engine),
      screen_(views.Screen),
      waits_(views.Waits),
      pages_(views.Pages),
      question_font_(question_font),
      observer_(observer),
      simulation_(simulation) {
    CopyDefaultStyle(engine_.DefaultStyle, current_style_);
    // No screen is chosen until the course map (or the preview) chooses one.
    model_.Data.Screen = -1;
    model_.Data.Topic = -1;
}

bool Playback::StartUnit(int unit, int topic, int screen, int unit_screens,
                         const TopicFirstScreenRow& first_screens) {
    // This runs before the position is overwritten, and just for a lesson screen: the aims and
    // summary pages leave no screen windows for this step to close.
    if (page_ == ShownPage::Screen) {
        ResetScreen();
        screen_.CloseScreenWindows();
    }
    // The page or lesson the learner left for the map is gone: a start that fails leaves
    // nothing for the map's Close to return to.
    page_ = ShownPage::None;
    ScreenData& data = model_.Data;
    data.Unit = ToInt16(unit);
    data.Topic = ToInt16(topic);
    data.Screen = ToInt16(screen);
    data.UnitCode = UnitCode(unit);
    control_file_ = ControlFilePath(course_, engine_, unit);
    first_screens_ = first_screens;
    // NextScreen compares the screen it reaches with this number to know when a new topic begins.
    next_topic_screen_ = TopicStart(topic + 1);
    // Topic is tested first, so topic 0 shows the aims whatever screen number came with it.
    if (topic == 0) {
        ShowNotes(NotesFile::Aims);
        return true;
    }
    // With unit_screens 12, screens 1 to 10 play and screen 11 is the summary page.
    if (screen == unit_screens - 1) {
        ShowNotes(NotesFile::Summary);
        return true;
    }
    return ShowScreen();
}

// NextScreen and PreviousScreen have already reset the screen when they come here. The second
// reset finds nothing left to clear, and it is what makes a direct call replay the screen from its
// first main event.
bool Playback::ShowScreen() {
    ResetScreen();
    screen_.SetBusyPointer(true);
    if (model_.Data.Screen == -1 && !ChooseScreenNumber()) {
        screen_.SetBusyPointer(false);
        return false;
    }
    const bool started = StartScreen();
    screen_.SetBusyPointer(false);
    return started;
}

// Asks until the number is in range or the learner gives up; cancelling and an empty answer both
// count as giving up and leave the position as it was. An answer of 45 brings the message and then
// the question again.
bool Playback::ChooseScreenNumber() {
    for (;;) {
        const std::optional<std::string> answer = MessageBoxes().InputBox(
            "Enter a screen number between 1 and 30", "Choose a Screen Number", "1");
        if (!answer || answer->empty()) {
            return false;
        }
        // The number stays 64 bits wide until the range test has passed, so narrowing it to 16
        // bits cannot turn a huge entry into a valid screen.
        const std::int64_t number = LeadingNumber(*answer);
        if (number >= kLowestScreenChoice && number <= kHighestScreenChoice) {
            model_.Data.Screen = static_cast<std::int16_t>(number);
            return true;
        }
        ShowMessage(MessageBoxes(), "The number you entered is not between 1 and 30.",
                    "Invalid Screen Number");
    }
}

// Loads the screen of the current position and plays its first main event before returning. If
// that is also the screen's last, PlayNextMainEvent goes on to the next screen or the summary from
// inside this call, so on return the model may already describe a later position. The result tells
// just whether this screen loaded.
bool Playback::StartScreen() {
    const std::int16_t screen = model_.Data.Screen;
    const LoadReport loaded = LoadScreen(course_, engine_, palette_, control_file_, screen, model_);
    Report(MessageBoxes(), loaded);
    if (!loaded.Ok()) {
        ResetScreen();
        observer_.ScreenFailed(screen, loaded.Error.value_or(LoadError{}));
        return false;
    }
    const ScreenKind kind = model_.Data.Kind;
    // The whole style is replaced, so nothing carries over from the previous screen's style; the
    // kind is then taken from the screen, whatever the settings' style holds.
    current_style_ = kind == ScreenKind::Simulation ? engine_.Settings.SimulationStyle
                                                    : engine_.Settings.ConceptualStyle;
    current_style_.Kind = kind;
    // Text boxes use the style's size until box 1 is shown, which switches to kTextBoxFontSize.
    text_font_size_ = current_style_.FontSize;
    // This sets every button back to the normal look, so the DisableButton calls below have to
    // follow it.
    PrepareScreenWindow();
    screen_.SetCaption(model_.Data.Caption);
    if (kind == ScreenKind::Simulation) {
        DisableButton(LessonButton::SkipTask);
        simulation_.StartScreen(model_.Data.Unit, screen);
    }
    DisableButton(LessonButton::Footnote);
    observer_.ScreenStarted(model_);
    PlayNextMainEvent();
    return true;
}

void Playback::PrepareScreenWindow() {
    const bool simulation = model_.Data.Kind == ScreenKind::Simulation;
    // A screen's own backdrop wins over the one of its style.
    const std::string& backdrop =
        model_.Data.Backdrop.empty() ? current_style_.Backdrop : model_.Data.Backdrop;
    ScreenWindowSetup setup;
    setup.Kind = model_.Data.Kind;
    setup.Style = current_style_;
    setup.Backdrop = course_.FilePath(backdrop);
    setup.ButtonStrip = course_.FilePath(simulation ? engine_.Files.SimulationButtons
                                                    : engine_.Files.LessonButtons);
    setup.Buttons = simulation ? SimulationButtonLayout() : LessonButtonLayout();
    screen_.PrepareScreenWindow(setup);
    // Just the record is filled here, as the view got the layout in the setup. A button the layout
    // lacks is recorded as not accepting clicks.
    for (LessonButton button : kAllLessonButtons) {
        buttons_[Slot(button)] = {CellOf(setup.Buttons, button).Present, ButtonLook::Normal};
    }
    page_ = ShownPage::Screen;
}

// Ends what belongs to one screen: event count, footnote, current text box, texture path, model
// contents and open windows. The style, control file, page_ and topic bookkeeping stay, since the
// next screen or page still needs them.
void Playback::ResetScreen() {
    current_main_event_ = 0;
    footnote_number_ = 0;
    question_pending_ = false;
    current_text_box_ = 0;
    text_box_texture_.clear();
    model_.Clear();
    CloseAllScreenWindows();
}

// The saved areas are discarded instead of restored, because the picture they would go back to is
// being given up. This needs no window specs, so it works after the model has been cleared.
void Playback::CloseAllScreenWindows() {
    for (int window = 1; window <= kScreenWindows; ++window) {
        if (windows_.OpenAt(window) != 0) {
            screen_.DiscardWindowArea(window);
            windows_.Close(window);
        }
    }
}

// Plays the next main event from start to finish, with the buttons locked meanwhile. Afterwards it
// either hands the buttons back and waits for another call or, after the last main event, leaves
// the screen. A call past the end does nothing, which also covers a screen without main events.
void Playback::PlayNextMainEvent() {
    if (current_main_event_ >= model_.MainEventCount()) {
        return;
    }
    playing_ = true;
    // Main events count from 1: on a fresh screen the count goes from 0 to 1 and main event 1
    // plays.
    const int main_event = ++current_main_event_;
    const MainEvent& events = model_.MainEvents(main_event);
    const bool conceptual = model_.Data.Kind == ScreenKind::Conceptual;
    const LessonButton third = conceptual ? LessonButton::Review : LessonButton::SkipTask;
    bool task_ran = false;
    // Last is included, so First 4 and Last 6 play three events.
    for (int i = events.First; i <= events.Last; ++i) {
        for (LessonButton button : {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate,
                                    LessonButton::Footnote, LessonButton::Continue, third}) {
            // Repeated before each event because an event can change buttons, as RunTask does. The
            // buttons' pictures stay as they are.
            SetButtonAccepts(button, false);
        }
        PlayEvent(model_.Events(i), task_ran);
    }
    if (conceptual && main_event == 1) {
        SetButtonAccepts(LessonButton::Exit, true);
    }
    if (main_event == model_.MainEventCount()) {
        DisableButton(LessonButton::Footnote);
        playing_ = false;
        // The observer is told while the model still holds this screen; the calls below clear it.
        observer_.MainEventPlayed(model_, main_event);
        // With a ScreenCount of 8, finishing screen 7 leads to screen 8 and finishing screen 8
        // ends the unit.
        if (model_.Data.Screen == model_.Data.ScreenCount) {
            EndUnit();
        } else {
            NextScreen();
        }
        // By now another screen or page may have set up its own buttons, which the code below
        // would overwrite.
        return;
    }
    // RunTask leaves these buttons with the disabled picture, so they need picture and clicks
    // back. Without a task just the clicks were taken away, and giving those back keeps pictures
    // set by the events, such as a disabled Review.
    if (task_ran) {
        for (LessonButton button : {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate,
                                    LessonButton::Continue}) {
            EnableButton(button);
        }
        if (footnote_number_ != 0) {
            EnableButton(LessonButton::Footnote);
        }
    } else {
        for (LessonButton button : {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate,
                                    LessonButton::Continue}) {
            SetButtonAccepts(button, true);
        }
        if (footnote_number_ != 0) {
            SetButtonAccepts(LessonButton::Footnote, true);
        }
        if (conceptual) {
            SetButtonAccepts(LessonButton::Review, true);
        }
    }
    playing_ = false;
    observer_.MainEventPlayed(model_, main_event);
}

// Carries out one event. Index counts within the list that belongs to the event's kind, so the
// same number means a text box for one event and a picture or a task for another.
void Playback::PlayEvent(const PresentationEvent& event, bool& task_ran) {
    const int index = event.Index;
    switch (event.Kind) {
        case EventKind::TextBox: {
            const TextBoxSpec& box = model_.TextBoxes(index);
            // A note is tested first, so a box marked as one goes to the waits even if it has a
            // root box.
            if (box.IsNote) {
                ShowNote(index);
            } else if (box.RootBox == 0) {
                ShowTextBox(index);
            } else {
                GrowTextBox(index);
            }
            break;
        }
        case EventKind::Picture:
            if (model_.Data.Kind == ScreenKind::Conceptual) {
                ShowPicture(index);
            }
            break;
        case EventKind::RemoveText:
            RemoveTextBox(index);
            break;
        case EventKind::Task:
            // Set and not cleared here, so one task among the events is enough for
            // PlayNextMainEvent to restore the pictures.
            task_ran = true;
            RunTask(index);
            break;
        case EventKind::Call:
            question_pending_ = true;
            AskQuestion(model_.Calls(index));
            question_pending_ = false;
            break;
        case EventKind::Footnote:
            // A number of 0 withdraws the footnote. Just the picture changes now; whether the
            // button takes clicks is settled when the main event ends.
            footnote_number_ = model_.Footnotes(index);
            SetButtonLook(LessonButton::Footnote,
                          footnote_number_ == 0 ? ButtonLook::Disabled : ButtonLook::Normal);
            break;
        case EventKind::OpenWindow:
            OpenScreenWindow(index);
            break;
        case EventKind::CloseWindow:
            CloseScreenWindow(index);
            break;
        case EventKind::Erase:
            EraseArea(index);
            break;
        case EventKind::Sound:
        case EventKind::PointerArrow:
        case EventKind::PointerBox:
        case EventKind::RemovePointerArrow:
        case EventKind::RemovePointerBox:
        case EventKind::Other:
            break;
    }
}

// A markup error is reported, but the text parsed so far is still returned and shown, so a bad
// marker does not stop the lesson.
MarkedText Playback::Marked(const std::string& text) const {
    ParsedMarkup parsed = ParseAttributes(text, engine_.Settings.MarkerChar);
    if (parsed.Error) {
        Report(MessageBoxes(), *parsed.Error);
    }
    return std::move(parsed.Marked);
}

// Draws a box that starts a chain of its own; boxes with a RootBox go through GrowTextBox.
void Playback::ShowTextBox(int box) {
    if (box == 1) {
        text_font_size_ = kTextBoxFontSize;
    }
    TextBoxSpec& spec = model_.TextBoxes(box);
    spec.Shown = true;
    // The chain starts out as tall as this box, and GrowTextBox moves the bottom down from here.
    // Showing the root again therefore starts the chain afresh.
    spec.ChainBottom = spec.Bottom;
    TextBoxDrawing drawing;
    drawing.Box = box;
    drawing.Area = {spec.Left, spec.Top, TextBoxWidth(spec), TextBoxHeight(spec)};
    drawing.Text = Marked(MarkupText(spec));
    drawing.Style = current_style_;
    drawing.FontSize = text_font_size_;
    if (!engine_.Files.TextBoxTexture.empty()) {
        drawing.Background = TextBoxTexture();
    }
    screen_.ShowTextBox(drawing);
    MakeCurrentTextBox(box);
}

std::filesystem::path Playback::TextBoxTexture() {
    if (text_box_texture_.empty()) {
        const std::string& name = engine_.Files.TextBoxTexture;
        if (std::optional<std::filesystem::path> found = course_.Locate(name)) {
            text_box_texture_ = std::move(*found);
        } else {
            return course_.FilePath(name);
        }
    }
    return text_box_texture_;
}

// Adds a box's text to the chain of its root, which the view treats as one growing box. The root
// has to have been shown first, since ShowTextBox sets the ChainBottom this starts from.
void Playback::GrowTextBox(int box) {
    TextBoxSpec& spec = model_.TextBoxes(box);
    spec.Shown = true;
    TextBoxSpec& root = model_.TextBoxes(spec.RootBox);
    // Top and bottom are both inside the box, hence the +1 here and the -1 below. With Top 100 and
    // ChainBottom 149 the height passed is 50; if the grown height is 80, the new ChainBottom is
    // 179.
    const int height = GrownChainHeight(root.ChainBottom - root.Top + 1, spec);
    root.ChainBottom = ToInt16(root.Top + height - 1);
    screen_.GrowTextBox(spec.RootBox, height, Marked(MarkupText(spec)));
    MakeCurrentTextBox(box);
}

// Remembers the box whose text ShowReview will look up, and greys Review when the box has no lines
// to review. Simulation screens have no Review, so nothing is kept for them.
void Playback::MakeCurrentTextBox(int box) {
    if (model_.Data.Kind != ScreenKind::Conceptual) {
        return;
    }
    current_text_box_ = box;
    SetButtonLook(LessonButton::Review,
                  model_.TextBoxes(box).LineTotal == 0 ? ButtonLook::Disabled : ButtonLook::Normal);
}

// A note is shown through the waits and does not become the current text box, so Review still
// belongs to the box before it.
void Playback::ShowNote(int box) {
    const TextBoxSpec& spec = model_.TextBoxes(box);
    waits_.ShowNote(spec, Marked(MarkupText(spec)));
}

// Without pictures the origin is 0, 0 and coordinates pass through unchanged.
std::pair<int, int> Playback::PictureOrigin() const {
    if (model_.Pictures.Empty()) {
        return {0, 0};
    }
    return {model_.Pictures(1).Left, model_.Pictures(1).Top};
}

// Picture 1 is placed by its own coordinates and later ones relative to it: with picture 1 at 40,
// 30, a picture at 100, 90 is pasted at 60, 60. A failure is shown in a message and the lesson
// goes on.
void Playback::ShowPicture(int picture) {
    const PictureSpec& spec = model_.Pictures(picture);
    const std::string name = ScreenPictureName(spec.File);
    const std::filesystem::path file = course_.FilePath(name);
    if (picture == 1) {
        if (const auto failure = screen_.ShowFirstPicture(file, spec.Left, spec.Top)) {
            ShowMessage(MessageBoxes(), *failure, "Error loading " + name);
        }
        return;
    }
    const auto [left, top] = PictureOrigin();
    if (const auto failure = screen_.PastePicture(file, spec.Left - left, spec.Top - top)) {
        ShowMessage(MessageBoxes(), *failure);
    }
}

void Playback::EraseArea(int erase) {
    const EraseSpec& spec = model_.Erases(erase);
    const auto [left, top] = PictureOrigin();
    screen_.EraseArea({spec.Left - left, spec.Top - top, spec.Width, spec.Height}, spec.Colour);
}

// Removes a whole chain by its root. A removal that names no box, or one grown onto another, is
// ignored.
void Playback::RemoveTextBox(int removal) {
    const int box = model_.RemoveTexts(removal).Box;
    if (!model_.TextBoxes.Contains(box) || model_.TextBoxes(box).RootBox != 0) {
        return;
    }
    screen_.RemoveTextBox(box);
    // The view removes the chain as one box, but the model marks each box, so the links are
    // followed until NextBox names none.
    for (int shown = box; model_.TextBoxes.Contains(shown);
         shown = model_.TextBoxes(shown).NextBox) {
        model_.TextBoxes(shown).Shown = false;
    }
}

void Playback::OpenScreenWindow(int window) {
    // The code below counts on FatalError not returning, as 0 is no window number.
    const int number = NextFreeWindow();
    if (number == 0) {
        FatalError(MessageBoxes(),
                   "Cannot open a window in event" + NumberText(current_main_event_));
    }
    const WindowSpec& spec = model_.OpenWindows(window);
    if (spec.Right <= spec.Left || spec.Bottom <= spec.Top) {
        FatalError(MessageBoxes(),
                   "Illegal WinOpen co-ordinates in mainevent" + NumberText(current_main_event_));
    }
    const auto [left, top] = PictureOrigin();
    // Both corners belong to the window: Left 10 and Right 59 give a width of 50.
    screen_.SaveWindowArea(number, {spec.Left - left, spec.Top - top, spec.Right - spec.Left + 1,
                                    spec.Bottom - spec.Top + 1});
    // The number is tied to the index of its spec, from which CloseScreenWindow finds the place to
    // restore.
    windows_.Open(number, ToInt16(window));
}

// The event gives a window number, not an index into OpenWindows; windows_ translates it. Closing
// a number that is not open does nothing.
void Playback::CloseScreenWindow(int closing) {
    const int number = model_.CloseWindows(closing);
    const std::int16_t window = windows_.OpenAt(number);
    if (window == 0) {
        return;
    }
    const WindowSpec& spec = model_.OpenWindows(window);
    const auto [left, top] = PictureOrigin();
    screen_.RestoreWindowArea(number, spec.Left - left, spec.Top - top);
    windows_.Close(number);
}

// Hands the screen to the simulation for one task, with SkipTask enabled just around the PlayTask
// call. The five buttons stay disabled on return; PlayNextMainEvent enables them when the main
// event is over.
void Playback::RunTask(int task) {
    const TaskSpec& spec = model_.Tasks(task);
    // The first main event plays while ShowScreen still has the busy pointer on, and the learner
    // needs the normal one to work on the task.
    screen_.SetBusyPointer(false);
    for (LessonButton button : {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate,
                                LessonButton::Footnote, LessonButton::Continue}) {
        DisableButton(button);
    }
    EnableButton(LessonButton::SkipTask);
    // A skipped task and a done one go on alike.
    simulation_.PlayTask(spec);
    DisableButton(LessonButton::SkipTask);
}

QuestionOutcome Playback::AskQuestion(const CallSpec& call) {
    const std::optional<QuestionRecord> question =
        LoadCalledQuestion(course_, call, question_font_);
    // The observer hears of the call before the question is asked, and also when it was not found.
    observer_.QuestionCalled(model_, call, question.has_value());
    if (!question) {
        return QuestionOutcome::Cancelled;
    }
    // A lesson question adds to no test's points.
    TestTotals totals;
    return waits_.AskQuestion(call, *question, totals);
}

// A topic outside the table gives 0, which a screen number counted up from 1 does not reach, so
// NextScreen starts no further topic.
int Playback::TopicStart(int topic) const {
    return topic >= 0 && topic < kTopicFirstScreenEntries
               ? first_screens_[static_cast<std::size_t>(topic)]
               : 0;
}

// Moves one screen on, and into the next topic when its first screen is reached. If topic 2 starts
// at screen 5 and topic 3 at 9, going from 4 to 5 makes the topic 2 and next_topic_screen_ 9. The
// end of the unit is not tested here; PlayNextMainEvent does that before calling.
void Playback::NextScreen() {
    screen_.SetBusyPointer(true);
    ResetScreen();
    ScreenData& data = model_.Data;
    data.Screen = ToInt16(data.Screen + 1);
    if (data.Screen == next_topic_screen_) {
        data.Topic = ToInt16(data.Topic + 1);
        next_topic_screen_ = TopicStart(data.Topic + 1);
    }
    ShowScreen();
    screen_.SetBusyPointer(false);
}

void Playback::PreviousScreen() {
    screen_.SetBusyPointer(true);
    ResetScreen();
    ScreenData& data = model_.Data;
    data.Screen = ToInt16(data.Screen - 1);
    // Screen 0 stands for the aims page, which is shown without loading a screen.
    if (data.Screen == 0) {
        data.Topic = 0;
        ShowNotes(NotesFile::Aims);
        screen_.SetBusyPointer(false);
        return;
    }
    // If topic 2 starts at screen 5, going back from 5 to 4 makes the topic 1 and
    // next_topic_screen_ 5 again. Topic 1 is the lowest a playing screen can fall to.
    if (data.Topic > 1 && data.Screen < TopicStart(data.Topic)) {
        data.Topic = ToInt16(data.Topic - 1);
        next_topic_screen_ = TopicStart(data.Topic + 1);
    }
    ShowScreen();
    screen_.SetBusyPointer(false);
}

void Playback::EndUnit() {
    const int unit = model_.Data.Unit;
    observer_.UnitCompleted(unit);
    ResetScreen();
    ShowNotes(NotesFile::Summary);
    ScreenData& data = model_.Data;
    // After screen 8 in topic 3 the position is screen 9 in topic 4, so that PreviousScreen, which
    // takes one off, comes back to screen 8.
    data.Topic = ToInt16(data.Topic + 1);
    data.Screen = ToInt16(data.Screen + 1);
}

// The position is set outright instead of counted up, because StartUnit shows the aims for topic 0
// with any screen number.
void Playback::ContinueFromAims() {
    ScreenData& data = model_.Data;
    data.Topic = 1;
    data.Screen = 1;
    next_topic_screen_ = TopicStart(2);
    ShowScreen();
}

// Keeps a second click or key press on the same page from continuing twice. ShowNotes arms it
// again for each page.
bool Playback::TakePageContinue() {
    if (page_continued_) {
        return false;
    }
    page_continued_ = true;
    return true;
}

// Shows the aims or summary page of the unit in the position. Callers that reset the screen do so
// first, so that the caption set here is not cleared.
void Playback::ShowNotes(NotesFile page) {
    const int unit = model_.Data.Unit;
    const UnitNotes notes = ReadUnitNotes(course_, engine_.Settings.FileStub, page, unit);
    // Units count from 1 and MenuNames from 0. A unit outside the list gets an empty name, and the
    // caption is then just the page's own ending.
    const std::string title =
        unit >= 1 && static_cast<std::size_t>(unit) <= engine_.MenuNames.size()
            ? engine_.MenuNames[static_cast<std::size_t>(unit - 1)]
            : std::string();
    model_.Data.Caption = title + (page == NotesFile::Aims ? ": Aim and objectives" : ": Summary");
    page_ = page == NotesFile::Aims ? ShownPage::Aims : ShownPage::Summary;
    page_continued_ = false;
    // The page has Exit, Help, Navigate and Continue of its own, and they take clicks and keys.
    for (LessonButton button :
         {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate, LessonButton::Continue}) {
        buttons_[Slot(button)] = {true, ButtonLook::Normal};
    }
    pages_.ShowNotesPage(page, notes, model_.Data.Caption);
}

// Does nothing when no footnote is set. A read error is reported and the window still opens with
// the text the result holds; the markup's attributes are dropped, as the window takes plain text.
void Playback::ShowFootnote() {
    if (footnote_number_ == 0) {
        return;
    }
    const LoadResult<std::string> text = ReadFootnote(
        course_.FilePath(FootnoteFileName(engine_.Settings.FileStub, model_.Data.Unit)),
        footnote_number_, course_.FileSizeLimit());
    Report(MessageBoxes(), text);
    waits_.ShowText(TextWindow::Footnote, Marked(text.Value).Text);
}

void Playback::ShowHelp() {
    const LoadResult<std::string> text = ReadHelp(
        course_.FilePath(HelpFileName(engine_.Settings.FileStub)), course_.FileSizeLimit());
    Report(MessageBoxes(), text);
    waits_.ShowText(TextWindow::Help, Marked(text.Value).Text);
}

// Finds the review by the text of the current text box, in a file named after the unit's control
// file. When current_text_box_ names no box, an empty text is passed.
void Playback::ShowReview() {
    screen_.SetBusyPointer(true);
    const std::string box_text = model_.TextBoxes.Contains(current_text_box_)
                                     ? model_.TextBoxes(current_text_box_).Text
                                     : std::string();
    const LoadResult<std::string> text =
        ReadReview(course_.FilePath(ReviewFileName(PathText(control_file_.filename()))), box_text,
                   course_.FileSizeLimit());
    // Taken off before the report and the window, where the learner has to act.
    screen_.SetBusyPointer(false);
    Report(MessageBoxes(), text);
    waits_.ShowText(TextWindow::Review, Marked(text.Value).Text);
}

const ButtonState& Playback::Button(LessonButton button) const {
    return buttons_[Slot(button)];
}

// This and the three methods below change the record and the view together; setting one without
// the other would make Button disagree with the window.
void Playback::EnableButton(LessonButton button) {
    buttons_[Slot(button)] = {true, ButtonLook::Normal};
    screen_.SetButton(button, true, ButtonLook::Normal);
}

void Playback::DisableButton(LessonButton button) {
    buttons_[Slot(button)] = {false, ButtonLook::Disabled};
    screen_.SetButton(button, false, ButtonLook::Disabled);
}

void Playback::SetButtonLook(LessonButton button, ButtonLook look) {
    buttons_[Slot(button)].Look = look;
    // The recorded Enabled goes along, so a new picture does not change whether the button takes
    // clicks.
    screen_.SetButton(button, buttons_[Slot(button)].Enabled, look);
}

void Playback::SetButtonAccepts(LessonButton button, bool enabled) {
    buttons_[Slot(button)].Enabled = enabled;
    // No look is passed, which leaves the picture as it is, so a button can be locked while events
    // play without looking disabled.
    screen_.SetButton(button, enabled, std::nullopt);
}

}  // namespace tessaline
