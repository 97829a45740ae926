#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>

namespace tessaline {

// A picture area that loads a picture file and lets rectangles be copied out of it, pasted
// into it and filled. It shows its picture at its top left corner; where it has none, its
// background colour. A screen reader hears it as a picture, described by its accessible
// description when it has one.
class ImageBuffer : public QWidget {
    Q_OBJECT

  public:
    explicit ImageBuffer(QWidget* parent = nullptr);

    // Reads a picture within size_limit (LoadPicture). On failure the buffer keeps what it
    // held and LoadFailure() describes the failure.
    bool Load(const std::filesystem::path& path, std::uint64_t size_limit);
    const QString& LoadFailure() const { return load_failure_; }

    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    // The part of the picture inside the rectangle; parts outside the picture are the
    // background colour.
    QImage Copy(const QRect& rectangle) const;
    // Draws the picture into the buffer at the position, stretched to the size.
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

    QImage image_;
    QColor background_ = Qt::white;
    QString load_failure_;
};

}  // namespace tessaline
