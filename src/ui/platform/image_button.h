#pragma once

#include <QImage>
#include <QWidget>

namespace tessaline {

// A picture that acts as a button: it reports the left mouse button going down and up over
// it and a click (down and up inside it). One given a focus policy takes the keyboard focus,
// shows a dotted frame while it has it, and Space or Enter presses it as the mouse does; the
// press is undone without a click when the focus leaves while the key is down. While disabled
// it reports nothing; its picture stays as it was set, so the caller chooses the disabled look.
// A screen reader hears it as a button named by its accessible name.
class ImageButton : public QWidget {
    Q_OBJECT

  public:
    explicit ImageButton(QWidget* parent = nullptr);

    // Shown at the top left corner; the button keeps its own size.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

  public slots:
    // Presses and releases the button as a click does, unless it is disabled.
    void Press();

  signals:
    void MouseDown();
    void MouseUp();
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QImage picture_;
    int key_down_ = 0;  // the key holding the button down, 0 for none
};

}  // namespace tessaline
