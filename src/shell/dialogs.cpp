#include "shell/dialogs.h"

#include <cstdlib>

#include "shell/helpers.h"

namespace tessaline {

void ShowMessage(Dialogs& dialogs, const std::string& text, const std::string& caption) {
    dialogs.ShowMessage(text, caption, MessageIcon::None);
}

std::string FatalErrorText(const std::string& detail) {
    return std::string(kFatalPrefix) + kLineBreak + detail;
}

void FatalError(Dialogs& dialogs, const std::string& detail) {
    dialogs.ShowMessage(FatalErrorText(detail), kFatalCaption, MessageIcon::Critical);
    dialogs.EndProgram(1);
    // EndProgram never returns; should an implementation break that promise, the program
    // still ends here rather than running on with broken course data.
    std::_Exit(1);
}

}  // namespace tessaline
