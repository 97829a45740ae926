#pragma once

#include <string>

#include "shell/dialogs.h"

namespace tessaline {

// What a course-file reader reports instead of showing a dialog itself: the message the
// learner or author sees, its caption, and whether the program must end (course data the
// learner cannot repair). Line is the file line the problem was found on (0 when none
// applies), for the course checker.
struct LoadError {
    std::string Message;
    std::string Caption;
    bool Fatal = false;
    std::string File;  // the file the problem is in, as the core holds text; may be empty
    int Line = 0;
};

// The one place that turns a reader's error into a dialog: a message box, or a fatal error
// that ends the program.
void Report(Dialogs& dialogs, const LoadError& error);

}  // namespace tessaline
