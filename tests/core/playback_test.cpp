/*
 * Plays lessons from small fixture courses and compares what the view was told to do, in order,
 * with what the course files call for. The Lesson fixture joins course, engine, observer,
 * simulation, playback and commands over one recording view and one set of scripted dialogs. A
 * test starts a unit, sends commands or keys, then reads the recorded calls, the screen model or
 * the dialog messages. Taking the calls also empties the list, so a test can look at the effect of
 * a single command. Where the program would end, the tests catch a ProgramEnded exception and
 * check its status.
 */
#include "lesson/playback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/lesson_commands.h"
#include "question_test_support.h"
#include "recording_view.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using ::testing::ElementsAre;
using testing::ProgramEnded;
using testing::RecordingView;
using testing::ScriptedDialogs;
using testing::TempDir;

// Writes the lesson's progress into the view's list of calls, so that both come in order.
class RecordingObserver : public PlaybackObserver {
  public:
    explicit RecordingObserver(std::vector<std::string>& calls) : calls_(calls) {}
    void ScreenStarted(const ScreenModel& screen) override {
        calls_.push_back("screen " + std::to_string(screen.Data.Screen) + " topic " +
                         std::to_string(screen.Data.Topic));
    }
    void MainEventPlayed(const ScreenModel& screen, int main_event) override {
        calls_.push_back("main " + std::to_string(screen.Data.Screen) + "." +
                         std::to_string(main_event));
    }
    void UnitCompleted(int unit) override { calls_.push_back("complete " + std::to_string(unit)); }
    void ScreenFailed(int screen, const LoadError& error) override {
        calls_.push_back("failed " + std::to_string(screen) + " " + error.Message);
    }

  private:
    // Borrowed, not owned: in Lesson this is the view's own list, so the view has to outlive the
    // observer.
    std::vector<std::string>& calls_;
};

// The playback fixture course: unit 1 has topics starting at screens 1 and 3.
struct Lesson {
    // The display colour count is fixed at true colour here. The topics are filled in after
    // playback is built, which is early enough because Start looks the row up on each call; a test
    // may therefore add rows for other units before starting them.
    explicit Lesson(const std::filesystem::path& directory = TESSALINE_TEST_DATA "/playback")
        : course(directory, dialogs),
          engine(StartLessonEngine(course, 1 << 24)),
          observer(view.Calls),
          simulation(course, engine.Settings, view),
          playback(course, engine, view.Views(), question_font, observer, simulation),
          commands(playback, view.Views(), dialogs, "Playback") {
        // The row is indexed by topic number and holds the first screen of each topic. Entries
        // left at 0 mean that no such topic exists.
        TopicFirstScreenRow row{};
        row[1] = 1;
        row[2] = 3;
        topics.SetUnit(1, row);
    }

    // Starts the unit as the course map does, with the unit's row of the topics' starts.
    bool Start(int unit, int topic, int screen, int unit_screens) {
        // unit_screens counts the aims and summary pages as well: unit 1 has three lesson screens
        // and passes 5, with the aims as page 0 and the summary as page 4.
        return playback.StartUnit(unit, topic, screen, unit_screens, topics.Row(unit));
    }

    // Members are built in this order, and the constructor relies on it: the course takes the
    // dialogs, the engine takes the course, the observer takes the view's list, and playback and
    // commands take what stands above them. Moving one up would hand out a reference to something
    // not yet built.
    ScriptedDialogs dialogs;
    CourseDirectory course;
    LessonEngine engine;
    TopicFirstScreen topics;
    RecordingView view;
    testing::FixedWidthMeasure question_font;
    RecordingObserver observer;
    SimulationSession simulation;
    Playback playback;
    LessonCommands commands;
};

// The start of the view's entry for text box 1, shared by the fixture's screens; the tests append
// the text they expect in the box.
const std::string kBox1 = "TextBox 1 100,236 409x85 11pt ";
const std::string kPrepare = "Prepare conceptual back.bmp cmd11.dib";

