#pragma once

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

// Records every message instead of showing it.
class ScriptedDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        Messages.push_back({text, caption, icon});
    }
    [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

    std::vector<ShownMessage> Messages;
};

}  // namespace tessaline::testing
