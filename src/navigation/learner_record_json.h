#pragma once

#include "navigation/learner_record.h"
#include "shell/json_writer.h"

namespace tessaline {

// A learner's record as the tools show it: every field by its name, the unit tables as
// arrays of 40 (unit 1 first), and the password only as whether there is one.
void WriteLearnerRecord(JsonWriter& json, const LearnerRecord& record);

}  // namespace tessaline
