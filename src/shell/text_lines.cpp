#include "shell/text_lines.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/encoding.h"

namespace tessaline {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::string WithCrLfLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

FileText ReadFileBytes(const std::filesystem::path& path) {
    FileText result;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        result.Error = "Path/File access error: ";
        return result;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.Error = errno == ENOENT ? std::string("File not found: ")
                                       : std::string(std::strerror(errno ? errno : EIO)) + ": ";
        return result;
    }
    result.Text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.Text.clear();
        result.Error = "Device I/O error: ";
        return result;
    }
    result.Ok = true;
    return result;
}

FileText ReadCourseText(const std::filesystem::path& path) {
    FileText result = ReadFileBytes(path);
    if (result.Ok) {
        result.Text = DecodeCourseText(result.Text);
    }
    return result;
}

}  // namespace tessaline
