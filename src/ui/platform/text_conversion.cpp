/*
 * Converts text, paths and colours between the core's forms and Qt's, text going through UTF-8
 * both ways.
 */
#include "ui/platform/text_conversion.h"

#include <QFile>

#include "shell/encoding.h"

namespace tessaline {

QString ToQString(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string FromQString(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

QString ToQStringLines(std::string_view cp1252) {
    QString text = ToQString(cp1252);
    // CR LF goes first: were lone CRs replaced before it, "a\r\nb" would get two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString PathToQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QColor ToQColor(RgbColour colour) {
    // The low byte is red: 0xFF8040 gives red 64, green 128, blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace tessaline
