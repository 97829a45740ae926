#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/course_directory.h"
#include "shell/load_error.h"

namespace tessaline {

inline constexpr int kMaxFeedback = 10;
inline constexpr const char* kTaskNotFoundCaption = "Task not found";
inline constexpr const char* kFeedbackNotFoundCaption = "Feedback not found";
inline constexpr const char* kSecondFeedbackNotFoundCaption = "Second feedback not found";

// A task of a unit's task file: the text the task box shows and the feedback texts a
// wrong action shows, their markup kept and their lines joined.
struct SimTask {
    std::string Text;
    std::array<std::string, kMaxFeedback> Feedback;
    int FeedbackCount = 0;

    // Feedback k (from 1); empty past the last and outside 1 to 10.
    const std::string& FeedbackText(int k) const;

    bool operator==(const SimTask&) const = default;
};

// The task `name` of a task file's decoded text. Its section begins at the first line that
// holds "#task " and the name, in its case, anywhere in the line; the text runs to a line
// that begins with "|" or "#", and each "|" line starts a feedback text that runs to the next
// such line, ten at most; a "#" line ends the section. The lines of a text follow each other
// without a blank, an empty line making a paragraph break (two line breaks). A section
// without its text's end, without feedback or with only one feedback ends the program: the
// errors are fatal, each with its own caption, the file and the line it was found on.
LoadResult<SimTask> ParseTask(std::string_view file_text, std::string_view name,
                              const std::string& path_text = {});

// The task `name` of the unit's task file (stub + two-digit unit + "task.txt"). A missing
// file ends the program after its missing-file message.
LoadResult<SimTask> LoadTask(const CourseDirectory& course, std::string_view stub, int unit,
                             std::string_view name);

}  // namespace tessaline