TEST(Playback, PlaysTheUnitMainEventByMainEventToItsSummary) {
    struct Step {
        const char* command;  // what the learner does before the calls
        std::vector<std::string> calls;
    };
    const std::vector<Step> steps = {
        {"start",
         {kPrepare, "Caption First unit - Screen 1 of 3", "screen 1 topic 1",
          "Picture pb0101.GIF at 91,12", kBox1 + "The first box, with red words.", "main 1.1"}},
        {"continue", {"Grow 1 to 155 /The grown part.", "Paste pb0102.GIF at 30,20", "main 1.2"}},
        {"continue", {"Note 150,130 A note to read.", "main 1.3"}},
        // The empty main event after the last PAUSE moves on without waiting.
        {"continue",
         {"main 1.4", "Prepare conceptual own.bmp cmd11.dib", "Caption First unit - Screen 2 of 3",
          "screen 2 topic 1", "Picture pb0201.GIF at 91,12", "Save 1 20,10 100x109",
          "Paste pb0202.GIF at 20,10", kBox1 + "The second screen's box.", "main 2.1"}},
        // WINCLOS 7 names no open window and does nothing.
        {"continue", {"Restore 1 at 20,10", "Erase 10,20 20x10 255", "Remove 1", "main 2.2"}},
        {"continue",
         {"main 2.3", kPrepare, "Caption First unit - Screen 3 of 3", "screen 3 topic 2",
          "Question pbq first: Which screen is this?/Pick one.", kBox1 + "The third screen's box.",
          "main 3.1"}},
        {"continue", {"main 3.2", "complete 1", "Summary First unit: Summary / Summary of unit 1"}},
        {"continue", {"CourseMap"}},
    };
    // One lesson serves all the steps, so each continue begins where the step before it stopped,
    // and the order of the table matters.
    Lesson lesson;
    for (const Step& step : steps) {
        // Only the word "start" is told apart; a step with another word runs Continue.
        if (std::string(step.command) == "start") {
            EXPECT_TRUE(lesson.Start(1, 1, 1, 5));
        } else {
            lesson.commands.Run(LessonCommand::Continue);
        }
        // Take hands over the calls and empties the list, so each step is compared with its own
        // calls alone.
        EXPECT_EQ(lesson.view.Take(), step.calls) << step.command;
        // Checked after each step, so a command that returns while still marked busy is found at
        // the step that caused it.
        EXPECT_FALSE(lesson.commands.Busy());
    }
    // Asking for the course map leaves the model where it was: page 4, one past the three lesson
    // screens.
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 4);
    EXPECT_EQ(lesson.playback.Page(), ShownPage::Summary);
}

// Playback keeps the text style of the screen on display; before the first screen it is the
// built-in one, whatever the settings say.
TEST(Playback, TheCurrentStyleIsTheBuiltInOneUntilAScreenDressesTheWindow) {
    Lesson lesson;
    EXPECT_EQ(lesson.playback.CurrentStyle(), TextStyle{});
    lesson.Start(1, 1, 1, 5);
    // The expected style is the settings' conceptual one with the kind of screen 1 filled in,
    // because the current style also carries the kind of the screen on display.
    TextStyle conceptual = lesson.engine.Settings.ConceptualStyle;
    conceptual.Kind = ScreenKind::Conceptual;
    EXPECT_EQ(lesson.playback.CurrentStyle(), conceptual);
    // Guards the check above: if the fixture's conceptual style were equal to the built-in one,
    // the test could not tell whether the style had changed.
    EXPECT_NE(lesson.playback.CurrentStyle(), TextStyle{});
}

