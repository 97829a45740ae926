/*
 * Stands in for the lesson's windows in playback tests. One object serves as all three views, so
 * what playback asks of screen, waits and pages lands in a single list in the order it was asked.
 * Calls that would wait for the learner write their line first, then run the test's hook and
 * return. A test sets the hooks, runs playback against the view and compares the lines taken from
 * it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lesson/lesson_view.h"
#include "shell/course_directory.h"

namespace tessaline::testing {

// The lesson's three views in one, writing down what playback asks of them, one line per
// call, and waiting for nothing: notes, texts, questions and tasks end at once (after OnWait,
// which a test may use to give a command in the middle of a wait); a question ends as
// Cancel ends it, a task as Skip Task unless the learner's actions of OnTask end it first.
class RecordingView : public LessonScreen, public LessonWaits, public LessonPages {
  public:
    std::vector<std::string> Calls;
    // Stays set after it has run, so it is called at every wait. If it gives a command that itself
    // reaches a wait, it is entered again, and a hook meant to act once has to keep track of that
    // itself.
    std::function<void()> OnWait;
    // Gets the running session, so it can act as the learner before the task's wait ends.
    std::function<void(SimulationSession&)> OnTask;

    LessonViews Views() { return {*this, *this, *this}; }

    // The calls since the last Take.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // Swapping with a fresh vector hands over the lines and leaves the list empty, so the next
        // check sees only later calls.
        taken.swap(Calls);
        return taken;
    }

    // Only the file names of the pictures are written, not their folders, so expected lines hold
    // wherever the course lies.
    void PrepareScreenWindow(const ScreenWindowSetup& setup) override {
        Calls.push_back(std::string("Prepare ") +
                        (setup.Kind == ScreenKind::Conceptual ? "conceptual " : "simulation ") +
                        setup.Backdrop.filename().string() + " " +
                        setup.ButtonStrip.filename().string());
    }
    void SetCaption(const std::string& caption) override { Calls.push_back("Caption " + caption); }
    void CloseScreenWindows() override { Calls.push_back("CloseScreenWindows"); }
    // The text goes in as it stands, with its CR LF breaks, unlike the line for a grown box, where
    // they become "/".
    void ShowTextBox(const TextBoxDrawing& box) override {
        Calls.push_back("TextBox " + std::to_string(box.Box) + " " + Rect(box.Area) + " " +
                        std::to_string(box.FontSize) + "pt " + box.Text.Text);
    }
    void GrowTextBox(int root, int height, const MarkedText& text) override {
        Calls.push_back("Grow " + std::to_string(root) + " to " + std::to_string(height) + " " +
                        Visible(text.Text));
    }
    void RemoveTextBox(int box) override { Calls.push_back("Remove " + std::to_string(box)); }
    void ShowNote(const TextBoxSpec& box, const MarkedText& text) override {
        Calls.push_back("Note " + std::to_string(box.Left) + "," + std::to_string(box.Top) + " " +
                        text.Text);
        // Comes after the line is written, so whatever the hook sets off is listed after the note.
        Wait();
    }
    // The file is not opened, so a test can name a picture that does not exist; the result is
    // empty either way.
    std::optional<std::string> ShowFirstPicture(const std::filesystem::path& file, int left,
                                                int top) override {
        Calls.push_back("Picture " + file.filename().string() + " at " + std::to_string(left) +
                        "," + std::to_string(top));
        return std::nullopt;
    }
    std::optional<std::string> PastePicture(const std::filesystem::path& file, int x,
                                            int y) override {
        Calls.push_back("Paste " + file.filename().string() + " at " + std::to_string(x) + "," +
                        std::to_string(y));
        return std::nullopt;
    }
    // The colour is written as a decimal number, so an expected line needs 255 rather than 0xFF.
    void EraseArea(const PixelRect& area, RgbColour colour) override {
        Calls.push_back("Erase " + Rect(area) + " " + std::to_string(colour));
    }
    void SaveWindowArea(int window, const PixelRect& area) override {
        Calls.push_back("Save " + std::to_string(window) + " " + Rect(area));
    }
    void RestoreWindowArea(int window, int x, int y) override {
        Calls.push_back("Restore " + std::to_string(window) + " at " + std::to_string(x) + "," +
                        std::to_string(y));
    }
    void DiscardWindowArea(int window) override {
        Calls.push_back("Discard " + std::to_string(window));
    }
    // Buttons change too often to list; tests ask the playback for their states.
    void SetButton(LessonButton, bool, std::optional<ButtonLook>) override {}
    // Leaves no line, so a test cannot see pointer changes in the list.
    void SetBusyPointer(bool) override {}
    // Only the heading is written, with its line breaks unchanged; a wrong body would not show in
    // the list.
    void ShowNotesPage(NotesFile page, const UnitNotes& notes,
                       const std::string& caption) override {
        Calls.push_back(std::string(page == NotesFile::Aims ? "Aims " : "Summary ") + caption +
                        " / " + notes.Heading);
    }
    void ShowCourseMap() override { Calls.push_back("CourseMap"); }
    void ShowText(TextWindow window, const std::string& text) override {
        // Indexed by the value of the window's enumerator, so the names must keep the order of
        // TextWindow, and a new enumerator needs a name here.
        const char* names[] = {"Footnote", "Help", "Review"};
        Calls.push_back(std::string(names[static_cast<int>(window)]) + " " + Visible(text));
        Wait();
    }
    // The totals are left untouched and the outcome is the same for every question, so playback
    // only ever follows its cancelled path here.
    QuestionOutcome AskQuestion(const CallSpec& call, const QuestionRecord& question,
                                TestTotals&) override {
        Calls.push_back("Question " + call.Routine + " " + call.Argument + ": " +
                        Visible(question.Statement));
        Wait();
        return QuestionOutcome::Cancelled;
    }
    void ShowTaskBox(const TaskBoxContent& box) override {
        Calls.push_back("Task " + box.Task.Name + ": " + Visible(box.Text.Text));
    }
    void HideTaskBox() override { Calls.push_back("HideTask"); }
    void ShowFeedback(const MarkedText& text, int x, int y, int width) override {
        Calls.push_back("Feedback " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(width) + ": " + Visible(text.Text));
    }
    void WaitForTask(SimulationSession& session) override {
        Calls.push_back("WaitTask");
        // The learner's actions run before the general wait hook, so their lines follow "WaitTask"
        // and precede those of OnWait.
        if (OnTask) {
            OnTask(session);
        }
        Wait();
    }

  private:
    // Left and top, then width by height: a 200 by 50 area at 10,20 reads "10,20 200x50".
    static std::string Rect(const PixelRect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
               std::to_string(r.Width) + "x" + std::to_string(r.Height);
    }
    // Line breaks as "/", so that a call stays one line.
    static std::string Visible(std::string text) {
        // Each pass shortens the text by one character, so the loop ends. Only CR LF pairs are
        // changed: "a\r\n\r\nb" becomes "a//b", while a lone "\n" stays.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n")) {
            text.replace(at, 2, "/");
        }
        return text;
    }
    void Wait() {
        // Calling an empty std::function throws, so a test that sets no hook needs this check.
        if (OnWait) {
            OnWait();
        }
    }
};

}  // namespace tessaline::testing
