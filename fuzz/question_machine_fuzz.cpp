#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "questions/question_file.h"
#include "questions/question_machine.h"
#include "shell/encoding.h"

namespace {

// Every character is 7 pixels wide.
class FixedWidthMeasure : public tessaline::TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * 7;
    }
};

class NoView : public tessaline::QuestionView {
  public:
    void Show(const tessaline::QuestionDisplay&) override {}
};

// Answers Exit Test as the actions say.
class AnsweringDialogs : public tessaline::Dialogs {
  public:
    void ShowMessage(const std::string&, const std::string&, tessaline::MessageIcon) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return Ok; }
    [[noreturn]] void EndProgram(int) override { std::abort(); }
    bool Ok = false;
};

constexpr std::string_view kNames[] = {"q1", "q1t"};

// One byte, one input: the low four bits choose what, the high four bits which.
void Act(tessaline::QuestionMachine& machine, AnsweringDialogs& dialogs, std::uint8_t byte) {
    const int which = byte >> 4;
    switch (byte & 15) {
        case 0:
            machine.ClickOptionBox(which);
            break;
        case 1:
            machine.ClickOptionButton(which);
            break;
        case 2:
            machine.ClickTickBox(which);
            break;
        case 3:
            machine.PressButton(which % 5);
            break;
        case 4:
            machine.PressFeedbackOk();
            break;
        case 5:
            machine.PressKey(static_cast<tessaline::QuestionKey>(which % 4));
            break;
        case 6:
            machine.TypeCharacter(static_cast<unsigned char>('a' + which));
            break;
        case 7:
            machine.TypeCharacter(tessaline::kBackspace);
            break;
        case 8:
            machine.TypeCharacter(tessaline::kEnter);
            break;
        case 9:
            machine.TypeCharacter(byte);
            break;
        case 10:
            dialogs.Ok = which % 2 == 1;
            break;
        default:
            machine.PressButton(0);
            break;
    }
}

// Whether a test question gives OK anything to judge: an option to choose or room to type.
bool Answerable(const tessaline::QuestionRecord& question) {
    const tessaline::QuestionType type = tessaline::QuestionTypeOf(question);
    if (type == tessaline::QuestionType::FillIn) {
        return question.BlankLength > 0;
    }
    return type == tessaline::QuestionType::Unrecognised || question.OptionCount > 0;
}

// Ends the question the way a learner would: in a lesson Cancel, in a test an answer and
// OK (Exit Test when there is nothing to answer), each followed by the feedback's OK.
void Finish(tessaline::QuestionMachine& machine, AnsweringDialogs& dialogs) {
    const tessaline::QuestionRecord& question = machine.Question();
    const bool test = question.Mode == tessaline::QuestionMode::Test;
    for (int round = 0; round < 8 && !machine.Closed(); ++round) {
        if (machine.Display().FeedbackPanel) {
            machine.PressFeedbackOk();
        } else if (!test) {
            machine.PressButton(1);
        } else if (!Answerable(question)) {
            dialogs.Ok = true;
            machine.PressButton(4);
        } else {
            if (machine.State().SelectedOption == 0) {
                machine.ClickOptionBox(1);
            }
            if (machine.State().TypedLength == 0) {
                machine.TypeCharacter('x');
            }
            machine.PressButton(0);
        }
    }
    if (!machine.Closed()) {
        std::abort();
    }
}

}  // namespace

// The first byte chooses a lesson or a test question, the next two the length of the
// question file that follows; the rest are the learner's inputs. No input sequence crashes,
// nothing changes once the question has closed, and every question can still be finished.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::size_t length = std::min<std::size_t>(size - 3, (data[1] << 8) | data[2]);
    const std::string text = tessaline::DecodeCourseText(
        std::string_view(reinterpret_cast<const char*>(data + 3), length));
    const auto loaded =
        tessaline::ParseQuestion(text, "/course/Q.TXT", kNames[data[0] % 2], FixedWidthMeasure());
    if (!loaded.Ok()) {
        return 0;
    }
    tessaline::TestTotals totals;
    NoView view;
    AnsweringDialogs dialogs;
    tessaline::QuestionMachine machine(loaded.Value.Question, totals, view, dialogs);
    for (std::size_t i = 3 + length; i < size; ++i) {
        const tessaline::QuestionDisplay before = machine.Display();
        const bool closed = machine.Closed();
        Act(machine, dialogs, data[i]);
        if (closed && !(machine.Display() == before)) {
            std::abort();
        }
    }
    Finish(machine, dialogs);
    return 0;
}