TEST(Playback, ButtonsFollowEachMainEvent) {
    Lesson lesson;
    const auto enabled = [&lesson](LessonButton button) {
        return lesson.playback.Button(button).Enabled;
    };
    lesson.Start(1, 1, 1, 5);
    // Screen 1 announces footnote 2: Footnote works between its main events.
    EXPECT_TRUE(enabled(LessonButton::Footnote));
    EXPECT_EQ(lesson.playback.Button(LessonButton::Footnote).Look, ButtonLook::Normal);
    for (LessonButton button : {LessonButton::Exit, LessonButton::Help, LessonButton::Navigate,
                                LessonButton::Review, LessonButton::Continue}) {
        EXPECT_TRUE(enabled(button)) << ButtonName(button);
    }
    // Screen 1 has three main events that show something and an empty fourth. The first two
    // presses play events 2 and 3; the third plays the empty one, which leads straight on to
    // screen 2.
    for (int press = 0; press < 3; ++press) {
        lesson.commands.Run(LessonCommand::Continue);
    }
    // Screen 2 has no footnote line: the number went with the screen.
    ASSERT_EQ(lesson.playback.Model().Data.Screen, 2);
    EXPECT_EQ(lesson.playback.FootnoteNumber(), 0);
    EXPECT_FALSE(enabled(LessonButton::Footnote));
    EXPECT_EQ(lesson.playback.Button(LessonButton::Footnote).Look, ButtonLook::Disabled);
    lesson.commands.Run(LessonCommand::Footnote);
    EXPECT_THAT(lesson.view.Calls, ::testing::Not(::testing::Contains("Footnote")));
}

TEST(Playback, TextWindowShowsFootnoteHelpAndReview) {
    Lesson lesson;
    lesson.Start(1, 1, 1, 5);
    // Drops the calls made by the start, so that the list below holds the three text windows and
    // nothing else.
    lesson.view.Take();
    lesson.commands.Run(LessonCommand::Footnote);
    lesson.commands.Run(LessonCommand::Help);
    lesson.commands.Run(LessonCommand::Review);
    EXPECT_THAT(lesson.view.Take(),
                ElementsAre("Footnote Footnote two.", "Help How to use the player.",
                            "Review The first box, with red words."));
}

TEST(Playback, TextWindowReadsWithinTheCourseFileSizeLimit) {
    Lesson lesson;
    lesson.Start(1, 1, 1, 5);
    // Set only after the start, so that the screen has loaded its files under the usual limit. The
    // footnote, help and review texts are read when their commands run and so meet the 8 bytes.
    lesson.course.SetFileSizeLimit(8);
    lesson.view.Take();
    lesson.dialogs.Messages.clear();
    lesson.commands.Run(LessonCommand::Footnote);
    lesson.commands.Run(LessonCommand::Help);
    lesson.commands.Run(LessonCommand::Review);
    // The window still opens for each command, with an empty body, and each failed read gives its
    // own message.
    EXPECT_THAT(lesson.view.Take(), ElementsAre("Footnote ", "Help ", "Review "));
    const auto too_large = ::testing::StartsWith("File larger than the 8 bytes limit");
    EXPECT_THAT(lesson.dialogs.Texts(), ElementsAre(too_large, too_large, too_large));
}

TEST(Playback, TopicsCountForwardsAndBackwards) {
    Lesson lesson;
    lesson.Start(1, 1, 2, 5);
    EXPECT_EQ(lesson.playback.Model().Data.Topic, 1);
    EXPECT_EQ(lesson.playback.NextTopicScreen(), 3);
    // Screen 3 is the start of topic 2 in the fixture's row, so reaching it raises the topic to 2.
    // Stepping back to screen 2 falls below that start and lowers it to 1 again.
    lesson.commands.Run(LessonCommand::NextScreen);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 3);
    EXPECT_EQ(lesson.playback.Model().Data.Topic, 2);
    lesson.commands.Run(LessonCommand::PreviousScreen);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 2);
    EXPECT_EQ(lesson.playback.Model().Data.Topic, 1);
    EXPECT_EQ(lesson.playback.NextTopicScreen(), 3);
}

