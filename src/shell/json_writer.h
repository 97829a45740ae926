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

// A JSON object written member by member: begun when made, ended when it goes. Members
// chain, so a record reads as its fields in order.
class JsonObject {
  public:
    explicit JsonObject(JsonWriter& json) : json_(json) { json_.BeginObject(); }
    ~JsonObject() { json_.EndObject(); }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    JsonObject& Text(const char* key, std::string_view value) {
        json_.Key(key);
        json_.String(value);
        return *this;
    }
    JsonObject& Number(const char* key, std::int64_t value) {
        json_.Key(key);
        json_.Integer(value);
        return *this;
    }
    JsonObject& Flag(const char* key, bool value) {
        json_.Key(key);
        json_.Boolean(value);
        return *this;
    }
    template <typename Range>
    JsonObject& Numbers(const char* key, const Range& values) {
        json_.Key(key);
        json_.BeginArray();
        for (const auto value : values) {
            json_.Integer(value);
        }
        json_.EndArray();
        return *this;
    }
    template <typename Range>
    JsonObject& Texts(const char* key, const Range& values) {
        json_.Key(key);
        json_.BeginArray();
        for (const auto& value : values) {
            json_.String(value);
        }
        json_.EndArray();
        return *this;
    }
    // An array of objects, each written by write(object, entry).
    template <typename Range, typename Write>
    JsonObject& Records(const char* key, const Range& entries, Write write) {
        json_.Key(key);
        json_.BeginArray();
        for (const auto& entry : entries) {
            JsonObject object(json_);
            write(object, entry);
        }
        json_.EndArray();
        return *this;
    }
    JsonWriter& Writer() { return json_; }

  private:
    JsonWriter& json_;
};

// The text as a quoted JSON string, converted from Windows-1252 to UTF-8.
std::string JsonString(std::string_view text);

}  // namespace tessaline
