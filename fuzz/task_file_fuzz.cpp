#include <cstddef>
#include <cstdint>
#include <string_view>

#include "simulation/task_file.h"

// The task's name is the input's first line, so names that stand anywhere in a line, on the
// last line or not at all are all tried.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string_view name = input.substr(0, end);
    const std::string_view text = end == std::string_view::npos ? input : input.substr(end + 1);
    const tessaline::LoadResult<tessaline::SimTask> task = tessaline::ParseTask(text, name);
    if (task.Ok() && (task.Value.FeedbackCount < 2 || task.Value.FeedbackCount > 10)) {
        __builtin_trap();
    }
    return 0;
}
