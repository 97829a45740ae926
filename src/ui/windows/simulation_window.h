#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulation/imitation.h"
#include "simulation/unit_script.h"
#include "ui/platform/font_mapper.h"
#include "ui/windows/lesson_window.h"
#include "ui/windows/task_box.h"

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QMouseEvent;

namespace tessaline {

// The buttons of the simulation window, in number order: no Review, and Skip task.
inline constexpr std::array<LessonButton, kLessonButtonCount - 1> kSimulationWindowButtons = {
    LessonButton::Exit,     LessonButton::Help,     LessonButton::Navigate,
    LessonButton::Footnote, LessonButton::SkipTask, LessonButton::Continue};

// A picture box of the imitation: its picture at the top left corner over its background.
class ImitationPicture : public QWidget {
    Q_OBJECT

  public:
    explicit ImitationPicture(QWidget* parent);

    void SetPicture(const QImage& picture);
    void SetBackground(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
    QColor background_;
};

// The simulation window "frmsim": the lesson window with the imitated environment on top of
// it. Its menu bar "menutop(0)" ... "menutop(7)" carries the environment's menus as the core's
// tree gives them; below it lie the toolbar "picSmartIcons", the screen area "scrn" and the
// dialog area "dlg" with their controls ("scrn_txb(1)" ...), the sizing handles, the pointer
// panel "pnlPointer" and the task box "picTask", under the lesson's own objects and buttons.
// It shows the imitation as the core's model holds it, told of each change through the
// model's observer, and reports every action on it as one SimEvent; it decides nothing.
class SimulationWindow : public LessonWindow, public ImitationObserver {
    Q_OBJECT

  public:
    // Reads a picture of the course by its name; a null picture when it cannot be read (the
    // reader has said why).
    using PictureReader = std::function<QImage(const std::string&)>;

    SimulationWindow(Dialogs& dialogs, const FontMapper& fonts, QWidget* parent = nullptr);

    // The imitation to show and the learner's own changes to write into (a list's choice, a
    // text box's text and selection), and where its pictures come from.
    void SetImitation(Imitation* imitation, PictureReader pictures);
    // The window is dressed for its first simulation screen: from now on it reads the
    // pictures the imitation names.
    void Load();

    TaskBox& Task() { return *task_box_; }
    QMenu* ControlMenu() const { return useful_top_; }

    void ElementChanged(ElementArray array, int index) override;
    void AreaChanged(AreaId area) override;
    void ToolbarChanged() override;
    void MenusChanged() override;
    void ControlMenuChanged() override;
    void PopupRequested(PixelPoint at) override;
    void HandlesChanged() override;
    void FocusChanged() override;

  signals:
    // An action on the imitation, for the script: a typed character the script sets to 0 is
    // not taken by its text box.
    void Acted(SimEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // What a widget of the imitation stands for.
    struct Role {
        enum Kind { Toolbar, Screen, Dialog, Element } What = Element;
        ElementArray Array = ElementArray::ScrnTxb;
        int Index = 0;
    };

    void BuildMenus();
    void ShowAll();
    void Report(SimEvent event);
    bool MouseOnArea(const Role& role, QEvent* event);
    bool MouseOnElement(const Role& role, QEvent* event);
    void Drop(int source, const QPoint& global);
    bool KeyOnElement(const Role& role, QObject* watched, QKeyEvent* event);
    bool Deliver(QObject* control, QKeyEvent* event);
    QAction* ShortcutItem(const QKeyEvent& event) const;
    QWidget* MakeElementWidget(ElementArray array, int index);
    void ShowElement(QWidget& widget, const ImitationElement& element);
    void StackElements(AreaId area);
    void ShowPicture(ImitationPicture& widget, std::string& shown, const std::string& name);
    void ConnectElement(QWidget* widget, ElementArray array, int index);
    // Writes the learner's own change of a text box into the model.
    void TakeTextFromWidget(ElementArray array, int index);

    const FontMapper& fonts_;
    Imitation* imitation_ = nullptr;
    PictureReader pictures_;
    QMenuBar* menu_bar_;
    std::array<QMenu*, kMenuCount> menus_{};
    std::array<std::vector<QAction*>, kMenuCount> items_{};
    QMenu* useful_top_;
    ImitationPicture* toolbar_;
    std::string toolbar_shown_;
    std::array<ImitationPicture*, 2> areas_{};
    std::array<std::string, 2> area_pictures_{};
    std::map<std::pair<ElementArray, int>, QWidget*> elements_;
    std::map<const QObject*, Role> roles_;
    std::array<QWidget*, 9> handles_{};
    std::array<QWidget*, 5> frame_lines_{};
    TaskBox* task_box_;
    // A picture pressed, from where, and whether it has moved far enough to be dragged.
    struct Drag {
        int Source = 0;
        QPoint From;
        bool Moved = false;
    };
    std::optional<Drag> drag_;
    // Set while a control of the imitation takes a key the window has seen already.
    bool delivering_ = false;
    // Set while the window shows the model, so that the controls' own signals do not write
    // back what they are shown.
    bool showing_ = false;
    bool loaded_ = false;
};

}  // namespace tessaline
