/*
 * Runs the course-creating tool in process against temporary directories and checks what it leaves
 * on disk. Init captures the status and both output streams, and the other helpers read the result
 * back through the file system, the settings reader, the course checker and the walker. The first
 * two tests create courses and require each to be usable, with the requested stub and name in
 * place. The last gives targets and values that must be refused, and checks that the disk is as it
 * was before.
 */
#include "init_course.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "collecting_dialogs.h"
#include "course_check.h"
#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "shell/course_directory.h"
#include "shell/text_style.h"
#include "temp_dir.h"
#include "walk.h"

namespace tessaline::check {
namespace {

using tessaline::testing::TempDir;

struct Output {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Callers brace-initialise the request in the order course, stub, name. Members left out keep
// their defaults, which the first test expects to give kInitialStub and kInitialCourseName.
Output Init(const InitRequest& request) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunInit(request, out, err);
    return {status, out.str(), err.str()};
}

// Lists one level only, without descending. The set makes comparisons independent of
// directory_iterator's unspecified order.
std::set<std::string> Names(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Binary mode and stream-buffer iterators keep every byte, including whitespace and line endings.
// A file that cannot be opened gives an empty string, just as an empty file does.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Settings ReadCourseSettings(const std::filesystem::path& course) {
    CollectingDialogs dialogs;
    TextStyle defaults;
    // The styles are filled in first because ReadSettings takes them as its defaults.
    InitialiseStyles(defaults);
    return ReadSettings(CourseDirectory(course, dialogs), defaults);
}

// The new course checks clean, and unit 1 walks from its aims to its summary.
void ExpectPlayable(const std::filesystem::path& course) {
    std::ostringstream check_out;
    std::ostringstream check_err;
    EXPECT_EQ(RunCheck(course, check_out, check_err), kCleanStatus) << check_out.str();
    EXPECT_EQ(check_out.str(), "No problems found in " + course.string() + ".\n");

    WalkRequest walk;
    walk.Course = course;
    walk.From = 0;
    std::ostringstream walk_out;
    std::ostringstream walk_err;
    EXPECT_EQ(RunWalk(walk, walk_out, walk_err), kCleanStatus) << walk_err.str();
    const std::string steps = walk_out.str();
    EXPECT_NE(steps.find("{\"step\":\"aims\",\"Unit\":1}"), std::string::npos) << steps;
    // The comma after each number is part of the match, so "Screen":1, is not satisfied by
    // "Screen":10. These searches test presence, not order.
    for (const char* screen : {"\"Screen\":1,", "\"Screen\":2,", "\"Screen\":3,"}) {
        EXPECT_NE(steps.find("{\"step\":\"screen\",\"Unit\":1," + std::string(screen)),
                  std::string::npos)
            << screen;
    }
    // The summary has to be the very last line, newline included, so a walk that goes on past it
    // fails.
    EXPECT_TRUE(steps.ends_with("{\"step\":\"summary\",\"Unit\":1}\n")) << steps;
}

TEST(InitCourseTest, NewAndEmptyDirectoriesGetACourseThatChecksCleanAndPlays) {
    const TempDir temp;
    // Neither "new" nor "course" exists yet, so init has to create both levels.
    const std::filesystem::path made = temp.Path() / "new" / "course";
    const std::filesystem::path empty = temp.Path() / "empty";
    std::filesystem::create_directory(empty);
    for (const std::filesystem::path& course : {made, empty}) {
        SCOPED_TRACE(course.string());
        const Output run = Init({course});
        // Fatal, because the rest of the loop body reads files that a failed init would not have
        // supplied.
        ASSERT_EQ(run.Status, kCleanStatus) << run.Err;
        EXPECT_NE(run.Out.find("tessaline-check --course " + course.string()), std::string::npos)
            << run.Out;
        const Settings settings = ReadCourseSettings(course);
        EXPECT_EQ(settings.FileStub, kInitialStub);
        EXPECT_EQ(settings.CourseName, kInitialCourseName);
        ExpectPlayable(course);

        // The demo learner logs on with the course's own record key, without a password.
        CollectingDialogs dialogs;
        const CourseDirectory directory(course, dialogs);
        const LearnerRecords records(directory, settings.RecordKey);
        LearnerRecord learner;
        ASSERT_TRUE(records.LoadLearner(kDemoLearner, learner).Ok);
        EXPECT_EQ(learner.StudentNumber, kDemoLearner);
        EXPECT_TRUE(learner.Password.empty());
        // The record was loaded above with this key, so the course's own key works and also
        // differs from the default.
        EXPECT_NE(settings.RecordKey, kDefaultRecordKey);
    }
}

TEST(InitCourseTest, TheStubNamesTheFilesAndTheNameIsTheCourses) {
    const TempDir temp;
    const std::filesystem::path birds = temp.Path() / "birds";
    // C3 9C is the UTF-8 form of U+00DC. The settings return it as the single byte DC, so the
    // expected string below is one byte shorter than the one passed in.
    const Output run = Init({birds, "ab", "Birds of \xC3\x9Ctopia"});
    ASSERT_EQ(run.Status, kCleanStatus) << run.Err;
    const Settings settings = ReadCourseSettings(birds);
    EXPECT_EQ(settings.FileStub, "ab");
    EXPECT_EQ(settings.CourseName, "Birds of \xDCtopia");  // as the core holds it
    const std::set<std::string> names = Names(birds);
    for (const char* file : {"ab01.ctl", "ab01.txt", "ab01ft.txt", "ab01ques.txt", "ab_aim.txt",
                             "ab_sum.txt", "abhelp.txt", "ab_icon.ico", "ab0101.gif"}) {
        EXPECT_TRUE(names.contains(file)) << file;
    }
    EXPECT_FALSE(names.contains("my01.ctl"));
    ExpectPlayable(birds);

    // The pictures that show the course's name show this one.
    const std::filesystem::path other = temp.Path() / "other";
    // Same stub, different name: a difference in a picture's bytes is then down to the name.
    // cmd11.dib is the counter-check, being identical in both courses.
    ASSERT_EQ(Init({other, "ab", "Another Course"}).Status, kCleanStatus);
    for (const char* picture : {"Loadup.dib", "copyrite.dib", "newmap.dib", "backdrop.bmp"}) {
        EXPECT_NE(Bytes(birds / picture), Bytes(other / picture)) << picture;
    }
    EXPECT_EQ(Bytes(birds / "cmd11.dib"), Bytes(other / "cmd11.dib"));

    // A name that holds what the templates' placeholders look like is written as it is.
    const std::filesystem::path marked = temp.Path() / "marked";
    // Text inside the name must survive template filling, so {key} must not turn into the record
    // key, nor {name} into the name again.
    ASSERT_EQ(Init({marked, "ab", "XX marks {name} and {key}"}).Status, kCleanStatus);
    EXPECT_EQ(ReadCourseSettings(marked).CourseName, "XX marks {name} and {key}");
    ExpectPlayable(marked);
}

TEST(InitCourseTest, WhatItCannotWriteIsRefusedWithNothingWritten) {
    const TempDir temp;
    const std::filesystem::path full = temp.Path() / "full";
    std::filesystem::create_directory(full);
    temp.Write("full/notes.txt", "mine\n");
    const Output refused = Init({full});
    EXPECT_EQ(refused.Status, kUnreadableStatus);
    EXPECT_EQ(refused.Err, "tessaline-check: " + full.string() +
                               " is not empty: init writes a new course only into a new or "
                               "empty directory, and wrote nothing.\n");
    EXPECT_TRUE(refused.Out.empty());
    // Comparing the whole set catches an added file as well as a missing one.
    EXPECT_EQ(Names(full), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(Bytes(full / "notes.txt"), "mine\n");

    // Here the target is an existing regular file rather than a directory, and its content must
    // survive.
    const std::filesystem::path file = temp.Write("a-file", "x");
    EXPECT_EQ(Init({file}).Status, kUnreadableStatus);
    EXPECT_EQ(Bytes(file), "x");

    struct Case {
        const char* Stub;
        const char* Name;
        const char* Says;
    };
    // The stubs are empty, contain a slash, or run to nine characters. The names are empty, start
    // with a space, or hold a line break; the last two are well-formed UTF-8 for the euro and
    // infinity signs, and a lone FF, which is never valid UTF-8.
    for (const Case& bad :
         {Case{"", "Course", "--stub"}, Case{"a/b", "Course", "--stub"},
          Case{"abcdefghi", "Course", "--stub"}, Case{"ab", "", "--name"},
          Case{"ab", " Padded", "--name"}, Case{"ab", "Two\nlines", "--name"},
          Case{"ab", "\xE2\x82\xAC\xE2\x88\x9E", "--name"}, Case{"ab", "\xFF", "--name"}}) {
        SCOPED_TRACE(bad.Stub + std::string(" / ") + bad.Name);
        // Every case reuses this path, which must still not exist after each refusal.
        const std::filesystem::path course = temp.Path() / "refused";
        const Output run = Init({course, bad.Stub, bad.Name});
        EXPECT_EQ(run.Status, kUnreadableStatus);
        // The message must open with the option at fault, which shows that the intended check
        // refused the request.
        EXPECT_TRUE(run.Err.starts_with(std::string("tessaline-check: ") + bad.Says)) << run.Err;
        EXPECT_FALSE(std::filesystem::exists(course));
    }
}

}  // namespace
}  // namespace tessaline::check
