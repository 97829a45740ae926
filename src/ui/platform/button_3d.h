#pragma once

#include <QAbstractButton>
#include <QColor>

#include "ui/platform/bevel.h"

namespace tessaline {

// A three-dimensional command button: a face in its background colour, a raised bevel that
// sinks while the button is held down, and a centred caption whose "&" marks the key that
// presses it with Alt.
class Button3D : public QAbstractButton {
    Q_OBJECT

  public:
    explicit Button3D(QWidget* parent = nullptr);

    void SetBackColor(const QColor& colour);
    const QColor& BackColor() const { return back_color_; }
    void SetForeColor(const QColor& colour);
    const QColor& ForeColor() const { return fore_color_; }
    void SetBevelWidth(int width);
    int BevelWidth() const { return bevel_width_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor back_color_ = kControlFace;
    QColor fore_color_ = Qt::black;
    int bevel_width_ = 2;
};

}  // namespace tessaline
