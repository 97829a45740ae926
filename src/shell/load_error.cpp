#include "shell/load_error.h"

#include "shell/course_directory.h"

namespace tessaline {

LoadError ReadFailure(const FileText& file, const std::filesystem::path& path,
                      const std::string& caption) {
    const std::string path_text = PathText(path);
    return LoadError{file.Error + path_text, caption, false, path_text, 0};
}

void Report(Dialogs& dialogs, const LoadError& error) {
    if (error.Fatal) {
        FatalError(dialogs, error.Message);
    }
    ShowMessage(dialogs, error.Message, error.Caption);
}

}  // namespace tessaline
