#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <QVector>

namespace tessaline::sample {

// The 16 colours every display can show, in their standard order.
const QVector<QRgb>& StandardColours();

// A picture as a Windows bitmap, in full colour.
bool WriteBitmap(const QImage& image, const QString& path);
// A picture as a Windows bitmap that uses only the 16 standard colours: each pixel takes the
// nearest of them, without dithering, so flat areas stay flat.
bool WriteSixteenColourBitmap(const QImage& image, const QString& path);
QImage ToSixteenColours(const QImage& image);

// A picture reduced to at most 256 colours: the colours of large flat areas are kept exactly
// (an ERASE line in a control file can then match them), the rest are shared out by median
// cut. The result is an indexed image with a 256-entry colour table.
QImage QuantiseTo256(const QImage& image);
// A GIF file with a 256-entry global colour map.
bool WriteGif(const QImage& image, const QString& path);

// An icon file holding the picture at the given sizes as 32-bit bitmaps with their masks.
bool WriteIcon(const QImage& image, const QVector<int>& sizes, const QString& path);

}  // namespace tessaline::sample
