#pragma once

#include <optional>
#include <string>

#include "course_data/learner_record.h"
#include "shell/dialogs.h"
#include "way_in/logon.h"

namespace tessaline::check {

// The logon window's OK with the number, then the name or the password it asks for; one
// password attempt. A refusal says what the front screen says.
bool LogOn(const LearnerRecords& records, Dialogs& dialogs, const std::string& number,
           const std::optional<std::string>& password, Learner& learner);

}  // namespace tessaline::check
