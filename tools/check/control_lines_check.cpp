/*
 * Explains one control file line to its author. ControlLineFindings first looks for a keyword at
 * the line's very start; when there is one, the text behind it goes to ValueFindings, which splits
 * it into fields and holds them against the values the Shapes table lists. A line without one is
 * sorted by elimination: empty or comment, keyword behind a blank, wrong case, near miss, and last
 * no keyword at all. The order of those tests matters, since the later ones rely on the earlier
 * having returned.
 */
#include "control_lines_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "course_check.h"
#include "course_data/control_file.h"
#include "shell/helpers.h"
#include "spelling.h"

namespace tessaline::check {
namespace {

constexpr std::string_view kControlFileSection = "The control file";

// A value of a keyword's line: what it is for, and whether it must be a number.
struct Value {
    std::string_view Name;
    // True by default, so {"red"} in the table must be a number, while {"file", false} takes any
    // text.
    bool Number = true;
};

struct Shape {
    std::string_view Keyword;
    std::vector<Value> Values;  // the values the line needs; more may follow
};

const std::vector<Shape>& Shapes() {
    // Built at the first call and shared from then on, so the iterators of separate Shapes() calls
    // belong to one vector and may be compared.
    static const std::vector<Shape> shapes = {
        {"PAL", {{"colour"}, {"red"}, {"green"}, {"blue"}}},
        {"TEXTBOX", {{"left x"}, {"top y"}, {"right x"}, {"bottom y"}}},
        {"GROWBOX", {{"left x"}, {"top y"}, {"right x"}, {"bottom y"}}},
        {"NOTEBOX", {{"left x"}, {"top y"}, {"right x"}}},
        {"OKBOX", {{"left x"}, {"top y"}, {"right x"}}},
        {"ISAVE", {{"file", false}, {"left x"}, {"top y"}}},
        {"RCALL", {{"question file", false}, {"question", false}}},
        {"ERASE", {{"left x"}, {"top y"}, {"width"}, {"height"}, {"colour"}}},
        {"PTARROW", {{"x"}, {"y"}, {"number"}}},
        {"PTBOX", {{"x"}, {"y"}, {"number"}}},
        {"XPTARROW", {{"number"}}},
        {"XPTBOX", {{"number"}}},
        {"WINOPEN",
         {{"window"}, {"second value"}, {"left x"}, {"top y"}, {"right x"}, {"bottom y"}}},
        {"WINCLOS", {{"window"}}},
        {"task", {{"number"}, {"name", false}, {"left"}, {"top"}, {"width"}}},
        {"footnote", {{"number"}}},
        {"sound", {{"file", false}}},
        {"backdrop", {{"file", false}}},
    };
    return shapes;
}

// Runs of spaces count as one separator, so no field is empty; a tab does not separate and stays
// inside its field.
std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        // For the last field find gives npos, the largest size, and min turns it into the text's
        // end.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        fields.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return fields;
}

bool IsWholeNumber(std::string_view field) {
    const std::size_t digits = (field.starts_with('-') || field.starts_with('+')) ? 1 : 0;
    // A sign alone or an empty field has no digit and fails here; all_of by itself would accept
    // it.
    return field.size() > digits &&
           std::all_of(field.begin() + static_cast<std::ptrdiff_t>(digits), field.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The number the player reads from the field: its sign and leading digits, 0 without.
std::string LeadingNumberText(std::string_view field) {
    std::size_t end = (field.starts_with('-') || field.starts_with('+')) ? 1 : 0;
    while (end < field.size() && field[end] >= '0' && field[end] <= '9') {
        ++end;
    }
    const std::string_view number = field.substr(0, end);
    // "12abc" gives "12", "+7x" gives "7", and "-" or "abc" gives "0".
    return IsWholeNumber(number) ? std::string(number.starts_with('+') ? number.substr(1) : number)
                                 : "0";
}

// Both checks run on the same line: "TEXTBOX 10 2x 300" is reported for holding 3 of 4 values and
// again for its top y, "2x", read as 2.
std::vector<LineFinding> ValueFindings(const Shape& shape, std::string_view arguments) {
    std::vector<LineFinding> findings;
    const std::vector<std::string> fields = Fields(arguments);
    const std::span<const Value> values(shape.Values);
    if (fields.size() < values.size()) {
        std::string names;
        for (std::size_t i = 0; i < values.size(); ++i) {
            names += (i == 0 ? "" : ", ") + std::string(values[i].Name);
        }
        findings.push_back({std::string(shape.Keyword) + " takes" +
                            NumberText(static_cast<int>(values.size())) + " values (" + names +
                            "), but this line has" + NumberText(static_cast<int>(fields.size())) +
                            "; the player takes 0 for each one missing." +
                            GuideSection(kControlFileSection)});
    }
    // Stops at the shorter of the two lists: missing values are reported above, and fields beyond
    // the table's are not looked at.
    for (std::size_t i = 0; i < std::min(fields.size(), values.size()); ++i) {
        if (values[i].Number && !IsWholeNumber(fields[i])) {
            findings.push_back({"The " + std::string(values[i].Name) + " of " +
                                std::string(shape.Keyword) + " is \"" + fields[i] +
                                "\", which is no whole number: the player reads it as " +
                                LeadingNumberText(fields[i]) + ". Write digits alone."});
        }
    }
    return findings;
}

}  // namespace

std::vector<LineFinding> ControlLineFindings(std::string_view line) {
    const std::vector<std::string_view> keywords = ControlFileKeywords();
    for (const std::string_view keyword : keywords) {
        // No blank is needed behind the keyword: "PAL1 2 3 4" passes on "1 2 3 4". The first
        // keyword in list order that fits decides.
        if (line.starts_with(keyword)) {
            const auto shape =
                std::find_if(Shapes().begin(), Shapes().end(),
                             [keyword](const Shape& s) { return s.Keyword == keyword; });
            // A keyword without an entry in the table is still a keyword, so it returns no
            // findings instead of falling through to the spelling tests.
            return shape == Shapes().end() ? std::vector<LineFinding>{}
                                           : ValueFindings(*shape, line.substr(keyword.size()));
        }
    }
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.starts_with('*')) {
        return {};
    }
    const std::string word = Fields(trimmed).front();
    const std::string passed = "The player passes over this line: ";
    // The line is not empty here, since its trimmed text is not, so front() is valid.
    if (line.front() == ' ' || line.front() == '\t') {
        for (const std::string_view keyword : keywords) {
            if (trimmed.starts_with(keyword)) {
                return {{passed + "it begins with a blank, and " + std::string(keyword) +
                         " must begin the line."}};
            }
        }
    }
    const NearestName nearest = Nearest(word, keywords);
    // An exactly written keyword has returned above, at the line's start or behind a blank, so a
    // distance of 0 leaves a difference of case.
    if (nearest.Distance == 0) {
        return {{passed + "keywords are written in the case shown, " + std::string(nearest.Name) +
                 ", not " + word + "."}};
    }
    if (LikelyMeant(nearest, word)) {
        return {{passed + "\"" + word + "\" is no keyword. The nearest keyword is " +
                 std::string(nearest.Name) + "." + GuideSection(kControlFileSection)}};
    }
    // The one finding here marked as a warning: nothing suggests that a keyword was meant.
    return {{passed + "\"" + word + "\" is no keyword. A comment line begins with \"*\"." +
                 GuideSection(kControlFileSection),
             true}};
}

}  // namespace tessaline::check