// Unit 4 has three topics of two screens each (screens 1-2, 3-4, 5-6): every boundary is
// crossed from the aims page's Continue onwards, and stepped back onto, the first screen of a
// topic keeps its topic. The next topic's start after the last lesson topic is 0, so the lesson
// never counts the summary as a topic of its own.
TEST(Playback, TopicsCountAcrossEveryBoundaryOfAUnitOfThreeTopics) {
    // The state expected after the command has run. The table is walked by one lesson, so each
    // step starts from the screen of the step before.
    struct Step {
        LessonCommand command;
        int screen;
        int topic;
        int next_topic_screen;
    };
    const std::vector<Step> steps = {
        {LessonCommand::Continue, 1, 1, 3},       {LessonCommand::Continue, 2, 1, 3},
        {LessonCommand::Continue, 3, 2, 5},       {LessonCommand::Continue, 4, 2, 5},
        {LessonCommand::Continue, 5, 3, 0},       {LessonCommand::Continue, 6, 3, 0},
        {LessonCommand::PreviousScreen, 5, 3, 0}, {LessonCommand::PreviousScreen, 4, 2, 5},
        {LessonCommand::PreviousScreen, 3, 2, 5}, {LessonCommand::PreviousScreen, 2, 1, 3},
        {LessonCommand::NextScreen, 3, 2, 5},     {LessonCommand::NextScreen, 4, 2, 5},
        {LessonCommand::NextScreen, 5, 3, 0},     {LessonCommand::PreviousScreen, 4, 2, 5},
    };
    Lesson lesson;
    TopicFirstScreenRow row{};
    row[1] = 1;
    row[2] = 3;
    // Topic 3 is the last one set; the entry after it stays 0, which is the next topic's start
    // expected on screens 5 and 6.
    row[3] = 5;
    lesson.topics.SetUnit(4, row);
    // Topic 0 and page 0 stand for the aims. The count of 8 is the six lesson screens with the
    // aims and the summary.
    ASSERT_TRUE(lesson.Start(4, 0, 0, 8));
    ASSERT_EQ(lesson.playback.Page(), ShownPage::Aims);
    for (const Step& step : steps) {
        // A screen's first main event plays as it starts; Continue plays the empty one after its
        // PAUSE, which moves on.
        lesson.commands.Run(step.command);
        const ScreenData& data = lesson.playback.Model().Data;
        EXPECT_EQ(data.Screen, step.screen);
        EXPECT_EQ(data.Topic, step.topic) << "screen " << step.screen;
        // Going back from 5 to 4 shows why both values are checked: the topic falls from 3 to 2,
        // and the next start has to return from 0 to 5.
        EXPECT_EQ(lesson.playback.NextTopicScreen(), step.next_topic_screen)
            << "screen " << step.screen;
        EXPECT_EQ(lesson.playback.Page(), ShownPage::Screen);
    }
    // Started from the map on the first screen of a later topic, stepping back keeps it.
    Lesson from_map;
    // A second lesson has its own table of topics, in which the constructor fills unit 1 only.
    from_map.topics.SetUnit(4, row);
    ASSERT_TRUE(from_map.Start(4, 3, 6, 8));
    // From screen 6 this lands on 5, the first screen of topic 3, which still belongs to that
    // topic although it is where the topic begins.
    from_map.commands.Run(LessonCommand::PreviousScreen);
    EXPECT_EQ(from_map.playback.Model().Data.Topic, 3);
    EXPECT_EQ(from_map.playback.NextTopicScreen(), 0);
}

