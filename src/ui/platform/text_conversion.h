#pragma once

#include <QColor>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "shell/text_style.h"

namespace tessaline {

// The core holds text as Windows-1252 bytes; these are the only crossings to Qt's text.
QString ToQString(std::string_view cp1252);
// Characters that Windows-1252 cannot hold become "?".
std::string FromQString(const QString& text);
// A text whose lines end in CR LF (or a lone CR), as Qt's boxes and text controls take it:
// they break lines at LF alone.
QString ToQStringLines(std::string_view cp1252);

// A file system path as Qt names files.
QString PathToQString(const std::filesystem::path& path);

// A course colour (the RGB long, red in the low byte) as Qt's colour.
QColor ToQColor(RgbColour colour);

}  // namespace tessaline
