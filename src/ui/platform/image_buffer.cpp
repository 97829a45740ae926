#include "ui/platform/image_buffer.h"

#include <QPainter>

#include "ui/platform/accessible.h"
#include "ui/platform/picture.h"

namespace tessaline {
namespace {

// Every buffer draws in one format, so pictures of any file format combine alike.
constexpr QImage::Format kBufferFormat = QImage::Format_ARGB32_Premultiplied;

}  // namespace

ImageBuffer::ImageBuffer(QWidget* parent) : QWidget(parent) {
    SetAccessibleRole(*this, QAccessible::Graphic);
}

bool ImageBuffer::Load(const std::filesystem::path& path, std::uint64_t size_limit) {
    LoadedPicture picture = LoadSharpPicture(path, size_limit);
    load_failure_ = picture.Failure;
    if (picture.Image.isNull()) {
        return false;
    }
    SetImage(picture.Image);
    return true;
}

void ImageBuffer::SetImage(const QImage& image) {
    image_ = image.convertToFormat(kBufferFormat);
    update();
}

QImage ImageBuffer::Copy(const QRect& rectangle) const {
    // The part keeps the buffer's resolution, so that a saved area put back is as sharp.
    const qreal ratio = image_.isNull() ? 1 : image_.devicePixelRatio();
    QImage part(rectangle.size() * ratio, kBufferFormat);
    part.setDevicePixelRatio(ratio);
    part.fill(background_);
    QPainter painter(&part);
    painter.drawImage(
        QRectF(QPointF(0, 0), QSizeF(rectangle.size())), image_,
        QRectF(QPointF(rectangle.topLeft()) * ratio, QSizeF(rectangle.size()) * ratio));
    return part;
}

void ImageBuffer::Paste(const QImage& picture, const QPoint& position) {
    Paste(picture, position, picture.deviceIndependentSize().toSize());
}

void ImageBuffer::Paste(const QImage& picture, const QPoint& position, const QSize& size) {
    EnsureImage();
    RaiseResolution(picture.devicePixelRatio());
    QPainter painter(&image_);
    painter.drawImage(QRect(position, size), picture);
    update();
}

void ImageBuffer::FillRectangle(const QRect& rectangle, const QColor& colour) {
    EnsureImage();
    QPainter painter(&image_);
    painter.fillRect(rectangle, colour);
    update();
}

void ImageBuffer::Clear() {
    image_ = QImage();
    update();
}

void ImageBuffer::SetBackgroundColour(const QColor& colour) {
    background_ = colour;
    update();
}

void ImageBuffer::EnsureImage() {
    if (image_.isNull()) {
        image_ = QImage(size(), kBufferFormat);
        image_.fill(background_);
    }
}

void ImageBuffer::RaiseResolution(qreal ratio) {
    if (ratio <= image_.devicePixelRatio()) {
        return;
    }
    // Each pixel becomes a block of pixels, as the buffer showed it, so that a sharper picture
    // pasted in keeps its own resolution.
    image_ = image_.scaled((image_.deviceIndependentSize() * ratio).toSize(), Qt::IgnoreAspectRatio,
                           Qt::FastTransformation);
    image_.setDevicePixelRatio(ratio);
}

void ImageBuffer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace tessaline
