#pragma once

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "lesson/lesson_engine.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "ui/platform/font_mapper.h"
#include "ui/windows/front_window.h"

namespace tessaline {

// The player: the state of one run (the course, the records, the lesson engine) and the
// windows that show it. Windows get the state they need by reference.
class Player {
  public:
    Player(const std::filesystem::path& course, const std::filesystem::path& records,
           const CommandLine& options, Dialogs& dialogs);

    // Loads the front screen; the program then runs on the learner's input.
    void Start();

    const CommandLine& Options() const { return options_; }
    const CourseDirectory& Course() const { return course_; }
    const CourseDirectory& Records() const { return records_; }
    LessonEngine& Engine() { return engine_; }
    FrontWindow& Front() { return *front_; }

  private:
    CommandLine options_;
    CourseDirectory course_;
    CourseDirectory records_;
    FontMapper fonts_;
    LessonEngine engine_;
    std::unique_ptr<FrontWindow> front_;
};

}  // namespace tessaline
