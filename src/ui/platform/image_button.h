#pragma once

#include <QImage>
#include <QWidget>

namespace tessaline {

// A picture that acts as a button: it reports the left mouse button going down and up over
// it and a click (down and up inside it). While disabled it reports nothing; its picture
// stays as it was set, so the caller chooses the disabled look.
class ImageButton : public QWidget {
    Q_OBJECT

  public:
    explicit ImageButton(QWidget* parent = nullptr);

    // Shown at the top left corner; the button keeps its own size.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

  signals:
    void MouseDown();
    void MouseUp();
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace tessaline
