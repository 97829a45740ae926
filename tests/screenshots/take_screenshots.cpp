// Plays screens of the sample course on the offscreen platform and saves what the learner
// sees as PNG pictures: `take-screenshots COURSE OUTPUT_DIRECTORY`. Notes, questions and text
// windows are photographed over the lesson window, then closed.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "shell/dialogs.h"
#include "ui/platform/button_3d.h"
#include "ui/platform/image_button.h"
#include "ui/platform/text_conversion.h"
#include "ui/player.h"

namespace tessaline {
namespace {

// Writes every message to standard error; asks no one.
class PrintingDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon) override {
        std::cerr << caption << ": " << text << "\n";
    }
    [[noreturn]] void EndProgram(int status) override {
        std::fflush(nullptr);
        std::_Exit(status);
    }
};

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
    if (argc != 3) {
        std::cerr << "usage: take-screenshots COURSE OUTPUT_DIRECTORY\n";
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
        PrintingDialogs dialogs;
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
