#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "ui/platform/bevel.h"

namespace tessaline {

// A picture box whose drawing persists. Its drawing is an image at the screen's device pixel
// ratio, so that words drawn on it keep the screen's own resolution at any scale, while every
// position counts in window pixels. A screen reader hears it as a text: whoever prints words
// on it sets them as its accessible name.
class TextSurface : public QWidget {
    Q_OBJECT

  public:
    explicit TextSurface(QWidget* parent = nullptr);

    // The background of parts that have no drawing yet: a colour with a picture at the top
    // left corner (a null picture for none).
    void SetBackground(const QColor& colour, const QImage& picture);
    // Sizes the surface in window pixels; the drawing keeps its top left part, and new parts
    // show the background.
    void Resize(int width, int height);
    // Starts the drawing again from the background.
    void ClearDrawing();
    // Draw into this with a QPainter in window pixels; call update() afterwards.
    QImage& Drawing() { return drawing_; }
    const QImage& Drawing() const { return drawing_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void PaintBackground(QImage& image) const;

    QColor background_ = kControlFace;
    QImage background_picture_;
    QImage drawing_;
};

}  // namespace tessaline
