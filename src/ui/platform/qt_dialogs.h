#pragma once

#include <QWidget>
#include <functional>

#include "shell/dialogs.h"

namespace tessaline {

// The program's message boxes: the caption as the box's title, the icon, one OK button. Each
// box belongs to the window the learner is in (a modal window in front, else the window its
// owner names), so the window manager keeps it over that window, centred on it.
class QtDialogs : public Dialogs {
  public:
    // The window in front of the learner when no modal window is; nullptr when there is none.
    using WindowInFront = std::function<QWidget*()>;

    void SetWindowInFront(WindowInFront window_in_front);

    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool AskOkCancel(const std::string& text, const std::string& caption) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& offered) override;
    // Flushes what the program has printed and ends the process with the status, closing
    // no window.
    [[noreturn]] void EndProgram(int status) override;

  private:
    QWidget* Owner() const;

    WindowInFront window_in_front_;
};

}  // namespace tessaline
