#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace tessaline::testing {

// The folders of the tests' temporary files in the system's temporary folder start so, then
// the number of the process that made them (a test script's too), and hold a file naming
// what made them.
inline constexpr std::string_view kTestFolderPrefix = "tessaline-tests-";
inline constexpr const char* kTestFolderOwnerFile = "owner";

// The one folder of this process's temporary directories. It goes when the process exits;
// a process that was killed cannot remove its own, so each test process removes, as it makes
// its own, the folders of test processes that no longer run.
class ProcessTempFolder {
  public:
    ProcessTempFolder() : owner_(::getpid()) {
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        RemoveFoldersOfEndedProcesses(temporary);
        path_ = temporary / (std::string(kTestFolderPrefix) + std::to_string(owner_));
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);  // a folder of an earlier process of this number
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / kTestFolderOwnerFile)
            << std::filesystem::read_symlink("/proc/self/exe", ec).string() << "\n";
    }
    ~ProcessTempFolder() {
        // A child the test forked shares the folder, and leaves it to its parent.
        if (::getpid() == owner_) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // This process's folder, made on first use.
    static const ProcessTempFolder& Get() {
        static const ProcessTempFolder folder;
        return folder;
    }

    // Removes the test folders in `temporary` whose process no longer runs.
    static void RemoveFoldersOfEndedProcesses(const std::filesystem::path& temporary) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(temporary, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.starts_with(kTestFolderPrefix)) {
                continue;
            }
            const char* digits = name.data() + kTestFolderPrefix.size();
            pid_t process = 0;
            const auto [after, error] = std::from_chars(digits, name.data() + name.size(), process);
            if (error == std::errc() && after != digits && process > 0 && !Runs(process)) {
                std::error_code remove_ec;
                std::filesystem::remove_all(it->path(), remove_ec);
            }
        }
    }

  private:
    // A process that has ended but not been waited for yet still has its number; it runs no
    // more all the same.
    static bool Runs(pid_t process) {
        if (::kill(process, 0) != 0 && errno == ESRCH) {
            return false;
        }
        std::ifstream status("/proc/" + std::to_string(process) + "/stat");
        std::string line;
        std::getline(status, line);
        const std::size_t name_end = line.rfind(')');
        return name_end == std::string::npos || name_end + 2 >= line.size() ||
               line[name_end + 2] != 'Z';
    }

    pid_t owner_;
    std::filesystem::path path_;
};

// A fresh directory for one test, removed when the test ends, and with its process's folder
// whatever ends the process.
class TempDir {
  public:
    TempDir() {
        std::random_device seed;
        path_ = ProcessTempFolder::Get().Path() /
                ("test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes the bytes as they stand (no line-end conversion) and returns the file's path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
        const auto file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Copies a fixture directory of tests/data into this directory.
    void CopyFixture(const std::filesystem::path& fixture) const {
        std::filesystem::copy(fixture, path_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace tessaline::testing
