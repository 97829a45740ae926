#pragma once

#include <string>
#include <vector>

#include "course_data/screen_model.h"
#include "questions/question_layout.h"
#include "questions/question_record.h"
#include "shell/course_directory.h"

namespace tessaline::sample {

// What does not fit when the question window is laid out for the question as the player lays
// it out: its rectangle inside the 640 x 480 lesson window, a prompt of at most the two lines
// its panel holds, the statement and the option boxes with room between them above the
// prompt, the option buttons inside the option panel, and every feedback text and the hint
// inside the feedback area.
std::vector<std::string> QuestionLayoutProblems(const QuestionRecord& question,
                                                const QuestionFont& font);

// Every question call of the screen: it loads through the player's question reader with no
// error, no message and no fault, it names a lesson question (a lower-case "t" in the name
// would make it a test question), and its window lays out with room for what it shows.
void CheckQuestionCalls(const CourseDirectory& course, const ScreenModel& model,
                        const QuestionFont& font, const std::string& where,
                        std::vector<std::string>& problems);

// The course's tests: the test information file reads, describes the course's units with
// at least two topics each and a question in every topic, and every question it promises
// loads and fits as the screens' questions must, each a kind that scores (no fill-in), with
// single choice, multiple choice, two-step and fill-option questions among them.
void CheckTestQuestions(const CourseDirectory& course, int units, const QuestionFont& font,
                        std::vector<std::string>& problems);

}  // namespace tessaline::sample
