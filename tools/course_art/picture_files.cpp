#include "picture_files.h"

#include <gif_lib.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tessaline::sample {

namespace {

int ColourDistance(QRgb a, QRgb b) {
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    // Green counts most and blue least, roughly as the eye weighs them.
    return 3 * red * red + 4 * green * green + 2 * blue * blue;
}

int NearestIndex(QRgb colour, const QVector<QRgb>& table) {
    int best = 0;
    int best_distance = ColourDistance(colour, table[0]);
    for (int i = 1; i < table.size(); ++i) {
        const int distance = ColourDistance(colour, table[i]);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// Maps every pixel to its nearest table entry, remembering the answer for each colour.
QImage MapToTable(const QImage& image, const QVector<QRgb>& table) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    std::unordered_map<QRgb, int> nearest;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = in[x] | 0xFF000000u;
            auto found = nearest.find(colour);
            if (found == nearest.end()) {
                found = nearest.emplace(colour, NearestIndex(colour, table)).first;
            }
            out[x] = static_cast<uchar>(found->second);
        }
    }
    return result;
}

struct ColourCount {
    QRgb Colour;
    std::int64_t Count;
};

int Channel(QRgb colour, int channel) {
    return channel == 0 ? qRed(colour) : (channel == 1 ? qGreen(colour) : qBlue(colour));
}

// Median cut: splits the colours into at most `boxes` groups and returns their weighted means.
QVector<QRgb> MedianCut(std::vector<ColourCount> colours, int boxes) {
    struct Box {
        std::size_t First;
        std::size_t Last;  // one past the end
    };
    std::vector<Box> cut = {{0, colours.size()}};
    auto widest_channel = [&](const Box& box, int& spread) {
        int best_channel = 0;
        spread = -1;
        for (int channel = 0; channel < 3; ++channel) {
            int low = 255;
            int high = 0;
            for (std::size_t i = box.First; i < box.Last; ++i) {
                low = std::min(low, Channel(colours[i].Colour, channel));
                high = std::max(high, Channel(colours[i].Colour, channel));
            }
            if (high - low > spread) {
                spread = high - low;
                best_channel = channel;
            }
        }
        return best_channel;
    };
    while (static_cast<int>(cut.size()) < boxes) {
        std::size_t chosen = cut.size();
        std::int64_t chosen_score = 0;
        for (std::size_t b = 0; b < cut.size(); ++b) {
            if (cut[b].Last - cut[b].First < 2) {
                continue;
            }
            int spread = 0;
            widest_channel(cut[b], spread);
            std::int64_t weight = 0;
            for (std::size_t i = cut[b].First; i < cut[b].Last; ++i) {
                weight += colours[i].Count;
            }
            const std::int64_t score = spread * (1 + weight);
            if (score > chosen_score) {
                chosen = b;
                chosen_score = score;
            }
        }
        if (chosen == cut.size()) {
            break;
        }
        const Box box = cut[chosen];
        int spread = 0;
        const int channel = widest_channel(box, spread);
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.First),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.Last),
                  [channel](const ColourCount& a, const ColourCount& b) {
                      return Channel(a.Colour, channel) < Channel(b.Colour, channel);
                  });
        std::int64_t total = 0;
        for (std::size_t i = box.First; i < box.Last; ++i) {
            total += colours[i].Count;
        }
        std::int64_t running = 0;
        std::size_t middle = box.First + 1;
        for (std::size_t i = box.First; i + 1 < box.Last; ++i) {
            running += colours[i].Count;
            middle = i + 1;
            if (2 * running >= total) {
                break;
            }
        }
        cut[chosen] = {box.First, middle};
        cut.push_back({middle, box.Last});
    }
    QVector<QRgb> means;
    for (const Box& box : cut) {
        std::int64_t red = 0;
        std::int64_t green = 0;
        std::int64_t blue = 0;
        std::int64_t weight = 0;
        for (std::size_t i = box.First; i < box.Last; ++i) {
            red += qRed(colours[i].Colour) * colours[i].Count;
            green += qGreen(colours[i].Colour) * colours[i].Count;
            blue += qBlue(colours[i].Colour) * colours[i].Count;
            weight += colours[i].Count;
        }
        if (weight > 0) {
            means.push_back(qRgb(static_cast<int>(red / weight), static_cast<int>(green / weight),
                                 static_cast<int>(blue / weight)));
        }
    }
    return means;
}

