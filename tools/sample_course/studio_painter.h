#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include "shell/pixel_rect.h"
#include "shell/text_style.h"
#include "simulation/studio_scene.h"
#include "simulation/task_layout.h"

namespace tessaline::sample {

// How large a scene's windows are drawn: the height of a title bar, the pixel size of their
// text, the height of a property row (0: the simulation screens' rows, where their scripts
// test them), the side of a tool's cell and the height of a menu item.
struct SceneLook {
    int TitleHeight = 18;
    int FontSize = 11;
    int RowHeight = 0;
    int ToolCell = 28;
    int MenuItemHeight = 16;
    int MenuBarTop = 0;  // where a dropped menu's title stands, -1 when the scene has no bar
};

// The look of the simulation screens' pictures, 640 x 317 and smaller.
inline constexpr SceneLook kSimulationLook{};

QRect ToQRect(const PixelRect& rect);
PixelRect ToPixelRect(const QRect& rect);
QColor ToQColor(RgbColour colour);
QString ToQString(std::string_view text);

void DrawPanelText(QPainter& painter, const QRect& area, const QString& text, const QFont& font,
                   const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignVCenter);

// A window frame with its title bar; returns its client area.
QRect DrawWindowFrame(QPainter& painter, const QRect& frame, const QString& title, int title_height,
                      int font_size);
void DrawHandles(QPainter& painter, const QRect& area);
void DrawControl(QPainter& painter, const SceneControl& control, const QPoint& origin,
                 int font_size);
void DrawToolbox(QPainter& painter, const QRect& area, int cell, int selected);
// One window of a scene, as its kind draws it.
void DrawSceneWindow(QPainter& painter, const SceneWindow& window, const SceneLook& look);
// The client area of a form or dialog window drawn with that look.
QRect SceneClient(const SceneWindow& window, const SceneLook& look);
// Where row r of a property list lies, as that look draws it.
QRect PropertyRowArea(const SceneWindow& panel, const SceneLook& look, int row);
// The cell of tool t in a toolbox window drawn with that look.
QRect ToolCell(const SceneWindow& toolbox, const SceneLook& look, int tool);
// Where line l of a code window's text lies.
QRect CodeLineArea(const SceneWindow& code, const SceneLook& look, int line);
// The menu bar of the imitation's menu tree across the bar, menu `open_menu` dropped (-1 for
// none); where the title of a menu stands on it.
void DrawMenuBar(QPainter& painter, const QRect& bar, int font_size, int open_menu);
int MenuTitleLeft(const QRect& bar, int font_size, int menu);
// The area a dropped-down menu covers, with the menu bar's title above it.
QRect MenuArea(const SceneMenu& menu, const SceneLook& look, int title_left);
void DrawDropMenu(QPainter& painter, const SceneMenu& menu, const SceneLook& look, int title_left);
void DrawMark(QPainter& painter, const SceneMark& mark);
void DrawPointer(QPainter& painter, const QPointF& tip);
void DrawTip(QPainter& painter, const QPoint& at, const QString& text);
// The scene's windows, then its rubber band, marks and pointer (its menu the caller places).
void DrawScene(QPainter& painter, const StudioScene& scene, const SceneLook& look);

}  // namespace tessaline::sample