TEST(Playback, BackFromTheFirstScreenShowsTheAimsWhoseContinueStartsScreenOne) {
    Lesson lesson;
    lesson.Start(1, 1, 1, 5);
    lesson.view.Take();
    lesson.commands.Run(LessonCommand::PreviousScreen);
    EXPECT_THAT(lesson.view.Take(),
                ElementsAre("Aims First unit: Aim and objectives / Aims of unit 1"));
    // The aims page is page 0 of topic 0, so stepping back lowers both numbers, and the Continue
    // below has to raise the topic to 1 as well as the screen.
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 0);
    EXPECT_EQ(lesson.playback.Model().Data.Topic, 0);
    lesson.commands.Run(LessonCommand::Continue);
    EXPECT_EQ(lesson.playback.Page(), ShownPage::Screen);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 1);
    EXPECT_EQ(lesson.playback.Model().Data.Topic, 1);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 1);
}

TEST(Playback, TopicZeroAndThePageAfterTheLastScreenStartOnTheirPages) {
    Lesson aims;
    EXPECT_TRUE(aims.Start(1, 0, 0, 5));
    EXPECT_THAT(aims.view.Take(),
                ElementsAre("Aims First unit: Aim and objectives / Aims of unit 1"));
    Lesson summary;
    // Unit 1 has two topics and three screens, so topic 3 with page 4 is one past the end of both,
    // which is the summary.
    EXPECT_TRUE(summary.Start(1, 3, 4, 5));
    EXPECT_THAT(summary.view.Take(),
                ElementsAre("Summary First unit: Summary / Summary of unit 1"));
    // The page's own buttons take their keys: Alt+X asks to end the session.
    summary.commands.KeyDown('X', kAltBit);
    summary.commands.KeyUp('X', kAltBit);
    ASSERT_FALSE(summary.dialogs.Messages.empty());
    EXPECT_EQ(summary.dialogs.Messages.back().Caption, "Exit Playback");
}

TEST(Playback, CommandsArrivingDuringAWaitAreDropped) {
    Lesson lesson;
    lesson.Start(1, 1, 1, 5);
    // Moves on to main event 2, which does not wait, before the hook is set. The next Continue
    // then plays the note.
    lesson.commands.Run(LessonCommand::Continue);
    // Counts waits rather than commands. If the Help sent from inside the hook opened its window,
    // that window would wait too and the count would go past 1.
    int tries = 0;
    lesson.view.OnWait = [&lesson, &tries] {
        ++tries;
        // Each of the three commands would leave a trace if it ran: Continue and NextScreen would
        // leave main event 3 of screen 1, and Help would wait again.
        lesson.commands.Run(LessonCommand::Continue);
        lesson.commands.Run(LessonCommand::NextScreen);
        lesson.commands.Run(LessonCommand::Help);
    };
    lesson.commands.Run(LessonCommand::Continue);  // the note waits
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 1);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 3);
    lesson.commands.Run(LessonCommand::Help);  // the text window waits
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 3);
    EXPECT_FALSE(lesson.commands.Busy());
}

TEST(Playback, ExitAsksAndEndsOnlyOnOk) {
    Lesson lesson;
    lesson.Start(1, 1, 1, 5);
    // Answers scripts the learner's replies to questions; false declines, and the lesson has to
    // stay on main event 1 and accept commands again.
    lesson.dialogs.Answers = {false};
    lesson.commands.Run(LessonCommand::Exit);
    ASSERT_FALSE(lesson.dialogs.Messages.empty());
    EXPECT_EQ(lesson.dialogs.Messages.back().Text, "This will end your Playback session.");
    EXPECT_EQ(lesson.dialogs.Messages.back().Caption, "Exit Playback");
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 1);
    EXPECT_FALSE(lesson.commands.Busy());
    lesson.dialogs.Answers = {true};
    // Ending the program arrives as an exception, so the test can go on after it. Status 0 marks
    // the learner's own exit, against 1 for the fatal errors in the tests below.
    try {
        lesson.commands.Run(LessonCommand::Exit);
        FAIL() << "Exit answered OK went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 0);
    }
}

