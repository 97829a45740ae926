#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "questions/question_file.h"
#include "shell/encoding.h"

namespace {

// Every character is as wide as its code is large, so options of one length can differ.
class CodeWidthMeasure : public tessaline::TextMeasure {
  public:
    int TextWidth(std::string_view text) const override {
        int width = 0;
        for (char c : text) {
            width += static_cast<unsigned char>(c) % 17;
        }
        return width;
    }
};

constexpr std::string_view kNames[] = {"q1", "q1t", "d", "f1t"};

}  // namespace

// The first byte chooses the question's name (a lesson or a test question); the rest is the
// question file. Whatever it holds, the record stays inside its tables, its blanks agree
// with its statement, and every fault names the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view name = kNames[data[0] % 4];
    const std::string text = tessaline::DecodeCourseText(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const auto result = tessaline::ParseQuestion(text, "/course/Q.TXT", name, CodeWidthMeasure());
    if (!result.Ok()) {
        if (result.Error->Message.empty()) {
            std::abort();
        }
        return 0;
    }
    const tessaline::QuestionRecord& question = result.Value.Question;
    if (question.OptionCount < 0 || question.OptionCount > tessaline::kMaxOptions ||
        question.Line < 1 || question.BlankLength < 0 ||
        (question.Mode == tessaline::QuestionMode::Test) != (name.find('t') != name.npos)) {
        std::abort();
    }
    if (question.Type == "FIB" &&
        question.BlankText != std::string(static_cast<std::size_t>(question.BlankLength), 'M')) {
        std::abort();
    }
    // The typing box goes where "MM" is, the blank boxes where the blank's text is.
    const std::string place = question.Type == "FIB" ? "MM" : question.BlankText;
    if (question.BlankPlaced && question.Statement.find(place) == std::string::npos) {
        std::abort();
    }
    for (const tessaline::LoadError& fault : result.Value.Faults) {
        if (fault.File != "/course/Q.TXT" || fault.Line < 1 || fault.Message.empty()) {
            std::abort();
        }
    }
    return 0;
}
