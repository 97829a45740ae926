#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// Builds a JSON text piece by piece: objects, arrays, strings, integers and booleans. Strings
// come in as the core holds text (Windows-1252) and go out as UTF-8 with the characters JSON
// cannot carry escaped. Inside an object every value follows its Key; the writer places the
// commas. Begin and End calls must pair up; an End without its Begin is ignored.
class JsonWriter {
  public:
    // With an indent, each member and element starts a line of its own.
    explicit JsonWriter(int indent = 0) : indent_(indent) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Boolean(bool value);

    const std::string& Text() const { return text_; }

  private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();

    struct Level {
        bool Empty = true;
    };
    int indent_;
    std::string text_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

// The text as a quoted JSON string, converted from Windows-1252 to UTF-8.
std::string JsonString(std::string_view text);

}  // namespace tessaline