TEST(Playback, LoadFailuresStayPutAndBadTextBlocksEndTheProgram) {
    Lesson lesson;
    // The unit's control file cannot be found. Start returns false and the observer hears of it,
    // and the absence of a Prepare call shows that the window was not dressed for a screen that
    // never came.
    EXPECT_FALSE(lesson.Start(3, 1, 1, 3));
    ASSERT_FALSE(lesson.view.Calls.empty());
    EXPECT_THAT(lesson.view.Calls.back(), ::testing::StartsWith("failed 1 Can't find the control"));
    EXPECT_THAT(lesson.view.Calls,
                ::testing::Not(::testing::Contains(::testing::StartsWith("Prepare"))));
    try {
        // The same lesson is used again, so a failed start must leave playback able to start
        // another unit.
        lesson.Start(2, 1, 1, 3);
        FAIL() << "a text file with more blocks than boxes went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Status, 1);
        EXPECT_THAT(lesson.dialogs.Messages.back().Text,
                    ::testing::HasSubstr("Too many textblocks in the text file for this screen."));
    }
}

// A one-screen unit whose first main event runs the given lines.
std::filesystem::path WindowsCourse(const TempDir& dir, const std::string& lines) {
    // The file stub gives the unit's file names: with "wn", unit 1 is read from wn01.ctl and
    // wn01.txt.
    dir.Write("XQNSETUP.INI", "[Miscellaneous ]\r\nFile Stub=wn\r\n");
    dir.Write("menuname.txt", "Windows\r\n");
    // The given lines go in unchanged before the PAUSE that closes main event 1, so each must
    // bring its own line ending. The single TEXTBOX matches the single block in the text file;
    // more blocks than boxes would end the program.
    dir.Write("wn01.ctl",
              "SCREEN 1 1 1\r\nTEXTBOX 70 194 478 110\r\n" + lines + "PAUSE 0 0 0 0 0 0 0 0\r\n");
    dir.Write("wn01.txt", "Box\r\n");
    return dir.Path();
}

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

TEST(Playback, ScreenWindowsAreTenAndBadOnesEndTheProgram) {
    const std::string open = "WINOPEN 0 0 10 400 50 300\r\n";
    struct Case {
        std::string lines;
        std::string fatal;  // empty: the screen plays
        // 0 means that no window is free. With 4 and 9 closed out of ten, the lowest free number,
        // 4, is given. The cases that end the program never reach this comparison.
        int next_free;
    };
    const std::vector<Case> cases = {
        {Repeat(open, 10), "", 0},
        {Repeat(open, 10) + "WINCLOS 4\r\nWINCLOS 9\r\n", "", 4},
        {Repeat(open, 11), "Cannot open a window in event 1", 0},
        {"WINOPEN 0 0 10 400 10 300\r\n", "Illegal WinOpen co-ordinates in mainevent 1", 0},
    };
    for (const Case& c : cases) {
        // Declared before the lesson, so that the directory outlives the course reading from it. A
        // new one for each case keeps the control files apart.
        TempDir dir;
        Lesson lesson(WindowsCourse(dir, c.lines));
        try {
            lesson.Start(1, 1, 1, 3);
            // Reached only when the start returned, so a case that should have ended the program
            // fails here.
            EXPECT_TRUE(c.fatal.empty()) << c.lines;
            EXPECT_EQ(lesson.playback.NextFreeWindow(), c.next_free) << c.lines;
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.Status, 1);
            EXPECT_THAT(lesson.dialogs.Messages.back().Text, ::testing::EndsWith(c.fatal))
                << c.lines;
            // Needed beside the check above, because an empty expected text matches the end of any
            // message.
            EXPECT_FALSE(c.fatal.empty()) << c.lines;
        }
    }
}

TEST(Playback, ResetScreenForgetsOpenWindows) {
    TempDir dir;
    Lesson lesson(WindowsCourse(dir, "WINOPEN 0 0 10 400 50 300\r\nWINOPEN 0 0 10 400 50 300\r\n"));
    lesson.Start(1, 1, 1, 3);
    lesson.view.Take();
    // The two windows opened by the screen are discarded in order of their numbers, after which
    // numbering begins at 1 again.
    lesson.playback.ResetScreen();
    EXPECT_THAT(lesson.view.Take(), ElementsAre("Discard 1", "Discard 2"));
    EXPECT_EQ(lesson.playback.NextFreeWindow(), 1);
}

