/*
 * Writes a learner's record as one JSON object, its keys in a fixed order that ends with the
 * bookmark.
 */
#include "navigation/learner_record_json.h"

namespace tessaline {

void WriteLearnerRecord(JsonWriter& json, const LearnerRecord& record) {
    // HasPassword comes from testing Password for emptiness, so the password's text does not reach
    // the writer. A new field of the record appears in the output only once it is added to this
    // chain.
    JsonObject(json)
        .Text("Header", record.Header)
        .Number("FirstAccessDone", record.FirstAccessDone)
        .Text("Extra2", record.Extra2)
        .Text("StudentNumber", record.StudentNumber)
        .Text("Extra4", record.Extra4)
        .Text("LastAccessDate", record.LastAccessDate)
        .Text("Extra6", record.Extra6)
        .Flag("HasPassword", !record.Password.empty())
        .Number("Extra8", record.Extra8)
        .Numbers("UnitStatus", record.UnitStatus)
        .Numbers("UnitMark", record.UnitMark)
        .Number("BookmarkUnit", record.BookmarkUnit)
        .Number("BookmarkTopic", record.BookmarkTopic)
        .Number("BookmarkScreen", record.BookmarkScreen);
}

}  // namespace tessaline
