#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "questions/test_selection.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/program_window.h"
#include "way_in/course_map_state.h"

class QMenu;

namespace tessaline {

class Button3D;
class Panel3D;

// The course map "frmNavigate": the unit panels down the left, the unit area with the topic
// and screen panels of the unit on display, and the button row. It draws what the map's
// state tells it through CourseMapView and hands clicks, double-clicks and keys on; the
// state sees keys before the controls do. Every panel and button takes the keyboard focus
// (Tab), Space clicks the focused one, and each has an accessible name. For a course with
// tests a Test button stands beside Progress, whose menu offers the course test and the unit
// test. Closing the window ends the program.
class CourseMapWindow : public ProgramWindow, public CourseMapView {
    Q_OBJECT

  public:
    CourseMapWindow(const FontMapper& fonts, Dialogs& dialogs, QWidget* parent = nullptr);

    // The window's looks for the display and the course: the background picture (null when
    // missing), the icon, the highlight colour and the caption.
    void Prepare(const QImage& background, const QImage& icon, int display_colours,
                 const QString& course_name);
    // The map's keys: true when the key was the map's, and the focused control never sees it.
    void SetKeyHandler(std::function<bool(int key, int shift)> handler);

    void ShowUnitPanels(const std::vector<std::string>& names) override;
    void SetUnitLook(int unit_index, PanelLook look) override;
    void HideUnitArea() override;
    void ShowUnitArea(int unit_index, const UnitLayout& layout) override;
    void SetTopicLook(int panel, PanelLook look) override;
    void SetScreenLook(int screen, PanelLook look) override;
    void SetButtonEnabled(MapButton button, bool enabled) override;
    void ShowTestButton(bool shown) override;
    void SetBusyPointer(bool busy) override;
    void ShowMap() override;
    void HideMap() override;
    void ReturnToLesson() override;

    // The panels as they are on screen: nullptr for a panel not shown.
    Panel3D* UnitPanel(int index) const;
    Panel3D* TopicPanel(int index) const;
    Panel3D* ScreenPanel(int screen) const;
    QWidget* UnitArea() const { return area_; }
    Button3D* Button(MapButton button) const;
    Button3D* TestButton() const { return test_; }
    QMenu* TestMenu() const { return test_menu_; }

  signals:
    void UnitClicked(int index);
    void TopicClicked(int index);
    void TopicDoubleClicked(int index);
    void ScreenClicked(int screen);
    void ScreenDoubleClicked(int screen);
    void ButtonClicked(MapButton button);
    // A test chosen from the Test button's menu.
    void TestChosen(TestKind kind);
    // Close: the lesson that Navigate left comes back.
    void ReturnToLessonWanted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    Panel3D* NewPanel(QWidget* parent, const MapPanel& panel, const QString& accessible_name);
    void SetLook(Panel3D& panel, PanelLook look, int bevel_width);
    void ShowCaption();
    // The key as the map sees it first; true when it was the map's.
    bool MapKey(QKeyEvent& key);
    Button3D* NewButton(const char* name, const char* caption);
    // Places the button row, with the Test button beside Progress when it is shown.
    void PlaceButtons();
    void OpenTestMenu();

    const FontMapper& fonts_;
    QImage background_;
    QColor highlight_;
    QString course_name_;
    std::function<bool(int, int)> key_handler_;
    std::vector<Panel3D*> unit_panels_;
    QWidget* area_;
    // The panels of the unit on display, by index, with their laid-out places.
    std::map<int, Panel3D*> topic_panels_;
    std::map<int, Panel3D*> screen_panels_;
    std::map<int, QRect> topic_places_;
    std::array<Button3D*, kMapButtonCount> buttons_{};
    Button3D* test_;
    QMenu* test_menu_;
    Button3D* hide_;
    bool shown_before_ = false;
};

}  // namespace tessaline