TEST(Playback, ChoosingAScreenNumberAsksUntilItIsBetweenOneAndThirty) {
    Lesson lesson;
    // The first input is out of range and is refused; the second is accepted because the number at
    // its start is read and the words after it are ignored.
    lesson.dialogs.Inputs = {std::string("31"), std::string("2 please")};
    lesson.playback.Model().Data.Unit = 1;
    ASSERT_EQ(lesson.playback.Model().Data.Screen, -1);
    // A screen of -1 makes playback ask for the number before it starts.
    lesson.Start(1, 1, -1, 5);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 2);
    // The first prompt, the complaint about 31 and the second prompt are all kept in the dialogs'
    // list, so there are at least three.
    ASSERT_GE(lesson.dialogs.Messages.size(), 3u);
    EXPECT_EQ(lesson.dialogs.Messages[0].Caption, "Choose a Screen Number");
    EXPECT_EQ(lesson.dialogs.Messages[1].Text, "The number you entered is not between 1 and 30.");
    EXPECT_EQ(lesson.dialogs.Messages[1].Caption, "Invalid Screen Number");
    // With no input scripted the question counts as cancelled, and the start is given up.
    Lesson cancelled;
    EXPECT_FALSE(cancelled.Start(1, 1, -1, 5));
}

TEST(LessonKey, KeysStandForTheirButtons) {
    struct Case {
        int key;
        int shift;
        // The command, the button that shows the press if there is one, and whether the key works
        // while that button ignores clicks, which is so for Enter and Ctrl+Shift+C.
        KeyBinding binding;
    };
    // An empty binding means the key does nothing. Shift makes no difference to Alt+H or Alt+N,
    // but it takes Enter's meaning away, and adding Ctrl turns Alt+N from the Navigate button into
    // the next screen.
    const std::vector<Case> cases = {
        {keys::Enter, 0, {LessonCommand::Continue, LessonButton::Continue, true}},
        {keys::Enter, kShiftBit, {}},
        {'C', kAltBit, {LessonCommand::Continue, LessonButton::Continue, false}},
        {'C', kCtrlBit | kShiftBit, {LessonCommand::Continue, std::nullopt, true}},
        {'C', 0, {}},
        {'C', kCtrlBit, {}},
        {'X', kAltBit, {LessonCommand::Exit, LessonButton::Exit, false}},
        {'H', kAltBit | kShiftBit, {LessonCommand::Help, LessonButton::Help, false}},
        {'R', kAltBit, {LessonCommand::Review, LessonButton::Review, false}},
        {'F', kAltBit, {LessonCommand::Footnote, LessonButton::Footnote, false}},
        {'N', kAltBit, {LessonCommand::Navigate, LessonButton::Navigate, false}},
        {'N', kAltBit | kShiftBit, {LessonCommand::Navigate, LessonButton::Navigate, false}},
        {'N', kAltBit | kCtrlBit, {LessonCommand::NextScreen, std::nullopt, false}},
        {'P', kAltBit | kCtrlBit, {LessonCommand::PreviousScreen, std::nullopt, false}},
        {'P', kAltBit, {}},
        {'H', 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LessonKey(c.key, c.shift), c.binding) << c.key << " with " << c.shift;
    }
}

