#include "shell/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "shell/encoding.h"

namespace tessaline {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (LineReader reader(text); !reader.AtEnd();) {
        lines.emplace_back(reader.Next());
    }
    return lines;
}

std::string_view LineReader::Next() {
    if (AtEnd()) {
        return {};
    }
    std::size_t stop = next_;
    while (stop < text_.size() && text_[stop] != '\r' && text_[stop] != '\n') {
        ++stop;
    }
    const std::string_view line = text_.substr(next_, stop - next_);
    next_ = stop;
    if (next_ < text_.size()) {
        const bool cr_lf =
            text_[next_] == '\r' && next_ + 1 < text_.size() && text_[next_ + 1] == '\n';
        next_ += cr_lf ? 2 : 1;
    }
    ++line_number_;
    return line;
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

namespace {

std::string FileSizeLimitText(std::uint64_t size_limit) {
    return size_limit % kMegabyte == 0 ? std::to_string(size_limit / kMegabyte) + " MB"
                                       : std::to_string(size_limit) + " bytes";
}

// The description readers show before the path, for the errno of a failed call.
std::string SystemError(int cause) {
    return cause == ENOENT ? std::string("File not found: ")
                           : std::string(std::strerror(cause)) + ": ";
}

std::string TooLargeError(std::uint64_t size_limit) {
    return "File larger than the " + FileSizeLimitText(size_limit) +
           " limit (\"Maximum File Size\" in XQNSETUP.INI): ";
}

// Only a regular file is read: a directory, a FIFO or a device counts as a path that cannot
// be opened as a file.
std::string Unreadable(const struct stat& status, std::uint64_t size_limit) {
    if (!S_ISREG(status.st_mode)) {
        return "Path/File access error: ";
    }
    if (static_cast<std::uint64_t>(status.st_size) > size_limit) {
        return TooLargeError(size_limit);
    }
    return {};
}

}  // namespace

FileText ReadFileBytes(const std::filesystem::path& path, std::uint64_t size_limit) {
    FileText result;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        result.Error = SystemError(errno);
        return result;
    }
    if (result.Error = Unreadable(status, size_limit); !result.Error.empty()) {
        return result;
    }
    // The name may have been replaced since the stat: a FIFO put there now cannot make the
    // open wait, and the descriptor's own status decides.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.Error = SystemError(errno);
        return result;
    }
    if (::fstat(fd, &status) != 0) {
        result.Error = SystemError(errno);
    } else {
        result.Error = Unreadable(status, size_limit);
    }
    if (!result.Error.empty()) {
        ::close(fd);
        return result;
    }
    // A file that grows while it is read is still cut off one byte past the limit.
    result.Text.resize(static_cast<std::size_t>(status.st_size));
    std::size_t length = 0;
    for (;;) {
        if (length == result.Text.size()) {
            if (length > size_limit) {
                break;
            }
            result.Text.resize(std::min<std::uint64_t>(size_limit + 1, length + 65536));
        }
        const ssize_t n = ::read(fd, result.Text.data() + length, result.Text.size() - length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.Text.clear();
            result.Error = "Device I/O error: ";
            ::close(fd);
            return result;
        }
        if (n == 0) {
            break;
        }
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    result.Text.resize(length);
    if (length > size_limit) {
        result.Text.clear();
        result.Error = TooLargeError(size_limit);
        return result;
    }
    result.Ok = true;
    return result;
}

FileText ReadCourseText(const std::filesystem::path& path, std::uint64_t size_limit) {
    FileText result = ReadFileBytes(path, size_limit);
    if (result.Ok) {
        DecodeCourseTextInPlace(result.Text);
    }
    return result;
}

}  // namespace tessaline
