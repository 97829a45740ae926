#pragma once

class QWidget;

namespace tessaline {

// The number of colours the screen of the window can show; a true-colour screen counts as
// 2^24, far more than 256.
int QueryDisplayColours(const QWidget& window);

// The colours the course plays as on, decided once for the run: those the command line names
// (`colours_option`, 0 when it names none), else those of the window's display.
int PlayingColours(int colours_option, const QWidget& window);

// Every window of the program is shown this many times as large. Must be called before the
// application object is made, as it sets the scale that the whole program draws with.
void SetWindowScale(int scale);

}  // namespace tessaline