TEST(LessonCommands, KeysPressTheirButtonsAndRunOnRelease) {
    Lesson lesson;
    lesson.Start(1, 1, 1, 5);
    lesson.commands.KeyDown('C', kAltBit);
    EXPECT_EQ(lesson.playback.Button(LessonButton::Continue).Look, ButtonLook::Pressed);
    // The press alone changes only the button's look; the main event moves on after the release
    // below.
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 1);
    lesson.commands.KeyUp('C', kAltBit);
    EXPECT_EQ(lesson.playback.Button(LessonButton::Continue).Look, ButtonLook::Normal);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 2);
    // Enter and Ctrl+Shift+C continue even while the Continue button ignores clicks.
    lesson.playback.SetButtonAccepts(LessonButton::Continue, false);
    lesson.commands.KeyDown('C', kCtrlBit | kShiftBit);
    lesson.commands.KeyUp('C', kCtrlBit | kShiftBit);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 3);
    // Switched off again, so that the Enter check does not depend on what the command before it
    // did to the button.
    lesson.playback.SetButtonAccepts(LessonButton::Continue, false);
    lesson.commands.KeyDown(keys::Enter, 0);
    lesson.commands.KeyUp(keys::Enter, 0);
    // Main event 3 was the last with anything in it, so this Continue plays the empty fourth and
    // goes on to screen 2.
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 2);
    // A disabled button's key does nothing.
    lesson.playback.DisableButton(LessonButton::Help);
    lesson.view.Take();
    lesson.commands.KeyDown('H', kAltBit);
    lesson.commands.KeyUp('H', kAltBit);
    EXPECT_TRUE(lesson.view.Calls.empty());
    EXPECT_EQ(lesson.playback.Button(LessonButton::Help).Look, ButtonLook::Disabled);
}

TEST(LessonCommands, EndOfScreenNoticeIsOffUnlessAskedFor) {
    for (const bool notice : {false, true}) {
        Lesson lesson;
        // The fixture's own commands have the default options, so a second set is put over the
        // same playback to turn the notice on or off.
        LessonCommands commands(lesson.playback, lesson.view.Views(), lesson.dialogs, "Playback",
                                CommandOptions{notice});
        lesson.Start(1, 1, 1, 5);
        lesson.dialogs.Messages.clear();
        // Two presses reach main event 3, the last before the empty one. The notice is expected
        // here already, while screen 1 is still on display.
        commands.Run(LessonCommand::Continue);
        commands.Run(LessonCommand::Continue);
        // The list may be empty when the notice is off, so that is tested before the last message
        // is read.
        const bool shown = !lesson.dialogs.Messages.empty() &&
                           lesson.dialogs.Messages.back().Text == "This is the end of screen 1" &&
                           lesson.dialogs.Messages.back().Caption == "End Of Screen";
        EXPECT_EQ(shown, notice);
    }
}

TEST(ScrolledValue, TheScrollingKeysStayWithinTheBar) {
    struct Case {
        int key;
        int value;
        // No value means that the key does not scroll, as with Enter, which is different from a
        // scroll that ends where it began.
        std::optional<int> scrolled;
    };
    // A bar of 0 to 20, a page of 11 lines.
    for (const Case& c :
         {Case{keys::Up, 0, 0}, Case{keys::Up, 5, 4}, Case{keys::Down, 20, 20},
          Case{keys::Down, 5, 6}, Case{keys::PageUp, 5, 0}, Case{keys::PageDown, 5, 16},
          Case{keys::PageDown, 12, 20}, Case{keys::Home, 7, 0}, Case{keys::End, 7, 20},
          Case{keys::Enter, 7, std::nullopt}}) {
        // The arguments after the value are the bar's lowest and highest values and the page. Page
        // Down from 5 gives 5 + 11 = 16; from 12 it would give 23 and is held at 20. Page Up from
        // 5 would give -6 and is held at 0.
        EXPECT_EQ(ScrolledValue(c.key, c.value, 0, 20, 11), c.scrolled) << c.key << " " << c.value;
    }
    // A body shorter than the viewer has nowhere to go.
    EXPECT_EQ(ScrolledValue(keys::PageDown, 0, 0, 0, 11), 0);
}

}  // namespace
}  // namespace tessaline
