/*
 * Checks that a temporary folder lives inside a folder named after the running process and
 * vanishes with its object, and that the clean-up removes just the folders whose process has
 * ended. The second test makes real child processes to get numbers of ended ones.
 */
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace tessaline::testing {
namespace {

// A child process that has ended; the caller waits for it.
pid_t EndedChild() {
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers and static destructors it inherited
    // from the test program.
    if (child == 0) {
        ::_exit(0);
    }
    // Until it is waited for, the ended child keeps its number.
    siginfo_t ended{};
    ::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT);
    // WNOWAIT leaves the child waitable, so the caller still has to call waitpid to release its
    // number.
    return child;
}

TEST(TempDirTest, LivesInItsProcesssFolderAndGoesWithTheTest) {
    // Declared outside the block so that the path can still be checked once the TempDir is gone.
    std::filesystem::path path;
    {
        const TempDir temp;
        path = temp.Path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_EQ(path.parent_path(), ProcessTempFolder::Get().Path());
        EXPECT_EQ(path.parent_path().filename().string(),
                  std::string(kTestFolderPrefix) + std::to_string(::getpid()));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(ProcessTempFolder::Get().Path() / kTestFolderOwnerFile));
}

TEST(TempDirTest, FoldersOfEndedProcessesAreRemovedAndTheRestKept) {
    const TempDir temp;
    const std::string prefix(kTestFolderPrefix);
    const pid_t waited_child = EndedChild();
    ::waitpid(waited_child, nullptr, 0);
    const std::string ended = std::to_string(waited_child);
    const pid_t unwaited_child = EndedChild();
    const std::string unwaited = std::to_string(unwaited_child);
    const std::string running = std::to_string(::getpid());
    // Each folder gets a subfolder, so removing one has to work on folders that are not empty.
    for (const std::string& name : {prefix + ended, prefix + ended + "-script", prefix + unwaited,
                                    prefix + running, prefix + running + "-x", prefix + "abc",
                                    std::string("tessaline-test-") + ended, std::string("other")}) {
        std::filesystem::create_directories(temp.Path() / name / "inside");
    }
    ProcessTempFolder::RemoveFoldersOfEndedProcesses(temp.Path());
    ::waitpid(unwaited_child, nullptr, 0);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        left.insert(entry.path().filename().string());
    }
    // A suffix after the number does not matter: "-script" goes with its ended process and "-x"
    // stays with the running one. Names without a number, or with another prefix, are left alone
    // even if they hold an ended number.
    EXPECT_EQ(left, (std::set<std::string>{prefix + running, prefix + running + "-x",
                                           prefix + "abc", "tessaline-test-" + ended, "other"}));
}

}  // namespace
}  // namespace tessaline::testing
