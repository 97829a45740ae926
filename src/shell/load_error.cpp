#include "shell/load_error.h"

#include "shell/course_directory.h"

namespace tessaline {

LoadError ReadFailure(const FileText& file, const std::filesystem::path& path,
                      const std::string& caption) {
    const std::string path_text = PathText(path);
    return LoadError{file.Error + path_text, caption, false, path_text, 0};
}

void Report(Dialogs& dialogs, const LoadError& error) {
    if (error.Fatal && error.Caption == kFatalCaption) {
        FatalError(dialogs, error.Message);
    }
    if (error.Fatal) {
        // A fatal error with a caption of its own is that message, then the end.
        dialogs.ShowMessage(error.Message, error.Caption, MessageIcon::Critical);
        dialogs.EndProgram(1);
    }
    ShowMessage(dialogs, error.Message, error.Caption);
}

}  // namespace tessaline
