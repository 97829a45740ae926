/*
 * Cuts button pictures out of one strip in window pixels, leaving PicturePart to scale each
 * rectangle to the strip's own resolution.
 */
#include "ui/platform/picture_strip.h"

#include "ui/platform/picture.h"

namespace tessaline {

bool PictureStrip::Load(const std::filesystem::path& path, std::uint64_t size_limit) {
    picture_ = LoadSharpPicture(path, size_limit).Image;
    return !picture_.isNull();
}

void PictureStrip::SetGrid(int rows, int columns) {
    // At least 1, because Cell divides by both counts.
    rows_ = rows < 1 ? 1 : rows;
    columns_ = columns < 1 ? 1 : columns;
}

QImage PictureStrip::Cell(int index) const {
    if (picture_.isNull() || index < 0 || index >= rows_ * columns_) {
        return QImage();
    }
    const QSize size = picture_.deviceIndependentSize().toSize();
    // Whole-number division leaves any remainder unused: 100 pixels in 3 columns give cells 33
    // wide. In that grid index 4 is column 1, row 1.
    const int width = size.width() / columns_;
    const int height = size.height() / rows_;
    return Clip(QRect((index % columns_) * width, (index / columns_) * height, width, height));
}

QImage PictureStrip::Clip(const QRect& rectangle) const {
    return PicturePart(picture_, rectangle);
}

QImage ButtonPicture(const PictureStrip& strip, const ButtonCell& cell, ButtonLook look) {
    return strip.Clip(QRect(cell.CellX, LookRowTop(cell, look), cell.CellWidth, cell.CellHeight));
}

}  // namespace tessaline
