#pragma once

#include "shell/dialogs.h"

namespace tessaline {

// The program's message boxes: the caption as the box's title, the icon, one OK button.
class QtDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool AskOkCancel(const std::string& text, const std::string& caption) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& offered) override;
    // Flushes what the program has printed and ends the process with the status, closing
    // no window.
    [[noreturn]] void EndProgram(int status) override;
};

}  // namespace tessaline
