#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::sample {

enum class PictureFormat { Bitmap, SixteenColourBitmap, Gif, Icon };

// One picture file of a course: its name, its size on disk and how it is drawn.
struct PictureSpec {
    QString Name;
    QSize Size;
    PictureFormat Format;
    std::function<QImage()> Draw;
};

// What the front screen and the windows say of the course: its name (on the front screen, the
// course map and the lesson window), and the lines under it on the loading and title pictures
// (an empty line shows nothing).
struct CourseTitle {
    QString Name;
    QString Tagline;      // under the name while the course loads
    QString Subtitle;     // under the name on the title picture
    QString Description;  // below that, on up to two lines
    QString Copyright;    // at the foot of the title picture
};

// The lesson window's backdrop: a picture area in the middle and the column of buttons on the
// right, with the course's name at its foot (at `scale` times the resolution).
QImage DrawLessonBackdrop(const QString& name, const QColor& top, const QColor& bottom, qreal motif,
                          int scale);

// Adds a picture and its double-size companion "NAME@2x.EXT", drawn by the same drawing at
// twice the resolution, so that its words and lines are sharp where the player shows it at
// device resolution.
void AddDoubled(std::vector<PictureSpec>& pictures, const std::string& name, int width, int height,
                PictureFormat format, const std::function<QImage(int scale)>& draw);

// Every picture that the windows name themselves (the fixed files of every display) and the
// backdrops of the settings' defaults, in full colour and in their 16-colour variants, for the
// course with this file stub.
std::vector<PictureSpec> WindowPictures(std::string_view stub, const CourseTitle& title);

// Draws the picture and writes it to the path in its format; false when it could not be written.
bool WritePicture(const PictureSpec& picture, const QString& path);

}  // namespace tessaline::sample