void PutUint16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

void PutUint32(QByteArray& bytes, std::uint32_t value) {
    PutUint16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    PutUint16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// One icon image: a 32-bit bitmap (height doubled for the mask, rows bottom-up) and its mask.
QByteArray IconBitmap(const QImage& image) {
    const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width();
    const int height = picture.height();
    const int mask_stride = ((width + 31) / 32) * 4;
    QByteArray bytes;
    PutUint32(bytes, 40);
    PutUint32(bytes, static_cast<std::uint32_t>(width));
    PutUint32(bytes, static_cast<std::uint32_t>(2 * height));
    PutUint16(bytes, 1);
    PutUint16(bytes, 32);
    PutUint32(bytes, 0);
    PutUint32(bytes, static_cast<std::uint32_t>(width * height * 4 + mask_stride * height));
    for (int i = 0; i < 4; ++i) {
        PutUint32(bytes, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            bytes.append(static_cast<char>(qBlue(row[x])));
            bytes.append(static_cast<char>(qGreen(row[x])));
            bytes.append(static_cast<char>(qRed(row[x])));
            bytes.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QByteArray mask(mask_stride, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) < 128) {
                mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
            }
        }
        bytes.append(mask);
    }
    return bytes;
}

}  // namespace

const QVector<QRgb>& StandardColours() {
    static const QVector<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    return colours;
}

bool WriteBitmap(const QImage& image, const QString& path) {
    return image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
}

QImage ToSixteenColours(const QImage& image) {
    return MapToTable(image, StandardColours());
}

bool WriteSixteenColourBitmap(const QImage& image, const QString& path) {
    return ToSixteenColours(image).save(path, "BMP");
}

QImage QuantiseTo256(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, std::int64_t> counts;
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            ++counts[row[x] | 0xFF000000u];
        }
    }
    std::vector<ColourCount> colours;
    colours.reserve(counts.size());
    for (const auto& [colour, count] : counts) {
        colours.push_back({colour, count});
    }
    std::sort(colours.begin(), colours.end(), [](const ColourCount& a, const ColourCount& b) {
        return a.Count != b.Count ? a.Count > b.Count : a.Colour < b.Colour;
    });

    QVector<QRgb> table;
    if (colours.size() <= 256) {
        for (const ColourCount& entry : colours) {
            table.push_back(entry.Colour);
        }
    } else {
        const std::int64_t flat_area = std::max<std::int64_t>(
            64, static_cast<std::int64_t>(source.width()) * source.height() / 800);
        std::size_t flat = 0;
        while (flat < colours.size() && flat < 96 && colours[flat].Count >= flat_area) {
            table.push_back(colours[flat].Colour);
            ++flat;
        }
        std::vector<ColourCount> rest(colours.begin() + static_cast<std::ptrdiff_t>(flat),
                                      colours.end());
        table += MedianCut(std::move(rest), 256 - static_cast<int>(flat));
    }
    while (table.size() < 256) {
        table.push_back(qRgb(0, 0, 0));
    }
    return MapToTable(source, table);
}

bool WriteGif(const QImage& image, const QString& path) {
    const QImage indexed = QuantiseTo256(image);
    std::array<GifColorType, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = indexed.color(i);
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(qRed(colour)),
                                                static_cast<GifByteType>(qGreen(colour)),
                                                static_cast<GifByteType>(qBlue(colour))};
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (gif == nullptr) {
        return false;
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok =
        map != nullptr &&
        EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        std::copy_n(indexed.constScanLine(y), indexed.width(), line.begin());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

bool WriteIcon(const QImage& image, const QVector<int>& sizes, const QString& path) {
    QVector<QByteArray> bitmaps;
    for (int size : sizes) {
        bitmaps.push_back(
            IconBitmap(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    QByteArray bytes;
    PutUint16(bytes, 0);
    PutUint16(bytes, 1);
    PutUint16(bytes, static_cast<std::uint16_t>(sizes.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        bytes.append(static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]));
        bytes.append(static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]));
        bytes.append('\0');
        bytes.append('\0');
        PutUint16(bytes, 1);
        PutUint16(bytes, 32);
        PutUint32(bytes, static_cast<std::uint32_t>(bitmaps[i].size()));
        PutUint32(bytes, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : bitmaps) {
        bytes.append(bitmap);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace tessaline::sample
