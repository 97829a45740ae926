// Plays screens of the sample course on the offscreen platform and saves what the learner
// sees as PNG pictures: `take-screenshots COURSE OUTPUT_DIRECTORY`. Notes, questions and text
// windows are photographed over the lesson window, then closed. `take-screenshots --xwd SCREEN
// PICTURE` saves the 640 x 480 corner of a virtual display's screen file as a PNG picture
// instead, for the windows an end-to-end script has brought up.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>

#include "printing_dialogs.h"
#include "shell/dialogs.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/image_button.h"
#include "ui/platform/text_conversion.h"
#include "ui/player.h"

namespace tessaline {
namespace {

// The window with the modal window over it at its place, as the screen shows them; the
// offscreen platform draws no frames, so the modal window gets a thin edge of its own.
QImage Composite(QWidget& window, QWidget* over) {
    QImage shot = window.grab().toImage();
    if (over != nullptr) {
        QPainter painter(&shot);
        const QPoint place = window.mapFromGlobal(over->geometry().topLeft());
        painter.drawImage(place, over->grab().toImage());
        painter.setPen(QColor(64, 64, 64));
        painter.drawRect(QRect(place, over->size()).adjusted(-1, -1, 0, 0));
    }
    return shot;
}

// The screen file of the virtual display, an XWD image: a header of big-endian 32-bit fields
// (its size, then at field 7 the pixel format, 12 the bytes of a row and 19 the colour map's
// entries of 12 bytes), then rows of 32-bit pixels, blue first. Its 640 x 480 corner, or a
// null picture when the file is not such an image.
QImage ScreenCorner(const QString& file) {
    QFile screen(file);
    if (!screen.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = screen.readAll();
    const auto field = [&bytes](int index) -> std::uint32_t {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<std::uint8_t>(bytes[index * 4 + i]);
        }
        return value;
    };
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    if (bytes.size() < 100 || field(11) != 32 || field(7) != 0) {
        return {};
    }
    const qsizetype row = field(12);
    const qsizetype pixels = field(0) + qsizetype{field(19)} * 12;
    if (bytes.size() < pixels + row * kHeight || row < kWidth * 4) {
        return {};
    }
    QImage corner(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        const auto* line =
            reinterpret_cast<const std::uint8_t*>(bytes.constData() + pixels + y * row);
        for (int x = 0; x < kWidth; ++x) {
            corner.setPixel(x, y, qRgb(line[4 * x + 2], line[4 * x + 1], line[4 * x]));
        }
    }
    return corner;
}

struct Shot {
    const char* File;
    int Unit;
    int Screen;
    int Continues;
    bool PhotographModal;  // the note or text window that the last step opens
    std::function<void(Player&)> LastStep;
    // The window photographed: the lesson window unless said otherwise.
    std::function<QWidget&(Player&)> Window = [](Player& player) -> QWidget& {
        return player.Lesson();
    };
};

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
    using namespace tessaline;
    if (argc == 4 && std::string(argv[1]) == "--xwd") {
        const QImage corner = ScreenCorner(QString::fromLocal8Bit(argv[2]));
        if (corner.isNull() || !corner.save(QString::fromLocal8Bit(argv[3]))) {
            std::cerr << "cannot save the screen of " << argv[2] << " as " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: take-screenshots COURSE OUTPUT_DIRECTORY\n"
                     "       take-screenshots --xwd SCREEN_FILE PICTURE\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::filesystem::path course = argv[1];
    const std::filesystem::path output = argv[2];
    const auto cont = [](Player& player) {
        player.Session().Commands().Run(LessonCommand::Continue);
    };
    const Shot shots[] = {
        {"screenshot-lesson.png", 1, 5, 1, false, cont},
        {"screenshot-note.png", 1, 2, 2, true, cont},
        {"screenshot-question.png", 1, 6, 3, true, cont},
        {"screenshot-review.png", 1, 3, 1, true,
         [](Player& player) { player.Session().Commands().Run(LessonCommand::Review); }},
        {"screenshot-map.png", 1, 2, 1, false,
         [](Player& player) { player.Session().Commands().Run(LessonCommand::Navigate); },
         [](Player& player) -> QWidget& { return player.CourseMap(); }},
        {"screenshot-glossary.png", 1, 2, 1, true,
         [](Player& player) {
             player.Session().Commands().Run(LessonCommand::Navigate);
             // The first term chosen, once the window is up.
             QTimer::singleShot(100, [] {
                 if (QWidget* modal = QApplication::activeModalWidget()) {
                     modal->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
                 }
             });
             emit player.CourseMap().Button(MapButton::Glossary)->clicked();
         },
         [](Player& player) -> QWidget& { return player.CourseMap(); }},
        {"screenshot-aims.png", 1, 0, 1, false,
         [](Player& player) {
             emit player.Notes()
                 .findChild<ImageButton*>(QStringLiteral("picEraseShowButton"))
                 ->Clicked();
         },
         [](Player& player) -> QWidget& { return player.Notes(); }},
    };
    for (const Shot& shot : shots) {
        testing::PrintingDialogs dialogs;
        Player player(course, course, 0, dialogs);
        player.StartEngine();
        const LessonStartResult start = player.LocateStart(shot.Unit, shot.Screen);
        if (!start.Start || !player.StartLesson(*start.Start)) {
            std::cerr << "cannot start: " << start.Problem << "\n";
            return 1;
        }
        QImage picture;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (shot.PhotographModal && picture.isNull()) {
                    picture = Composite(shot.Window(player), modal);
                }
                modal->accept();
            }
        });
        watcher.start(200);
        for (int step = 1; step < shot.Continues; ++step) {
            cont(player);
        }
        shot.LastStep(player);
        QApplication::processEvents();
        if (picture.isNull()) {
            picture = Composite(shot.Window(player), nullptr);
        }
        if (!picture.save(PathToQString(output / shot.File))) {
            std::cerr << "cannot write " << shot.File << "\n";
            return 1;
        }
    }
    return 0;
}
