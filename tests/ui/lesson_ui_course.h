#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "scripted_dialogs.h"
#include "temp_dir.h"
#include "ui/platform/text_conversion.h"
#include "ui/player.h"

namespace tessaline::testing {

// The colours of the fixture's pictures, each different, so that a picture drawn in the wrong
// place shows.
inline const QColor kBackdropColour(90, 110, 130);
inline const QColor kFirstPictureColour(10, 120, 10);
inline const QColor kPastedColour(200, 50, 200);
inline const QColor kWindowPictureColour(250, 200, 0);
inline const QColor kRevboxColour(230, 230, 230);
inline const QColor kMapColour(60, 60, 90);
// The aims and summary page: its picture, the unfold button released and pressed, the close
// button and the text holder.
inline const QColor kPageColour(250, 240, 200);
inline const QColor kUnfoldColour(0, 150, 150);
inline const QColor kPressedColour(150, 0, 150);
inline const QColor kCloseColour(100, 100, 0);
inline const QColor kTextHolderColour(220, 255, 220);
// Row r of the strip is blue, green or grey by the look; a column's red is 20 x its number.
inline QColor StripColour(int column, ButtonLook look) {
    const int red = 20 * column;
    switch (look) {
        case ButtonLook::Normal:
            return QColor(red, 0, 200);
        case ButtonLook::Pressed:
            return QColor(red, 200, 0);
        case ButtonLook::Disabled:
            break;
    }
    return QColor(red, 128, 128);
}

// Scripted answers; ending the program throws unless the test wants the process to end.
class TestDialogs : public ScriptedDialogs {
  public:
    bool EndProcess = false;
    [[noreturn]] void EndProgram(int status) override {
        if (EndProcess) {
            std::fflush(nullptr);
            std::_Exit(status);
        }
        throw ProgramEnded{status};
    }
};

// The fixture course tests/data/lesson_ui in a directory of its own, with its pictures drawn
// (lesson pictures are found by content, so bitmaps stand for the GIF files), and a player
// on it that plays as on a 256-colour display (plain grey text boxes).
class LessonUiCourse {
  public:
    // Without the engine started, the front screen starts it.
    explicit LessonUiCourse(bool start_engine = true) {
        dir_.CopyFixture(TESSALINE_TEST_DATA "/lesson_ui");
        Save(Solid(640, 480, kBackdropColour), "back.bmp");
        Save(Solid(427, 423, kFirstPictureColour), "lu0101.gif");
        Save(Solid(40, 30, kPastedColour), "lu0102.gif");
        Save(Solid(40, 29, kWindowPictureColour), "lu0103.gif");
        Save(Solid(369, 420, kRevboxColour), "revbox.dib");
        Save(Solid(640, 480, kMapColour), "newmap.dib");
        for (const char* holder : {"iconmdi1.dib", "iconmdi2.dib"}) {
            Save(Solid(32, 32, kMapColour), holder);
        }
        for (const char* page : {"zz_aim.dib", "zz_sum.dib"}) {
            Save(Solid(427, 423, kPageColour), page);
        }
        for (const char* strip : {"zz_abt.Dib", "zz_sbt.Dib"}) {
            QImage cells = Solid(174, 39, kUnfoldColour);
            QPainter(&cells).fillRect(87, 0, 87, 39, kPressedColour);
            Save(cells, strip);
        }
        Save(Solid(498, 108, kCloseColour), "aimsum.dib");
        for (const char* box : {"AimBox.bmp", "SumBox.bmp"}) {
            Save(Solid(330, 480, kTextHolderColour), box);
        }
        QImage strip(6 * 83, 3 * 36, QImage::Format_RGB32);
        {
            QPainter painter(&strip);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 6; ++column) {
                    painter.fillRect(column * 83, row * 36, 83, 36,
                                     StripColour(column, static_cast<ButtonLook>(row)));
                }
            }
        }
        Save(strip, "cmd11.dib");
        colours_ = 256;
        player_ = std::make_unique<Player>(dir_.Path(), dir_.Path(), colours_, dialogs_);
        if (start_engine) {
            player_->StartEngine();
        }
    }

    static QImage Solid(int width, int height, const QColor& colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    void Save(const QImage& image, const std::string& name) const {
        image.save(PathToQString(dir_.Path() / name), "BMP");
    }

    // Opens the lesson at the screen as the course map would.
    bool Open(int screen) {
        const LessonStartResult start = player_->LocateStart(1, screen);
        return start.Start && player_->StartLesson(*start.Start);
    }

    // A new run of the program on the same directory, as after a restart.
    void Restart(bool start_engine = true) {
        player_.reset();
        player_ = std::make_unique<Player>(dir_.Path(), dir_.Path(), colours_, dialogs_);
        if (start_engine) {
            player_->StartEngine();
        }
    }

    Player& Play() { return *player_; }
    LessonWindow& Lesson() { return player_->Lesson(); }
    TestDialogs& Dialogs() { return dialogs_; }
    const std::filesystem::path& Path() const { return dir_.Path(); }

  private:
    TempDir dir_;
    TestDialogs dialogs_;
    int colours_ = 0;
    std::unique_ptr<Player> player_;
};

// Runs the action on the first modal window that opens while `wait` runs (a wait that returns
// when that window closes), and closes it with reject() if the action left it open; any
// later modal window is rejected at once, so that a fault cannot leave the test waiting.
// Returns how many modal windows opened.
inline int WhileModal(const std::function<void()>& wait,
                      const std::function<void(QDialog&)>& action) {
    int seen = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr) {
            return;
        }
        if (++seen == 1) {
            action(*modal);
        }
        if (modal->isVisible()) {
            modal->reject();
        }
    });
    watcher.start(10);
    wait();
    return seen;
}

}  // namespace tessaline::testing
