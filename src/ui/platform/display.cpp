#include "ui/platform/display.h"

#include <QByteArray>
#include <QScreen>
#include <QWidget>

namespace tessaline {
namespace {

constexpr int kTrueColourDepth = 24;

}  // namespace

int QueryDisplayColours(const QWidget& window) {
    const QScreen* screen = window.screen();
    int depth = screen != nullptr ? screen->depth() : kTrueColourDepth;
    if (depth > kTrueColourDepth || depth < 1) {
        depth = kTrueColourDepth;
    }
    return 1 << depth;
}

int PlayingColours(int colours_option, const QWidget& window) {
    return colours_option != 0 ? colours_option : QueryDisplayColours(window);
}

void SetWindowScale(int scale) {
    // Qt scales every window, its fonts and its pictures by this factor while the program
    // keeps drawing in 640 x 480 pixels.
    if (scale > 1) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
}

}  // namespace tessaline
