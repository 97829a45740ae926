/*
 * Drives the lesson's keyboard commands with key-down, key-up and focus-loss events and checks
 * which main event and screen the playback reaches. A command runs on a key's release, but only if
 * the matching key-down was seen in this window, and it is chosen by the shift state held at that
 * key-down. ForgetKeys drops the remembered key-down, which is what must happen when another
 * window or a note takes the keyboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/lesson_commands.h"
#include "lesson/playback.h"
#include "question_test_support.h"
#include "recording_view.h"
#include "scripted_dialogs.h"

namespace tessaline {
namespace {

using testing::RecordingView;
using testing::ScriptedDialogs;

// Screen 1 of the playback course's unit 1 has three main events, the third a note.
struct KeyLesson {
    KeyLesson()
        : course(TESSALINE_TEST_DATA "/playback", dialogs),
          engine(StartLessonEngine(course, 1 << 24)),
          simulation(course, engine.Settings, view),
          playback(course, engine, view.Views(), question_font, observer, simulation),
          commands(playback, view.Views(), dialogs, "Keys") {
        TopicFirstScreenRow row{};
        // The row is indexed by topic number: topic 1 starts at screen 1 and topic 2 at screen 3.
        row[1] = 1;
        row[2] = 3;
        EXPECT_TRUE(playback.StartUnit(1, 1, 1, 5, row));
    }

    // Members are built in the order declared here, and later ones are handed earlier ones: the
    // course needs the dialogs, the engine the course, the simulation the engine's settings and
    // the view, and the commands the playback. Moving a member up can pass on an object that is
    // not yet constructed.
    ScriptedDialogs dialogs;
    CourseDirectory course;
    LessonEngine engine;
    RecordingView view;
    testing::FixedWidthMeasure question_font;
    PlaybackObserver observer;
    SimulationSession simulation;
    Playback playback;
    LessonCommands commands;
};

enum class KeyStep { Down, Up, Lost };

struct KeyEvent {
    KeyStep Step;
    int Key = 0;
    int Shift = 0;
};

TEST(LessonKeys, AReleaseActsOnlyWithItsKeyDownAndTheShiftStateItWentDownWith) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> events;
        int main_event;  // after the events; the lesson starts at 1
        bool exit_asked;
    };
    const KeyEvent lost{KeyStep::Lost};
    // Enter and Alt+C both continue, from main event 1 to 2; Alt+X asks to exit and leaves the
    // main event at 1. In the repeat case the second key-down of C arrives without Alt and must
    // not replace the state remembered from the first. In the last case the first release uses up
    // the key-down, so the second does nothing and the result is 2, not 3.
    const std::vector<Case> cases = {
        {"Enter down and up", {{KeyStep::Down, keys::Enter}, {KeyStep::Up, keys::Enter}}, 2, false},
        {"Enter up whose down went to another window", {{KeyStep::Up, keys::Enter}}, 1, false},
        {"Enter down, then another window in front",
         {{KeyStep::Down, keys::Enter}, lost, {KeyStep::Up, keys::Enter}},
         1,
         false},
        {"Alt let go before C", {{KeyStep::Down, 'C', kAltBit}, {KeyStep::Up, 'C', 0}}, 2, false},
        {"Alt let go before X", {{KeyStep::Down, 'X', kAltBit}, {KeyStep::Up, 'X', 0}}, 1, true},
        {"Alt let go while C repeats",
         {{KeyStep::Down, 'C', kAltBit}, {KeyStep::Down, 'C', 0}, {KeyStep::Up, 'C', 0}},
         2,
         false},
        {"C down alone, Alt held by its release",
         {{KeyStep::Down, 'C', 0}, {KeyStep::Up, 'C', kAltBit}},
         1,
         false},
        {"Alt+X down, then another window in front",
         {{KeyStep::Down, 'X', kAltBit}, lost, {KeyStep::Up, 'X', kAltBit}},
         1,
         false},
        {"Enter up twice after one down",
         {{KeyStep::Down, keys::Enter}, {KeyStep::Up, keys::Enter}, {KeyStep::Up, keys::Enter}},
         2,
         false},
    };
    for (const Case& c : cases) {
        // A fresh lesson for each case, so that neither a remembered key nor the position carries
        // over.
        KeyLesson lesson;
        for (const KeyEvent& event : c.events) {
            if (event.Step == KeyStep::Down) {
                lesson.commands.KeyDown(event.Key, event.Shift);
            } else if (event.Step == KeyStep::Up) {
                lesson.commands.KeyUp(event.Key, event.Shift);
            } else {
                lesson.commands.ForgetKeys();
            }
        }
        EXPECT_EQ(lesson.playback.CurrentMainEvent(), c.main_event) << c.name;
        // The scripted dialogs hold a message only if the exit question was put.
        EXPECT_EQ(!lesson.dialogs.Messages.empty(), c.exit_asked) << c.name;
        // Whatever happened, no button is left drawn pressed.
        for (LessonButton button : {LessonButton::Exit, LessonButton::Continue}) {
            EXPECT_EQ(lesson.playback.Button(button).Look, ButtonLook::Normal) << c.name;
        }
    }
}

TEST(LessonKeys, TheEnterThatClosesANoteOpenedByEntersReleaseLeavesTheLessonThere) {
    KeyLesson lesson;
    lesson.commands.Run(LessonCommand::Continue);
    ASSERT_EQ(lesson.playback.CurrentMainEvent(), 2);
    // The note opens while Continue runs on Enter's release; the next Enter goes down in
    // the note, which takes the keyboard and closes, and comes up in the lesson window.
    int notes = 0;
    // Runs while the note waits, that is, inside the KeyUp below, and stands in for the lesson
    // window losing the keyboard.
    lesson.view.OnWait = [&] {
        ++notes;
        lesson.commands.ForgetKeys();
    };
    lesson.commands.KeyDown(keys::Enter, 0);
    lesson.commands.KeyUp(keys::Enter, 0);
    ASSERT_EQ(notes, 1);
    ASSERT_EQ(lesson.playback.CurrentMainEvent(), 3);
    // This is the release of the Enter that closed the note. Its key-down was not seen here, so
    // the lesson has to stay at main event 3.
    lesson.commands.KeyUp(keys::Enter, 0);
    EXPECT_EQ(lesson.playback.CurrentMainEvent(), 3);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 1);
    // The next Enter pressed in the lesson window moves on.
    lesson.commands.KeyDown(keys::Enter, 0);
    // Main event 3 is the screen's last, so continuing from it goes to screen 2.
    lesson.commands.KeyUp(keys::Enter, 0);
    EXPECT_EQ(lesson.playback.Model().Data.Screen, 2);
}

}  // namespace
}  // namespace tessaline
