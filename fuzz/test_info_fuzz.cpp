#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "questions/test_info.h"
#include "questions/test_selection.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

// The test information reader and both draws over what it reads: an error names a line the
// file has a place for and gives no value; a value asks no more than a topic has, and every
// draw names distinct questions of the file's units, as many as the counts say.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tessaline::LoadResult<tessaline::TestInfo> info =
        tessaline::ParseTestInfo(text, "testinfo.inf");
    if (info.Error) {
        Check(info.Error->Line >= 1);
        Check(info.Value.Units.empty());
        return 0;
    }
    Check(!info.Value.Units.empty());
    std::size_t asked = 0;
    for (const std::vector<tessaline::TestTopic>& topics : info.Value.Units) {
        Check(!topics.empty());
        for (const tessaline::TestTopic& topic : topics) {
            Check(topic.Available >= 0 && topic.Asked >= 0 && topic.Asked <= topic.Available);
            asked += static_cast<std::size_t>(topic.Asked);
        }
    }
    tessaline::SeededRandom random(size);
    const std::vector<tessaline::TestQuestion> course =
        tessaline::SelectCourseTest(info.Value, random);
    Check(course.size() == asked);
    std::set<std::string> names;
    for (const tessaline::TestQuestion& question : course) {
        Check(question.Unit >= 1 && question.Unit <= static_cast<int>(info.Value.Units.size()));
        Check(names.insert(question.Name).second);
    }
    for (int unit = 0; unit <= static_cast<int>(info.Value.Units.size()) + 1; ++unit) {
        std::size_t available = 0;
        if (unit >= 1 && unit <= static_cast<int>(info.Value.Units.size())) {
            for (const tessaline::TestTopic& topic :
                 info.Value.Units[static_cast<std::size_t>(unit) - 1]) {
                available += static_cast<std::size_t>(topic.Available);
            }
        }
        Check(tessaline::SelectUnitTest(info.Value, unit).size() == available);
    }
    return 0;
}
