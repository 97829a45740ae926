/*
 * Exercises the Qt building blocks that windows are made from, one widget or helper per test:
 * bevelled panels and buttons, picture strips and buffers, image buttons, font mapping, text
 * measuring, text and colour conversion, and message boxes. Drawing is checked by rendering a
 * widget into an image and comparing pixels, events by counting signals. The test pictures encode
 * their own coordinates in their colours, so a cut or copy at the wrong place shows in the value
 * read. Message boxes block their caller, so a timer started beforehand answers them from inside
 * the box's event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "shell/text_lines.h"
#include "temp_dir.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/image_buffer.h"
#include "ui/platform/image_button.h"
#include "ui/platform/panel_3d.h"
#include "ui/platform/picture_strip.h"
#include "ui/platform/qt_dialogs.h"
#include "ui/platform/qt_text_measure.h"
#include "ui/platform/text_conversion.h"

namespace tessaline {
namespace {

using testing::TempDir;

// grab() renders a widget that was never shown, so the drawing tests need no window on the screen.
// The image is a snapshot and has to be taken again after each change.
QImage Grab(QWidget& widget) {
    return widget.grab().toImage();
}

TEST(Panel3D, RaisesItsFaceWithABevelOfItsWidth) {
    Panel3D panel;
    panel.resize(40, 20);
    panel.SetBackColor(QColor(0, 0, 255));
    panel.SetBevelWidth(3);
    QImage shown = Grab(panel);
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor face(0, 0, 255);
    struct Pixel {
        int x, y;
        QColor colour;
    };
    // With a bevel of 3 on 40 x 20 pixels, rows and columns 0 to 2 are light, columns 37 to 39 and
    // rows 17 to 19 dark, and the face runs from (3, 3) to (36, 16). Where light and dark meet the
    // edge is diagonal: (38, 0) is still light, while the corner pixels (39, 0) and (0, 19) are
    // dark.
    for (const Pixel& p :
         {Pixel{0, 0, light}, Pixel{20, 2, light}, Pixel{2, 10, light}, Pixel{38, 0, light},
          Pixel{39, 0, dark}, Pixel{0, 19, dark}, Pixel{20, 17, dark}, Pixel{37, 10, dark},
          Pixel{39, 19, dark}, Pixel{3, 3, face}, Pixel{20, 10, face}, Pixel{36, 16, face}}) {
        EXPECT_EQ(shown.pixelColor(p.x, p.y), p.colour) << p.x << ", " << p.y;
    }

    panel.SetBevelWidth(0);
    shown = Grab(panel);
    EXPECT_EQ(shown.pixelColor(0, 0), face);
    EXPECT_EQ(shown.pixelColor(39, 19), face);
}

TEST(Panel3D, CentresItsCaptionInItsTextColour) {
    Panel3D panel;
    panel.resize(120, 30);
    panel.SetBackColor(QColor(0, 0, 255));
    panel.SetForeColor(QColor(255, 255, 255));
    panel.SetBevelWidth(0);
    panel.SetCaption(QStringLiteral("III"));
    const QImage shown = Grab(panel);
    // An empty range to start with: the first caption pixel lowers left from 120 and raises right
    // from -1. With no caption drawn they stay that way, and ASSERT_GE stops the test before a
    // centre is worked out.
    int left = shown.width();
    int right = -1;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Whatever differs from the face counts, so the blended pixels at the edges of the
            // letters belong to the caption too.
            if (shown.pixelColor(x, y) != QColor(0, 0, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, left) << "no caption drawn";
    // The panel is 120 pixels wide, so its middle is 60; two pixels are allowed for halving and
    // for the letters' own side margins.
    EXPECT_LE(std::abs((left + right) / 2 - 60), 2);
}

TEST(Button3D, SinksWhilePressed) {
    Button3D button;
    button.resize(80, 30);
    button.setText(QStringLiteral("&OK"));
    const QColor face(192, 192, 192);
    button.SetBackColor(face);
    QImage shown = Grab(button);
    // The outermost pixel is a black frame, so the bevel begins one pixel in: at (1, 1) and, on 80
    // x 30 pixels, at (78, 28).
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(78, 28), QColor(128, 128, 128));
    button.setDown(true);
    shown = Grab(button);
    // Pressing does not swap the two edges: the top left takes the dark colour, but the bottom
    // right turns to plain face, not to white.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(128, 128, 128));
    EXPECT_EQ(shown.pixelColor(78, 28), face);

    QSignalSpy clicked(&button, &Button3D::clicked);
    // setDown changes the look without emitting clicked, so the spy counts the mouse click alone.
    button.setDown(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

// A strip of three columns and two rows of cells 4 x 3 pixels, each cell in its own colour.
QImage Strip() {
    QImage strip(12, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Red tells the column, green the row and blue the pixel's own x. Pixel (4, 3), the
            // first of the cell in column 1 and row 1, is therefore (100, 100, 4).
            strip.setPixelColor(x, y, QColor(x / 4 * 100, y / 3 * 100, x));
        }
    }
    return strip;
}

TEST(PictureStrip, CutsCellsAndRectangles) {
    PictureStrip strip;
    strip.SetPicture(Strip());
    // Rows come before columns: 2 rows and 3 columns cut 12 x 6 pixels into cells of 4 x 3,
    // numbered row by row from 0 to 5. Cell 4 is row 1, column 1.
    strip.SetGrid(2, 3);
    const QImage cell = strip.Cell(4);
    ASSERT_EQ(cell.size(), QSize(4, 3));
    EXPECT_EQ(cell.pixelColor(0, 0), QColor(100, 100, 4));
    EXPECT_EQ(cell.pixelColor(3, 2), QColor(100, 100, 7));
    EXPECT_EQ(strip.Cell(0).pixelColor(0, 0), QColor(0, 0, 0));
    // A number outside 0 to 5 gives a null image; it is not moved to the nearest cell.
    EXPECT_TRUE(strip.Cell(6).isNull());
    EXPECT_TRUE(strip.Cell(-1).isNull());

    // Clip goes by pixels and ignores the grid, so this rectangle crosses cell borders. Its last
    // pixel is (5, 3) of the strip, which lies in column 1 and row 1, hence (100, 100, 5).
    const QImage clip = strip.Clip(QRect(2, 1, 4, 3));
    ASSERT_EQ(clip.size(), QSize(4, 3));
    EXPECT_EQ(clip.pixelColor(0, 0), QColor(0, 0, 2));
    EXPECT_EQ(clip.pixelColor(3, 2), QColor(100, 100, 5));

    TempDir temp;
    // A failed Load leaves the strip empty, unlike ImageBuffer below, which keeps its picture.
    EXPECT_FALSE(strip.Load(temp.Path() / "missing.dib", kDefaultFileSizeLimit));
    EXPECT_TRUE(strip.Cell(0).isNull());
}

// A 2 x 1 GIF: a red pixel and a blue one.
constexpr unsigned char kTwoPixelGif[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x02, 0x00, 0x01,
                                          0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                          0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01,
                                          0x00, 0x00, 0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};

TEST(ImageBuffer, LoadsPicturesWhateverTheirNameSays) {
    TempDir temp;
    ImageBuffer buffer;
    // The length is passed because the GIF holds zero bytes, at the first of which a plain C
    // string would end.
    const auto gif =
        temp.Write("picture.GIF",
                   std::string(reinterpret_cast<const char*>(kTwoPixelGif), sizeof kTwoPixelGif));
    ASSERT_TRUE(buffer.Load(gif, kDefaultFileSizeLimit)) << buffer.LoadFailure().toStdString();
    EXPECT_EQ(buffer.Image().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(buffer.Image().pixelColor(1, 0), QColor(0, 0, 255));

    // The format is named, so the file is a BMP whatever its suffix says.
    ASSERT_TRUE(Strip().save(PathToQString(temp.Path() / "strip.dib"), "BMP"));
    ASSERT_TRUE(buffer.Load(temp.Path() / "strip.dib", kDefaultFileSizeLimit));
    EXPECT_EQ(buffer.Image().size(), QSize(12, 6));

    // A failure keeps what the buffer held.
    temp.Write("broken.gif", "GIF89a not a picture");
    // The signature is right but no picture follows it, so Load has to fail on the content.
    EXPECT_FALSE(buffer.Load(temp.Path() / "broken.gif", kDefaultFileSizeLimit));
    EXPECT_FALSE(buffer.LoadFailure().isEmpty());
    EXPECT_EQ(buffer.Image().size(), QSize(12, 6));
}

TEST(ImageBuffer, CopiesPastesAndFills) {
    ImageBuffer buffer;
    buffer.resize(20, 10);
    buffer.SetImage(Strip());
    // Cell 4 of the strip, kept for pasting back further down.
    const QImage part = buffer.Copy(QRect(4, 3, 4, 3));
    EXPECT_EQ(part.pixelColor(0, 0), QColor(100, 100, 4));

    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Paste stretches its source: 2 x 2 pixels fill 3 x 2, which is x 1 to 3 and y 1 to 2. The two
    // unequal pixels below lie just outside, at x 4 and y 3.
    buffer.Paste(red, QPoint(1, 1), QSize(3, 2));
    EXPECT_EQ(buffer.Image().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(buffer.Image().pixelColor(3, 2), QColor(Qt::red));
    EXPECT_NE(buffer.Image().pixelColor(4, 1), QColor(Qt::red));
    EXPECT_NE(buffer.Image().pixelColor(1, 3), QColor(Qt::red));

    buffer.FillRectangle(QRect(10, 0, 2, 6), QColor(0, 255, 0));
    EXPECT_EQ(buffer.Image().pixelColor(11, 5), QColor(0, 255, 0));
    // The picture is 12 x 6 in a widget of 20 x 10, so the grab has picture at (11, 5) and
    // background at (15, 8).
    EXPECT_EQ(Grab(buffer).pixelColor(11, 5), QColor(0, 255, 0));
    // Outside the picture the buffer shows its background.
    EXPECT_EQ(Grab(buffer).pixelColor(15, 8), QColor(Qt::white));

    // A saved part pasted back restores what was painted over.
    buffer.Paste(part, QPoint(4, 3), part.size());
    EXPECT_EQ(buffer.Image().pixelColor(4, 3), QColor(100, 100, 4));

    buffer.Clear();
    EXPECT_TRUE(buffer.Image().isNull());
    // Filling an empty buffer first makes a white picture of the widget's size: it is 20 x 10
    // afterwards, and (1, 1), outside the filled pixel, is white.
    buffer.FillRectangle(QRect(0, 0, 1, 1), Qt::black);
    EXPECT_EQ(buffer.Image().size(), QSize(20, 10));
    EXPECT_EQ(buffer.Image().pixelColor(1, 1), QColor(Qt::white));
}

TEST(ImageButton, ReportsPressReleaseAndClickOnlyWhileEnabled) {
    ImageButton button;
    button.resize(83, 36);
    QSignalSpy down(&button, &ImageButton::MouseDown);
    QSignalSpy up(&button, &ImageButton::MouseUp);
    QSignalSpy clicked(&button, &ImageButton::Clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(clicked.count(), 1);

    // Released away from the button: no click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // MouseUp is reported wherever the release falls, Clicked only for a release inside: x 200 is
    // beyond the width of 83.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(clicked.count(), 1);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Both presses counted here came before the button was disabled.
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(FontMapper, ServesEveryNameWithAnInstalledFace) {
    TempDir temp;
    const FontMapper fonts(temp.Path());
    struct Case {
        std::string name;
        const char* family;
    };
    // Case does not matter, as "courier new" shows, and XQNFONT falls back to an installed face
    // because the directory given to the mapper holds no font.
    for (const Case& c :
         {Case{"Times New Roman", "Liberation Serif"}, Case{"courier new", "Liberation Mono"},
          Case{"MS Sans Serif", "Liberation Sans"}, Case{"System", "Liberation Sans"},
          Case{"Arial", "Liberation Sans"}, Case{"XQNFONT", "Liberation Serif"}}) {
        const QFont font = fonts.Font(c.name, 14, true);
        // QFontInfo names the face that is really used; the QFont itself would only repeat what
        // was asked for.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family)) << c.name;
        EXPECT_EQ(font.pixelSize(), 19) << c.name;
        EXPECT_TRUE(font.bold());
    }
    // The sizes agree with points x 96 / 72, rounded: 8 points give 10.67 and so 11 pixels, 14
    // give 18.67 and so 19.
    EXPECT_EQ(PixelSizeOfPoints(8), 11);
    EXPECT_EQ(PixelSizeOfPoints(11), 15);
    EXPECT_EQ(PixelSizeOfPoints(12), 16);
}

TEST(FontMapper, TakesTheCourseFontFromTheCourseDirectory) {
    TempDir temp;
    // Stands in the directory under the course font's name. Its face is not the Liberation Serif
    // that XQNFONT gets without a file, so the family tells where the font came from.
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
                               temp.Path() / "xqnfont.ttf");
    const FontMapper fonts(temp.Path());
    EXPECT_EQ(QFontInfo(fonts.Font("XQNFONT", 14)).family(), QStringLiteral("Liberation Mono"));
}

TEST(QtTextMeasure, WrapsToTheFontsWidths) {
    TempDir temp;
    const QFont font = FontMapper(temp.Path()).Font("Times New Roman", 11);
    const QtTextMeasure measure(font);
    const QFontMetrics metrics(font);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const int width = metrics.horizontalAdvance(QStringLiteral("The quick brown fox"));
    const auto lines = WrapText(text, width, measure);
    ASSERT_GE(lines.size(), 2u);
    // The space at the break stays with the first line, although width was measured without it.
    EXPECT_EQ(text.substr(lines[0].Start, lines[0].Length), "The quick brown fox ");
    EXPECT_GT(measure.TextWidth("W"), measure.TextWidth("i"));
}

TEST(TextConversion, CrossesBetweenWindows1252AndQt) {
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two apart. The spaces also end the hex escapes, which would otherwise swallow the digit
    // 5.
    const std::string cp1252 = "caf\xE9 \x80 5";
    const QString text = ToQString(cp1252);
    EXPECT_EQ(text, QString::fromUtf8("caf\u00e9 \u20ac 5"));
    EXPECT_EQ(FromQString(text), cp1252);
    // A character that Windows-1252 lacks becomes a question mark and cannot be brought back.
    EXPECT_EQ(FromQString(QString::fromUtf8("\u4e2d")), "?");
    // The number holds red in its lowest byte and blue in its highest: 0x0080C0 is red 0xC0, green
    // 0x80 and blue 0.
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x0080C0), QColor(0xC0, 0x80, 0));
    // Boxes and text controls break lines at LF alone: CR LF and a lone CR become one LF each.
    EXPECT_EQ(ToQStringLines("one\r\ntwo\rthree\n\r\nfive \xE9"),
              QString::fromUtf8("one\ntwo\nthree\n\nfive \u00e9"));
}

}  // namespace
}  // namespace tessaline

namespace tessaline {
namespace {

// What each box showed with while it was up: its owner and where it stood.
struct ShownBox {
    QWidget* Owner = nullptr;
    QRect Place;
};

// Answers every box the dialogs show with Enter, noting its owner and place first.
std::vector<ShownBox> AnswerBoxes(const std::function<void()>& ask) {
    std::vector<ShownBox> shown;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&shown] {
        // Null while no modal window is up, and possibly a dialog other than a message box, such
        // as the logon below, which has to stay open.
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->inherits("QMessageBox")) {
            return;
        }
        // Noted before accept(), while the box still stands where it was shown.
        shown.push_back({box->parentWidget(), box->geometry()});
        box->accept();
    });
    // Has to start before ask(), which blocks in each box; the box's own event loop keeps the
    // timer firing. The timer is declared after the list its handler writes to, so it is destroyed
    // first.
    timer.start(10);
    ask();
    return shown;
}

TEST(QtDialogs, ABoxBelongsToTheWindowInFrontAndIsCentredOnIt) {
    QWidget lesson;
    lesson.setGeometry(0, 0, 640, 480);
    lesson.show();
    QtDialogs dialogs;
    dialogs.SetWindowInFront([&lesson] { return &lesson; });
    std::vector<ShownBox> shown = AnswerBoxes([&dialogs] {
        dialogs.ShowMessage("This is a message.", "Caption", MessageIcon::Information);
        // A box closed by accept() with no button pressed does not count as OK.
        EXPECT_FALSE(dialogs.AskOkCancel("Shall we?", "Question"));
    });
    ASSERT_EQ(shown.size(), 2u);
    for (const ShownBox& box : shown) {
        EXPECT_EQ(box.Owner, &lesson);
        EXPECT_NEAR(box.Place.center().x(), lesson.geometry().center().x(), 1);
        EXPECT_NEAR(box.Place.center().y(), lesson.geometry().center().y(), 1);
    }

    // A modal window in front of the lesson owns the box asked while it is up.
    QDialog logon(&lesson);
    logon.setGeometry(100, 100, 300, 200);
    // exec() blocks, so what is to happen while the logon is up is queued beforehand and runs in
    // its event loop. The inner box is answered first; then logon.accept() lets exec() return.
    QTimer::singleShot(0, &logon, [&] {
        shown = AnswerBoxes(
            [&dialogs] { dialogs.ShowMessage("Wrong number.", "Caption", MessageIcon::None); });
        logon.accept();
    });
    logon.exec();
    ASSERT_EQ(shown.size(), 1u);
    // The function set above still returns the lesson, so an open modal window goes before it as
    // owner.
    EXPECT_EQ(shown[0].Owner, &logon);
    EXPECT_NEAR(shown[0].Place.center().x(), logon.geometry().center().x(), 1);
    EXPECT_NEAR(shown[0].Place.center().y(), logon.geometry().center().y(), 1);
}

}  // namespace
}  // namespace tessaline
