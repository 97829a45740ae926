#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>

namespace tessaline {

// A picture area that loads a picture file and lets rectangles be copied out of it, pasted
// into it and filled, all in window pixels. It shows its picture at its top left corner; where
// it has none, its background colour. It keeps its picture at the resolution of the sharpest
// picture put into it, so that double-size pictures show at device resolution. A screen reader
// hears it as a picture, described by its accessible description when it has one.
class ImageBuffer : public QWidget {
    Q_OBJECT

  public:
    explicit ImageBuffer(QWidget* parent = nullptr);

    // Reads a picture within size_limit (LoadSharpPicture). On failure the buffer keeps what it
    // held and LoadFailure() describes the failure.
    bool Load(const std::filesystem::path& path, std::uint64_t size_limit);
    const QString& LoadFailure() const { return load_failure_; }

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    // The part of the picture inside the rectangle, at the buffer's resolution; parts outside
    // the picture are the background colour.
    QImage Copy(const QRect& rectangle) const;
    // Draws the picture into the buffer at the position, at its own size in window pixels or
    // stretched to the size.
    void Paste(const QImage& picture, const QPoint& position);
    void Paste(const QImage& picture, const QPoint& position, const QSize& size);
    void FillRectangle(const QRect& rectangle, const QColor& colour);
    // Empties the buffer.
    void Clear();

    void SetBackgroundColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Pasting or filling into an empty buffer starts from the buffer's size in the
    // background colour.
    void EnsureImage();
    // Takes the buffer's picture to the device pixel ratio when that is finer than its own.
    void RaiseResolution(qreal ratio);

    QImage image_;
    QColor background_ = Qt::white;
    QString load_failure_;
};

}  // namespace tessaline
