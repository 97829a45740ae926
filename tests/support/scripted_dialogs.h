#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialogs.h"

namespace tessaline::testing {

// Thrown by ScriptedDialogs::EndProgram so that a test can see the program end without the
// test process ending.
struct ProgramEnded {
    int Status;
};

struct ShownMessage {
    std::string Text;
    std::string Caption;
    MessageIcon Icon;
};

// Records every message instead of showing it, and answers questions and input boxes from
// scripts: each question takes the next answer of Answers (Cancel when none is left), each
// input box the next of Inputs (nothing, as Cancel, when none is left). The question and
// input box are recorded in Messages too, with their caption or title.
class ScriptedDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        Messages.push_back({text, caption, icon});
    }
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        Messages.push_back({text, caption, MessageIcon::Information});
        if (Answers.empty()) {
            return false;
        }
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string&) override {
        Messages.push_back({prompt, title, MessageIcon::None});
        if (Inputs.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> input = Inputs.front();
        Inputs.pop_front();
        return input;
    }
    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

    // The texts of the messages, questions and input boxes so far, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& message : Messages) {
            texts.push_back(message.Text);
        }
        return texts;
    }

    std::vector<ShownMessage> Messages;
    std::deque<bool> Answers;
    std::deque<std::optional<std::string>> Inputs;
};

}  // namespace tessaline::testing
