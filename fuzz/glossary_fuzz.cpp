#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "course_data/glossary.h"

// The glossary reader over arbitrary text: every term lists, a few definitions are fetched,
// and a term the text does not hold has the empty definition.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> terms = tessaline::ReadGlossaryTerms(text);
    for (std::size_t i = 0; i < terms.size() && i < 8; ++i) {
        tessaline::GetDefinition(text, terms[i]);
    }
    const std::string absent = "\x01 no such term \x02";
    if (text.find(absent) == std::string_view::npos &&
        !tessaline::GetDefinition(text, absent).empty()) {
        std::abort();
    }
    return 0;
}
