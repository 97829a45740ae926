/*
 * Appends JSON to one growing string and keeps a stack with one level per open object or array.
 * Keys and values first pass through BeforeValue, which uses the top level to place commas and new
 * lines. Key then sets after_key_, so the value that follows continues the key's line without a
 * comma.
 */
#include "shell/json_writer.h"

#include "shell/encoding.h"

namespace tessaline {

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : Cp1252ToUtf8(text)) {
        // Unsigned, because UTF-8 bytes from 0x80 up can be negative as plain char and would then
        // pass the control-character test below.
        const auto code = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (code < 0x20) {
                    out += "\\u00";
                    out += kHex[code >> 4];
                    out += kHex[code & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void JsonWriter::NewLine() {
    if (indent_ > 0) {
        text_ += '\n';
        text_.append(levels_.size() * static_cast<std::size_t>(indent_), ' ');
    }
}

void JsonWriter::BeforeValue() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!levels_.empty()) {
        // In [1,2] the 1 finds Empty still set and gets no comma; the 2 gets one.
        if (!levels_.back().Empty) {
            text_ += ',';
        }
        levels_.back().Empty = false;
        NewLine();
    }
}

void JsonWriter::Open(char bracket) {
    // Must precede the push, so that comma and indent belong to the enclosing level.
    BeforeValue();
    text_ += bracket;
    levels_.push_back({});
}

void JsonWriter::Close(char bracket) {
    if (levels_.empty()) {
        return;
    }
    const bool empty = levels_.back().Empty;
    // Popped before NewLine, so the closing bracket is indented one level less than the contents.
    levels_.pop_back();
    if (!empty) {
        NewLine();
    }
    text_ += bracket;
}

void JsonWriter::BeginObject() {
    Open('{');
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray() {
    Open('[');
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    text_ += JsonString(name);
    text_ += indent_ > 0 ? ": " : ":";
    after_key_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    text_ += JsonString(text);
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Boolean(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

}  // namespace tessaline
