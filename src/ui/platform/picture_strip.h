#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <filesystem>

#include "lesson/button_layout.h"

namespace tessaline {

// A strip bitmap cut into a grid of equal cells, numbered from 0 along the rows; button
// pictures are cut out of it by cell or by rectangle, in window pixels; a double-size strip
// (LoadSharpPicture) gives double-size cells that take the same place.
class PictureStrip {
  public:
    // Reads the strip within size_limit (LoadSharpPicture). On failure the strip becomes empty;
    // every cell of an empty strip is a null picture.
    bool Load(const std::filesystem::path& path, std::uint64_t size_limit);
    void SetPicture(const QImage& picture) { picture_ = picture; }
    const QImage& Picture() const { return picture_; }

    void SetGrid(int rows, int columns);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // Null for an index outside the grid.
    QImage Cell(int index) const;
    QImage Clip(const QRect& rectangle) const;

  private:
    QImage picture_;
    int rows_ = 1;
    int columns_ = 1;
};

// A button's picture in one of its looks: its cell in the look's row of the strip.
QImage ButtonPicture(const PictureStrip& strip, const ButtonCell& cell, ButtonLook look);

}  // namespace tessaline
