#pragma once

#include <QWidget>

namespace tessaline {

// Places a window that belongs to another so that its frame, title bar included, is centred
// on the owner's frame. A window that has no frame yet (it is about to show) is counted with
// the owner's, which the same window manager draws.
void CentreOnOwner(QWidget& window, const QWidget& owner);

}  // namespace tessaline
