/*
 * Reads a course's test information: how many units there are, how many topics each has, and how
 * many questions each topic has available and asks. The text is split into a flat list of items,
 * which one reader hands out strictly in order, so the layout is known only from the counts read
 * so far. The first bad item stops the reading, and its error, naming the line it should stand on,
 * is returned in place of the value.
 */
#include "questions/test_info.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "course_data/course_files.h"
#include "shell/helpers.h"
#include "shell/item_list.h"

namespace tessaline {
namespace {

constexpr int kLargestCount = std::numeric_limits<std::int16_t>::max();

// The item's leading number rounded to a whole one, a half to the even neighbour (2.5 gives
// 2, 3.5 gives 4, -0.5 gives 0); nullopt outside the 16-bit range the file's counts are held
// in.
std::optional<int> ItemNumber(std::string_view item) {
    constexpr std::string_view kDigits = "0123456789";
    std::int64_t whole = LeadingNumber(item);
    std::size_t next = item.find_first_not_of(' ');
    // The sign comes from the text because the whole part of "-0.7" is 0 and has lost it; without
    // this the rounding would go up to 1, not down to -1.
    const bool negative = next != std::string_view::npos && item[next] == '-';
    if (next != std::string_view::npos && (item[next] == '-' || item[next] == '+')) {
        ++next;
    }
    next = next == std::string_view::npos ? next : item.find_first_not_of(kDigits, next);
    if (next != std::string_view::npos && item[next] == '.') {
        const std::string_view fraction = item.substr(next + 1);
        const std::size_t length = fraction.find_first_not_of(kDigits);
        const std::string_view digits = fraction.substr(0, length);
        // "2.51" is above half and gives 3, while "2.50" is an exact half and stays at the even 2.
        const bool above_half =
            !digits.empty() &&
            (digits[0] > '5' ||
             (digits[0] == '5' && digits.find_first_not_of('0', 1) != std::string_view::npos));
        const bool half = digits.starts_with('5') && !above_half;
        if (above_half || (half && whole % 2 != 0)) {
            whole += negative ? -1 : 1;
        }
    }
    // Checked after rounding, since that can leave the range: "32767.5" becomes 32768 and is
    // refused.
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > kLargestCount) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// Hands out the file's items in order, each belonging to the line the caller names; the first
// item that is missing or out of range becomes that line's error.
class ItemReader {
  public:
    // Only a reference to the path is kept, so the caller's string must outlive the reader.
    ItemReader(std::string_view text, const std::string& path_text)
        : items_(ReadListItems(text)), path_text_(path_text) {}

    // The label that starts a line.
    bool Skip(int line) {
        // The label's wording is not checked, only that an item is there.
        if (next_ >= items_.size()) {
            return Fail(line);
        }
        ++next_;
        return true;
    }

    // The next number, when it is one of lowest .. 32767 and not 0.
    std::optional<int> Count(int line, int lowest) {
        if (next_ >= items_.size()) {
            Fail(line);
            return std::nullopt;
        }
        const std::optional<int> number = ItemNumber(items_[next_++]);
        // Zero is tested by itself because a lowest of -1 would let it through; "0.5" rounds to 0
        // and is refused as well.
        if (!number || *number == 0 || *number < lowest) {
            Fail(line);
            return std::nullopt;
        }
        return number;
    }

    // Returns false so that Skip can pass it straight on. A second call would replace the first
    // error, so callers stop at the first failure.
    bool Fail(int line) {
        error_ = LoadError{"Error in line" + NumberText(line) + " of the test file " + path_text_,
                           kTestInformationCaption, false, path_text_, line};
        return false;
    }

    LoadError TakeError() { return std::move(error_); }

  private:
    std::vector<std::string> items_;
    std::size_t next_ = 0;
    const std::string& path_text_;
    LoadError error_;
};

// Stands for "none" in a line of available counts, and for "all that are available" in a line of
// asked counts.
constexpr int kNone = -1;

std::optional<TestInfo> ReadUnits(ItemReader& reader) {
    constexpr int kUnitsLine = 1;
    constexpr int kTopicsLine = 2;
    if (!reader.Skip(kUnitsLine)) {
        return std::nullopt;
    }
    const std::optional<int> units = reader.Count(kUnitsLine, 1);
    if (!units || !reader.Skip(kTopicsLine)) {
        return std::nullopt;
    }
    TestInfo info;
    int topic_total = 0;
    for (int u = 0; u < *units; ++u) {
        const std::optional<int> topics = reader.Count(kTopicsLine, 1);
        if (!topics) {
            return std::nullopt;
        }
        topic_total += *topics;
        // Testing after each addition keeps the sum far from int overflow, as one count adds at
        // most 32767.
        if (topic_total > kLargestCount) {
            reader.Fail(kTopicsLine);
            return std::nullopt;
        }
        info.Units.emplace_back(static_cast<std::size_t>(*topics));
    }
    int available_total = 0;
    int available_line = 3;
    for (std::vector<TestTopic>& topics : info.Units) {
        if (!reader.Skip(available_line)) {
            return std::nullopt;
        }
        for (TestTopic& topic : topics) {
            const std::optional<int> available = reader.Count(available_line, kNone);
            if (!available) {
                return std::nullopt;
            }
            topic.Available = *available == kNone ? 0 : *available;
            available_total += topic.Available;
            if (available_total > kLargestCount) {
                reader.Fail(available_line);
                return std::nullopt;
            }
        }
        const int asked_line = available_line + 1;
        if (!reader.Skip(asked_line)) {
            return std::nullopt;
        }
        for (TestTopic& topic : topics) {
            const std::optional<int> asked = reader.Count(asked_line, kNone);
            if (!asked) {
                return std::nullopt;
            }
            // With 5 available, asking 3 gives 3, while asking 8 or -1 gives 5; a topic with none
            // available asks 0.
            topic.Asked = *asked == kNone || *asked > topic.Available ? topic.Available : *asked;
        }
        available_line += 2;
    }
    return info;
}

}  // namespace

LoadResult<TestInfo> ParseTestInfo(std::string_view text, const std::string& path_text) {
    ItemReader reader(text, path_text);
    LoadResult<TestInfo> result;
    std::optional<TestInfo> info = ReadUnits(reader);
    if (info) {
        result.Value = std::move(*info);
    } else {
        result.Error = reader.TakeError();
    }
    return result;
}

LoadResult<TestInfo> ReadTestInfo(const CourseDirectory& course) {
    const std::filesystem::path path = course.FilePath(kTestInformationFileName);
    const std::string path_text = PathText(path);
    // Two results are nested: the outer one tells whether the file could be read, the inner one
    // whether its text could be parsed. An outer success may therefore still hand back a parse
    // error.
    LoadResult<LoadResult<TestInfo>> read = ReadLocatedFile<LoadResult<TestInfo>>(
        path, [&path_text](std::string_view text) { return ParseTestInfo(text, path_text); },
        course.FileSizeLimit());
    if (read.Ok()) {
        return std::move(read.Value);
    }
    LoadResult<TestInfo> failed;
    failed.Error = std::move(read.Error);
    failed.MissingReported = read.MissingReported;
    return failed;
}

}  // namespace tessaline
