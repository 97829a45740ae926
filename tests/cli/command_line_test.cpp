/*
 * Checks how the program's arguments and environment become a set of options and the two
 * directories it works with. The parsing tests feed argument lists straight to ParseCommandLine
 * and look at the options or the error text. The ResolveDirectories fixture builds a small
 * directory tree and a StartEnvironment by hand, so the order of precedence can be tested without
 * touching the real environment. Only the ProcessEnvironment test sets real variables.
 * FindDirectories is tested last of the directory functions, as it joins the resolving with the
 * check that a directory can be read.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::TempDir;

// The seed is the largest 64-bit unsigned value, 2^64 - 1, so a parser that went through a signed
// or narrower type would fail here.
TEST(ParseCommandLine, ReadsEveryOption) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"--course", "/c", "--records", "/r", "--colours", "16", "--scale", "3",
                          "--seed", "18446744073709551615"});
    ASSERT_TRUE(parsed.Ok) << parsed.Error;
    EXPECT_EQ(parsed.Options.Course, std::filesystem::path("/c"));
    EXPECT_EQ(parsed.Options.Records, std::filesystem::path("/r"));
    EXPECT_EQ(parsed.Options.Colours, 16);
    EXPECT_EQ(parsed.Options.Scale, 3);
    EXPECT_EQ(parsed.Options.Seed, 18446744073709551615u);
    EXPECT_FALSE(parsed.Options.Help);

    // No arguments at all is a valid command line: directories and seed stay unset, Colours stays
    // 0 and Scale is 1.
    const ParsedCommandLine none = ParseCommandLine({});
    ASSERT_TRUE(none.Ok);
    EXPECT_FALSE(none.Options.Course);
    EXPECT_EQ(none.Options.Colours, 0);
    EXPECT_EQ(none.Options.Scale, 1);
    EXPECT_FALSE(none.Options.Seed);

    EXPECT_TRUE(ParseCommandLine({"--help"}).Options.Help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).Options.Version);
    EXPECT_EQ(ParseCommandLine({"--colours", "256"}).Options.Colours, 256);
}

TEST(ParseCommandLine, RefusesBadValuesAndUnknownOptions) {
    // The numeric cases stand at the edges: scale 9 is one above the range, and the last seed is
    // 2^64, one more than fits. "16x" and "1.5" start with a number but must match whole, "+2"
    // shows that a sign is refused, and "--colour" that a shortened option name is. The final case
    // shows that --help does not excuse an unknown option after it.
    const std::vector<std::vector<std::string>> bad = {
        {"--colours", "8"},   {"--colours", "24"}, {"--colours", "16x"},
        {"--scale", "0"},     {"--scale", "-1"},   {"--scale", "1.5"},
        {"--scale", "+2"},    {"--scale", ""},     {"--scale", "99999999999"},
        {"--scale", "9"},     {"--scale", "46"},   {"--scale", "64"},
        {"--seed", "-3"},     {"--seed", "abc"},   {"--seed", "18446744073709551616"},
        {"--course"},         {"--course", ""},    {"--records"},
        {"--colour", "16"},   {"course"},          {"-h"},
        {"--help", "--bogus"}};
    for (const auto& arguments : bad) {
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        // Every list has at least one argument, so arguments[0] can name the failing case.
        EXPECT_FALSE(parsed.Ok) << arguments[0];
        EXPECT_FALSE(parsed.Error.empty());
    }
    EXPECT_EQ(ParseCommandLine({"--frobnicate"}).Error,
              "The following argument was not expected: --frobnicate");
    // A refused value is named in the option's own words.
    EXPECT_EQ(ParseCommandLine({"--colours", "8"}).Error, "--colours takes 16 or 256, not 8");
    EXPECT_EQ(ParseCommandLine({"--course", ""}).Error, "--course needs a directory");
    EXPECT_EQ(ParseCommandLine({"--scale", "9"}).Error,
              "--scale takes a whole number from 1 to 8, not 9");
    EXPECT_EQ(ParseCommandLine({"--scale", "8"}).Options.Scale, 8);
    EXPECT_NE(UsageText().find("--scale N"), std::string::npos);
    EXPECT_NE(UsageText().find("needs a display"), std::string::npos);
}

// Each test starts with a build tree holding src and course, and a separate bin directory with no
// course file in it. The command-line and environment choices are left unset; a test adds the ones
// it is about.
class ResolveDirectories : public ::testing::Test {
  protected:
    ResolveDirectories() {
        std::filesystem::create_directories(Build() / "src");
        std::filesystem::create_directories(Build() / "course");
        std::filesystem::create_directories(Elsewhere());
        environment_.BuildCourse = Build() / "course";
        environment_.InstalledCourse = "/usr/share/tessaline/course";
    }
    std::filesystem::path Build() const { return temp_.Path() / "build"; }
    std::filesystem::path Elsewhere() const { return temp_.Path() / "bin"; }

    TempDir temp_;
    StartEnvironment environment_;
};

// Sources are added from the weakest to the strongest, and none is taken away, so each step shows
// that the new one wins over all those before it: installed course, build tree's course,
// executable's directory, variable, option.
TEST_F(ResolveDirectories, TakesTheFirstSourceThatSays) {
    CommandLine options;
    environment_.ExecutableDirectory = Elsewhere();
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), environment_.InstalledCourse);

    // BuildCourse was set for the first check too, but only counts once the executable lies in the
    // build tree.
    environment_.ExecutableDirectory = Build() / "src";
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), Build() / "course");

    // A course beside the executable wins over the build tree's course.
    temp_.Write("build/src/xqnsetup.ini", "");
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), Build() / "src");

    environment_.CourseVariable = "/from/variable";
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), "/from/variable");

    options.Course = "/from/option";
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), "/from/option");
}

TEST_F(ResolveDirectories, ExecutableDirectoryCountsWhenItHoldsACourseFile) {
    CommandLine options;
    environment_.ExecutableDirectory = Elsewhere();
    // Some other file beside the executable does not make its directory a course; the mixed case
    // of the next name shows that course files are matched in any case.
    temp_.Write("bin/readme.txt", "");
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), environment_.InstalledCourse);
    temp_.Write("bin/MenuName.TXT", "");
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), Elsewhere());

    // A directory by the settings file's name is no settings file.
    TempDir other;
    std::filesystem::create_directories(other.Path() / "XQNSETUP.INI");
    environment_.ExecutableDirectory = other.Path();
    EXPECT_EQ(ResolveCourseDirectory(options, environment_), environment_.InstalledCourse);
}

// The fixture leaves the data home and home variables unset, for which PrivateRecordsDirectory
// gives an empty path, as the next test shows.
TEST_F(ResolveDirectories, RecordsFollowTheCourseUnlessTold) {
    CommandLine options;
    EXPECT_EQ(ResolveRecordsDirectory(options, environment_, "/course"), "/course");
    environment_.RecordsVariable = "/records/variable";
    EXPECT_EQ(ResolveRecordsDirectory(options, environment_, "/course"), "/records/variable");
    options.Records = "/records/option";
    EXPECT_EQ(ResolveRecordsDirectory(options, environment_, "/course"), "/records/option");
}

TEST_F(ResolveDirectories, PrivateRecordsAreNamedAfterTheCourse) {
    struct Case {
        std::optional<std::string> data_home;
        std::optional<std::string> home;
        std::filesystem::path course;
        std::filesystem::path records;
    };
    // The last component of the course path names the records directory. A trailing "/" or "/."
    // must not count as that component: both "/srv/Intro/" and "/srv/Intro/." give Intro. Without
    // a data home the path goes under .local/share of the home directory, and without either it is
    // empty.
    const std::vector<Case> cases = {
        {"/data", "/home/l", "/usr/share/tessaline/course", "/data/tessaline/records/course"},
        {std::nullopt, "/home/l", "/srv/Intro/", "/home/l/.local/share/tessaline/records/Intro"},
        // A relative XDG_DATA_HOME is no place for records.
        {"data", "/home/l", "/srv/Intro/.", "/home/l/.local/share/tessaline/records/Intro"},
        {std::nullopt, std::nullopt, "/srv/Intro", ""},
    };
    for (const Case& c : cases) {
        environment_.DataHomeVariable = c.data_home;
        environment_.HomeVariable = c.home;
        EXPECT_EQ(PrivateRecordsDirectory(environment_, c.course), c.records) << c.course;
    }
    // A course directory that can be written keeps its records, as existing courses have them.
    environment_.DataHomeVariable = "/data";
    CommandLine options;
    // A private directory could be named here, as the data home is set, yet the writable course
    // directory is chosen.
    EXPECT_EQ(ResolveRecordsDirectory(options, environment_, Build() / "course"),
              Build() / "course");
}

TEST(CourseDirectoryProblem, NamesADirectoryThatCannotBeRead) {
    TempDir temp;
    EXPECT_EQ(CourseDirectoryProblem(temp.Path()), "");
    const auto missing = temp.Path() / "no-such-course";
    const std::string problem = CourseDirectoryProblem(missing);
    // rfind with position 0 asks whether the text starts with the prefix; the reason after the
    // colon comes from elsewhere and is left open.
    EXPECT_EQ(problem.rfind("The course directory " + missing.string() + " cannot be read: ", 0),
              0u)
        << problem;
    // A path that exists but is a regular file is a problem as well.
    EXPECT_NE(CourseDirectoryProblem(temp.Write("file", "")), "");
    EXPECT_EQ(
        RecordsDirectoryProblem(missing).rfind("The records directory " + missing.string(), 0), 0u);
}

TEST(FindDirectories, NamesTheDirectoryThatCannotBeRead) {
    TempDir temp;
    StartEnvironment environment;
    DirectoryOptions options;
    options.Course = temp.Path();
    const Directories found = FindDirectories(options, environment);
    EXPECT_EQ(found.Course, temp.Path());
    // With no records option, the records follow the course.
    EXPECT_EQ(found.Records, temp.Path());
    EXPECT_EQ(found.Problem(), "");

    options.Records = temp.Path() / "no-records";
    EXPECT_EQ(FindDirectories(options, environment).Problem(),
              RecordsDirectoryProblem(temp.Path() / "no-records"));
    // Both directories are missing now, since the records option is still set; the course's
    // problem is the one told.
    options.Course = temp.Path() / "no-course";
    EXPECT_EQ(FindDirectories(options, environment).Problem(),
              CourseDirectoryProblem(temp.Path() / "no-course"));
}

// Screen 0 is accepted, but unit 0 is not. A screen without a unit is refused, and 32768 is one
// more than a signed 16-bit number holds.
TEST(ParseCommandLine, PreviewOptions) {
    const ParsedCommandLine preview = ParseCommandLine({"--unit", "2", "--screen", "0"});
    ASSERT_TRUE(preview.Ok) << preview.Error;
    EXPECT_EQ(preview.Options.Unit, 2);
    EXPECT_EQ(preview.Options.Screen, 0);
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--screen", "1"},
                                               {"--unit", "0"},
                                               {"--unit", "32768"},
                                               {"--unit", "1", "--screen", "x"}}) {
        EXPECT_FALSE(ParseCommandLine(bad).Ok) << bad[0] << " " << bad[1];
    }
}

TEST(ProcessEnvironment, FindsTheExecutableAndTheVariables) {
    ::setenv("TESSALINE_COURSE", "/course/from/environment", 1);
    ::setenv("TESSALINE_RECORDS", "", 1);
    // The environment is read while the variables are set; they are unset before the checks so
    // that they do not reach other tests.
    const StartEnvironment environment = ProcessEnvironment("/build/course");
    ::unsetenv("TESSALINE_COURSE");
    ::unsetenv("TESSALINE_RECORDS");
    EXPECT_EQ(environment.CourseVariable, "/course/from/environment");
    // An empty variable counts as unset.
    EXPECT_FALSE(environment.RecordsVariable);
    // This names the test program's own file, so renaming that program means changing this line.
    EXPECT_TRUE(std::filesystem::exists(environment.ExecutableDirectory / "cli_tests"));
    EXPECT_EQ(environment.BuildCourse, "/build/course");
    // The installed course is found relative to the executable; lexically_normal folds any ".."
    // steps without asking the file system.
    EXPECT_EQ(environment.InstalledCourse,
              (environment.ExecutableDirectory / TESSALINE_INSTALLED_COURSE).lexically_normal());
}

}  // namespace
}  // namespace tessaline
