#include "shell/load_error.h"

namespace tessaline {

void Report(Dialogs& dialogs, const LoadError& error) {
    if (error.Fatal) {
        FatalError(dialogs, error.Message);
    }
    ShowMessage(dialogs, error.Message, error.Caption);
}

}  // namespace tessaline
