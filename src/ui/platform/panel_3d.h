#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "ui/platform/bevel.h"

namespace tessaline {

// A three-dimensional panel: a face in its background colour with a raised bevel and a
// caption centred in its text colour, wrapped at blanks to the panel's width. A bevel width
// of 0 gives a flat panel. Other controls may lie on it. A panel that takes the keyboard focus
// shows a dotted frame while it has it, and Space clicks it.
class Panel3D : public QWidget {
    Q_OBJECT

  public:
    explicit Panel3D(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    void SetBackColor(const QColor& colour);
    const QColor& BackColor() const { return back_color_; }
    void SetForeColor(const QColor& colour);
    const QColor& ForeColor() const { return fore_color_; }
    void SetBevelWidth(int width);
    int BevelWidth() const { return bevel_width_; }

  signals:
    void Clicked();
    void DoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString caption_;
    QColor back_color_ = kControlFace;
    QColor fore_color_ = Qt::black;
    int bevel_width_ = 1;
};

}  // namespace tessaline
