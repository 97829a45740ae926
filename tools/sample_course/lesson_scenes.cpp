#include "lesson_scenes.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygonF>
#include <optional>
#include <utility>

#include "course_art.h"

namespace tessaline::sample {

namespace {

using namespace colours;

// The illustration fills the top of a main picture; text boxes lie over the reading panel
// below it.
constexpr int kIllustrationHeight = 214;

const QColor kFace(236, 239, 242);
const QColor kFieldWhite(252, 252, 250);
const QColor kTitleLeft(40, 92, 112);
const QColor kTitleRight(70, 132, 146);

struct FormControl {
    enum class Kind { Button, Label, CheckBox, EmptyLabel, TextField, Option, Frame };
    Kind Type;
    QRect Area;  // in the form's client area
    QString Text;
    bool Selected = false;
};

struct PropertyRow {
    QString Name;
    QString Value;
    QColor Swatch = QColor();
};

struct PropertyPanel {
    QString Object;
    std::vector<PropertyRow> Rows;
    int Selected = -1;
};

struct FormWindow {
    QString Caption = QStringLiteral("Form1");
    std::vector<FormControl> Controls;
    bool Grid = false;
    std::optional<QRect> RubberBand;  // in the client area
    QColor Back = QColor();           // the form's BackColor; the window face when not set
    bool Selected = false;            // the form itself is selected: handles on its frame
    bool TabOrder = false;            // numbered badges show the order of the Tab key
};

// A menu of the menu bar, dropped down below its title.
struct DropMenu {
    int Title = 0;  // index into MenuTitles()
    QStringList Items;
    int Selected = -1;
};

// The colour palette that opens beside the BackColor property.
struct ColourPalette {
    QRect Area;
    int Selected = -1;
};

struct Highlight {
    QRect Area;
    QString Tag;
};

// What a main picture shows, and the changes a later picture of the same screen makes.
struct StudioScene {
    enum class View {
        Studio,
        FormAndProperties,
        Project,
        Code,
        Running,
        Event,
        Design,
        Screen,
        RunningForm
    };
    View Kind = View::Studio;
    FormWindow Form;
    PropertyPanel Properties;
    int SelectedTool = -1;
    bool ToolTip = false;
    std::vector<QString> Code;
    int ErrorLine = -1;
    QString Message;  // running program's label
    std::vector<Highlight> Highlights;
    std::optional<DropMenu> Menu;
    std::optional<ColourPalette> Palette;
    bool StartTip = false;  // the tip of the toolbar's start button
    std::optional<QPointF> Pointer;
};

void DrawPanelText(QPainter& painter, const QRect& area, const QString& text, const QFont& font,
                   const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, flags, text);
}

// A window of the environment; returns its client area.
QRect DrawWindow(QPainter& painter, const QRect& frame, const QString& title, int title_height,
                 int font_size) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 60, 28));
    painter.drawRoundedRect(QRectF(frame).translated(2, 3), 4, 4);
    painter.setBrush(kFace);
    painter.setPen(QPen(kSlate, 1));
    painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const QRect bar(frame.left() + 1, frame.top() + 1, frame.width() - 2, title_height);
    QPainterPath path;
    path.addRoundedRect(QRectF(bar), 3, 3);
    painter.setClipPath(path);
    FillHorizontalGradient(painter, bar, kTitleLeft, kTitleRight);
    painter.setClipping(false);
    DrawPanelText(painter, bar.adjusted(6, 0, -4, 0), title, SansFont(font_size, true), kWhite);
    painter.restore();
    return QRect(frame.left() + 2, bar.bottom() + 1, frame.width() - 4,
                 frame.bottom() - bar.bottom() - 2);
}

void DrawHandles(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    const QRect outer = area.adjusted(-3, -3, 3, 3);
    const int xs[3] = {outer.left(), outer.center().x() - 2, outer.right() - 4};
    const int ys[3] = {outer.top(), outer.center().y() - 2, outer.bottom() - 4};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i != 1 || j != 1) {
                painter.drawRect(xs[i], ys[j], 5, 5);
            }
        }
    }
    painter.restore();
}

void DrawControl(QPainter& painter, const FormControl& control, const QPoint& origin,
                 int font_size) {
    const QRect area = control.Area.translated(origin);
    painter.save();
    switch (control.Type) {
        case FormControl::Kind::Button: {
            QLinearGradient gradient(area.topLeft(), area.bottomLeft());
            gradient.setColorAt(0, QColor(250, 251, 252));
            gradient.setColorAt(1, QColor(214, 222, 229));
            painter.setBrush(gradient);
            painter.setPen(QPen(kSlate, 1));
            painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            DrawPanelText(painter, area, control.Text, SansFont(font_size), kInk,
                          Qt::AlignCenter | Qt::TextShowMnemonic);
            break;
        }
        case FormControl::Kind::Label:
            DrawPanelText(painter, area.adjusted(3, 0, 0, 0), control.Text, SansFont(font_size),
                          kInk, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
            break;
        case FormControl::Kind::EmptyLabel:
            painter.setPen(QPen(kSlate, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            break;
        case FormControl::Kind::TextField:
            painter.setBrush(kFieldWhite);
            painter.setPen(QPen(kSlate, 1));
            painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
            DrawPanelText(painter, area.adjusted(4, 0, 0, 0), control.Text, SansFont(font_size),
                          kInk);
            break;
        case FormControl::Kind::Option:
        case FormControl::Kind::CheckBox: {
            // A round option button or a square check box, then the caption beside it.
            const int box = font_size + 1;
            painter.setBrush(kFieldWhite);
            painter.setPen(QPen(kSlate, 1));
            if (control.Type == FormControl::Kind::Option) {
                painter.drawEllipse(
                    QRectF(area.left() + 2, area.center().y() - box / 2.0, box, box));
            } else {
                painter.drawRect(QRect(area.left() + 2, area.center().y() - box / 2, box, box));
            }
            DrawPanelText(painter, area.adjusted(box + 7, 0, 0, 0), control.Text,
                          SansFont(font_size), kInk);
            break;
        }
        case FormControl::Kind::Frame: {
            const QFont font = SansFont(font_size);
            const int half = QFontMetrics(font).height() / 2;
            painter.setPen(QPen(kSlate, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(area).adjusted(0.5, half + 0.5, -0.5, -0.5), 3, 3);
            const int width = QFontMetrics(font).horizontalAdvance(control.Text) + 8;
            const QRect caption(area.left() + 8, area.top(), width, 2 * half);
            painter.fillRect(caption, kFace);
            DrawPanelText(painter, caption, control.Text, font, kInk, Qt::AlignCenter);
            break;
        }
    }
    painter.restore();
    if (control.Selected) {
        DrawHandles(painter, area);
    }
}

void DrawForm(QPainter& painter, const QRect& frame, const FormWindow& form, int title_height,
              int font_size) {
    const QRect client = DrawWindow(painter, frame, form.Caption, title_height, font_size);
    painter.save();
    if (form.Back.isValid()) {
        painter.fillRect(client, form.Back);
    }
    if (form.Grid) {
        painter.setPen(QPen(QColor(176, 188, 200), 1));
        for (int y = client.top() + 6; y < client.bottom() - 2; y += 8) {
            for (int x = client.left() + 6; x < client.right() - 2; x += 8) {
                painter.drawPoint(x, y);
            }
        }
    }
    for (const FormControl& control : form.Controls) {
        DrawControl(painter, control, client.topLeft(), font_size);
    }
    if (form.RubberBand) {
        painter.setPen(QPen(kInk, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(form.RubberBand->translated(client.topLeft()));
    }
    if (form.TabOrder) {
        const QFont font = SansFont(10, true);
        int number = 0;
        for (const FormControl& control : form.Controls) {
            const QRectF badge(client.left() + control.Area.left() - 7,
                               client.top() + control.Area.top() - 7, 15, 15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kAmber);
            painter.drawEllipse(badge);
            DrawPanelText(painter, badge.toRect(), QString::number(number++), font, kWhite,
                          Qt::AlignCenter);
        }
    }
    painter.restore();
    if (form.Selected) {
        DrawHandles(painter, frame.adjusted(3, 3, -3, -3));
    }
}

void DrawProperties(QPainter& painter, const QRect& frame, const PropertyPanel& panel,
                    int title_height, int row_height, int font_size) {
    const QRect client =
        DrawWindow(painter, frame, QStringLiteral("Properties"), title_height, font_size);
    painter.save();
    const QRect object(client.left() + 3, client.top() + 3, client.width() - 6, row_height);
    painter.fillRect(object, kFieldWhite);
    painter.setPen(QPen(kSlate, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(object.adjusted(0, 0, -1, -1));
    DrawPanelText(painter, object.adjusted(4, 0, 0, 0), panel.Object, SansFont(font_size, true),
                  kInk);
    const int name_width = client.width() * 9 / 20;
    int y = object.bottom() + 4;
    for (std::size_t i = 0; i < panel.Rows.size() && y + row_height <= client.bottom(); ++i) {
        const QRect row(client.left() + 3, y, client.width() - 6, row_height);
        QColor fill = i % 2 == 0 ? QColor(246, 248, 249) : QColor(234, 239, 242);
        if (static_cast<int>(i) == panel.Selected) {
            fill = QColor(243, 226, 190);
        }
        painter.fillRect(row, fill);
        painter.setPen(QPen(QColor(204, 212, 220), 1));
        painter.drawLine(row.left() + name_width, row.top(), row.left() + name_width, row.bottom());
        const PropertyRow& property = panel.Rows[i];
        DrawPanelText(painter, QRect(row.left() + 4, row.top(), name_width - 6, row_height),
                      property.Name, SansFont(font_size), kInk);
        QRect value(row.left() + name_width + 4, row.top(), row.width() - name_width - 6,
                    row_height);
        if (property.Swatch.isValid()) {
            const QRect swatch(value.left(), row.top() + 3, row_height - 6, row_height - 6);
            painter.fillRect(swatch, property.Swatch);
            painter.setPen(QPen(kSlate, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            value.setLeft(swatch.right() + 4);
        }
        DrawPanelText(painter, value, property.Value, SansFont(font_size), kTealDeep);
        y += row_height;
    }
    painter.restore();
}

// One tool glyph of the toolbox, drawn in a cell of the given size.
void DrawTool(QPainter& painter, const QRect& cell, int tool, bool selected) {
    painter.save();
    painter.setBrush(selected ? QColor(243, 226, 190) : QColor(246, 248, 249));
    painter.setPen(QPen(selected ? kAmber : QColor(196, 206, 214), 1));
    painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const QRectF inner = QRectF(cell).adjusted(4, 4, -4, -4);
    painter.setPen(QPen(kTealDeep, 1.2));
    painter.setBrush(Qt::NoBrush);
    switch (tool) {
        case 0: {  // pointer
            QPolygonF arrow;
            arrow << inner.topLeft() << inner.topLeft() + QPointF(0, inner.height())
                  << inner.topLeft() + QPointF(inner.width() * 0.35, inner.height() * 0.7)
                  << inner.topLeft() + QPointF(inner.width() * 0.8, inner.height() * 0.7);
            painter.setBrush(kInk);
            painter.drawPolygon(arrow);
            break;
        }
        case 1:  // label
            DrawPanelText(painter, cell, QStringLiteral("A"), SerifFont(cell.height() - 5, true),
                          kTealDeep, Qt::AlignCenter);
            break;
        case 2:  // text box
            painter.setBrush(kFieldWhite);
            painter.drawRect(inner.adjusted(0, inner.height() * 0.2, 0, -inner.height() * 0.2));
            painter.drawLine(inner.center() + QPointF(-inner.width() * 0.2, -2),
                             inner.center() + QPointF(-inner.width() * 0.2, 2));
            break;
        case 3:  // command button
            painter.setBrush(kTealSoft);
            painter.drawRoundedRect(
                inner.adjusted(0, inner.height() * 0.2, 0, -inner.height() * 0.2), 2, 2);
            break;
        case 4:  // check box
            painter.drawRect(inner.adjusted(1, 1, -1, -1));
            painter.drawLine(inner.topLeft() + QPointF(3, inner.height() * 0.5),
                             inner.center() + QPointF(0, inner.height() * 0.3));
            painter.drawLine(inner.center() + QPointF(0, inner.height() * 0.3),
                             inner.topRight() + QPointF(-2, 2));
            break;
        case 5:  // option button
            painter.drawEllipse(inner.adjusted(1, 1, -1, -1));
            painter.setBrush(kTealDeep);
            painter.drawEllipse(inner.center(), inner.width() / 6, inner.width() / 6);
            break;
        case 6:  // list
            painter.setBrush(kFieldWhite);
            painter.drawRect(inner);
            for (int i = 1; i <= 3; ++i) {
                const qreal y = inner.top() + inner.height() * i / 4;
                painter.drawLine(QPointF(inner.left() + 2, y), QPointF(inner.right() - 2, y));
            }
            break;
        case 7:  // picture
            painter.drawRect(inner);
            painter.setBrush(kTealSoft);
            painter.drawPolygon(QPolygonF() << inner.bottomLeft() + QPointF(1, -1)
                                            << inner.center() + QPointF(-1, 0)
                                            << inner.bottomRight() + QPointF(-1, -1));
            break;
        case 8:  // timer
            painter.drawEllipse(inner.adjusted(1, 1, -1, -1));
            painter.drawLine(inner.center(), inner.center() + QPointF(0, -inner.height() * 0.3));
            painter.drawLine(inner.center(), inner.center() + QPointF(inner.width() * 0.25, 0));
            break;
        default:  // frame
            painter.drawRect(inner.adjusted(0, 2, 0, 0));
            painter.fillRect(QRectF(inner.left() + 2, inner.top(), inner.width() * 0.4, 4),
                             QColor(246, 248, 249));
            break;
    }
    painter.restore();
}

const QStringList& ToolNames() {
    static const QStringList names = {QStringLiteral("Pointer"),   QStringLiteral("Label"),
                                      QStringLiteral("Text box"),  QStringLiteral("Button"),
                                      QStringLiteral("Check box"), QStringLiteral("Option"),
                                      QStringLiteral("List"),      QStringLiteral("Picture"),
                                      QStringLiteral("Timer"),     QStringLiteral("Frame")};
    return names;
}

QRect ToolCell(const QRect& toolbox, int tool, int cell) {
    return QRect(toolbox.left() + 2 + (tool % 2) * cell, toolbox.top() + 2 + (tool / 2) * cell,
                 cell, cell);
}

void DrawToolbox(QPainter& painter, const QRect& area, int cell, int selected) {
    painter.save();
    painter.setBrush(kFace);
    painter.setPen(QPen(kSlate, 1));
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    for (int tool = 0; tool < 10; ++tool) {
        DrawTool(painter, ToolCell(area, tool, cell).adjusted(1, 1, -1, -1), tool,
                 tool == selected);
    }
    painter.restore();
}

void DrawToolTip(QPainter& painter, const QPoint& at, const QString& text) {
    painter.save();
    const QFont font = SansFont(10);
    const int width = QFontMetrics(font).horizontalAdvance(text) + 10;
    const QRect tip(at.x(), at.y(), width, 15);
    painter.setBrush(QColor(255, 250, 228));
    painter.setPen(QPen(kInk, 1));
    painter.drawRect(tip);
    DrawPanelText(painter, tip, text, font, kInk, Qt::AlignCenter);
    painter.restore();
}

void DrawHighlight(QPainter& painter, const Highlight& highlight) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(222, 150, 72, 90), 6));
    painter.drawRoundedRect(QRectF(highlight.Area).adjusted(-3, -3, 3, 3), 7, 7);
    painter.setPen(QPen(kAmber, 2.2));
    painter.drawRoundedRect(QRectF(highlight.Area).adjusted(-3, -3, 3, 3), 7, 7);
    if (!highlight.Tag.isEmpty()) {
        const QFont font = SansFont(11, true);
        const int width = QFontMetrics(font).horizontalAdvance(highlight.Tag) + 14;
        QRect tag(highlight.Area.left() + 4, highlight.Area.bottom() - 12, width, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kAmber);
        painter.drawRoundedRect(tag, 9, 9);
        DrawPanelText(painter, tag, highlight.Tag, font, kWhite, Qt::AlignCenter);
    }
    painter.restore();
}

struct MenuTitle {
    QString Name;
    int Left;
};

// The titles of the Studio's menu bar and where they stand in the main picture.
const std::vector<MenuTitle>& MenuTitles() {
    static const std::vector<MenuTitle> titles = {
        {QStringLiteral("File"), 14},     {QStringLiteral("Edit"), 40},
        {QStringLiteral("View"), 66},     {QStringLiteral("Format"), 94},
        {QStringLiteral("Run"), 136},     {QStringLiteral("Debug"), 160},
        {QStringLiteral("Options"), 196}, {QStringLiteral("Window"), 242},
        {QStringLiteral("Help"), 284}};
    return titles;
}

constexpr int kMenuBarTop = 23;
constexpr int kMenuBarHeight = 15;
constexpr int kMenuItemHeight = 16;

void DrawMenuBar(QPainter& painter, const QRect& bar, int font_size, int open_title) {
    painter.fillRect(bar, QColor(244, 246, 247));
    const QFont font = SansFont(font_size);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < MenuTitles().size(); ++i) {
        const MenuTitle& title = MenuTitles()[i];
        const QRect area(title.Left - 3, bar.top(), metrics.horizontalAdvance(title.Name) + 6,
                         bar.height());
        const bool open = static_cast<int>(i) == open_title;
        if (open) {
            painter.fillRect(area, kTealDeep);
        }
        DrawPanelText(painter, area, title.Name, font, open ? kWhite : kInk, Qt::AlignCenter);
    }
}

// The dropped-down menu of a title: below the menu bar, one row per item ("-" a separator).
QRect DropMenuArea(const DropMenu& menu) {
    return QRect(MenuTitles()[static_cast<std::size_t>(menu.Title)].Left - 3,
                 kMenuBarTop + kMenuBarHeight, 132,
                 static_cast<int>(menu.Items.size()) * kMenuItemHeight + 6);
}

// What a later picture must hold to show a menu opening: its title and its items.
QRect MenuPictureArea(const DropMenu& menu) {
    const QRect area = DropMenuArea(menu);
    return QRect(area.left() - 2, kMenuBarTop, area.width() + 8, area.bottom() - kMenuBarTop + 6);
}

void DrawDropMenu(QPainter& painter, const DropMenu& menu) {
    const QRect area = DropMenuArea(menu);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 60, 40));
    painter.drawRect(area.translated(3, 3));
    painter.setBrush(kFieldWhite);
    painter.setPen(QPen(kSlate, 1));
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = SansFont(11);
    int y = area.top() + 3;
    for (int i = 0; i < menu.Items.size(); ++i) {
        const QRect row(area.left() + 2, y, area.width() - 4, kMenuItemHeight);
        if (menu.Items[i] == QStringLiteral("-")) {
            painter.setPen(QPen(QColor(204, 212, 220), 1));
            painter.drawLine(row.left() + 4, row.center().y(), row.right() - 4, row.center().y());
        } else {
            if (i == menu.Selected) {
                painter.fillRect(row, QColor(243, 226, 190));
            }
            DrawPanelText(painter, row.adjusted(10, 0, 0, 0), menu.Items[i], font, kInk);
        }
        y += kMenuItemHeight;
    }
    painter.restore();
}

void DrawPalette(QPainter& painter, const ColourPalette& palette) {
    DrawCard(painter, palette.Area, kWhite, 4);
    const QColor colours[] = {kWhite,
                              kFace,
                              QColor(255, 244, 214),
                              QColor(226, 238, 218),
                              kMist,
                              kSkyTop,
                              kTealSoft,
                              kSand,
                              kAmber,
                              QColor(196, 64, 48),
                              kTeal,
                              kTealDeep,
                              QColor(70, 96, 160),
                              kSlate,
                              kInk,
                              QColor(0, 0, 0)};
    const int cell = (palette.Area.width() - 10) / 4;
    for (int i = 0; i < 16; ++i) {
        const QRect swatch(palette.Area.left() + 5 + (i % 4) * cell,
                           palette.Area.top() + 5 + (i / 4) * cell, cell - 3, cell - 3);
        painter.fillRect(swatch, colours[i]);
        painter.setPen(QPen(i == palette.Selected ? kInk : QColor(176, 188, 200),
                            i == palette.Selected ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch);
    }
}

void DrawToolbar(QPainter& painter, const QRect& bar) {
    painter.fillRect(bar, QColor(232, 237, 240));
    painter.setPen(QPen(QColor(204, 212, 220), 1));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    for (int i = 0; i < 9; ++i) {
        const QRect icon(bar.left() + 6 + i * 19 + (i > 3 ? 8 : 0), bar.top() + 3, 14,
                         bar.height() - 6);
        painter.setPen(QPen(QColor(168, 182, 194), 1));
        painter.setBrush(i == 6 ? kTealSoft : QColor(246, 248, 249));
        painter.drawRoundedRect(QRectF(icon).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        if (i == 6) {  // the start button of the toolbar
            painter.setBrush(kTealDeep);
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(QPolygonF() << QPointF(icon.left() + 4, icon.top() + 3)
                                            << QPointF(icon.left() + 4, icon.bottom() - 2)
                                            << QPointF(icon.right() - 3, icon.center().y()));
        }
    }
}

// The whole environment as it looks at design time.
void DrawStudio(QPainter& painter, const StudioScene& scene) {
    const QRect frame(6, 6, 415, 202);
    const QRect client =
        DrawWindow(painter, frame, QStringLiteral("Tessaline Studio - Project1 [design]"), 16, 10);
    DrawMenuBar(painter, QRect(client.left(), kMenuBarTop, client.width(), kMenuBarHeight), 10,
                scene.Menu ? scene.Menu->Title : -1);
    DrawToolbar(painter, QRect(client.left(), client.top() + 15, client.width(), 20));
    const QRect toolbox(12, 62, 40, 94);
    DrawToolbox(painter, toolbox, 18, scene.SelectedTool);
    DrawForm(painter, QRect(62, 64, 214, 138), scene.Form, 15, 10);
    painter.save();
    const QRect project(284, 62, 131, 46);
    const QRect project_client = DrawWindow(painter, project, QStringLiteral("Project1"), 14, 9);
    DrawPanelText(painter, project_client.adjusted(6, 2, 0, -14), QStringLiteral("Forms"),
                  SansFont(9, true), kInk, Qt::AlignLeft | Qt::AlignTop);
    DrawPanelText(painter, project_client.adjusted(16, 14, 0, 0), QStringLiteral("Form1.tfm"),
                  SansFont(9), kTealDeep, Qt::AlignLeft | Qt::AlignTop);
    painter.restore();
    DrawProperties(painter, QRect(284, 112, 131, 92), scene.Properties, 14, 12, 9);
    if (scene.ToolTip) {
        const QRect cell = ToolCell(toolbox, 3, 18);
        DrawToolTip(painter, QPoint(cell.right() + 6, cell.top() + 2), ToolNames()[3]);
    }
    if (scene.StartTip) {
        DrawToolTip(painter, QPoint(132, 60), QStringLiteral("Start (F5)"));
    }
}

void DrawFormAndProperties(QPainter& painter, const StudioScene& scene) {
    DrawForm(painter, QRect(10, 14, 228, 188), scene.Form, 20, 12);
    DrawProperties(painter, QRect(248, 14, 170, 188), scene.Properties, 20, 20, 11);
}

void DrawProject(QPainter& painter) {
    const QRect client =
        DrawWindow(painter, QRect(24, 16, 220, 184), QStringLiteral("Project1"), 20, 12);
    painter.fillRect(client.adjusted(4, 4, -4, -4), kFieldWhite);
    const struct {
        int Indent;
        QString Text;
        bool Heading;
    } lines[] = {{0, QStringLiteral("Project1.tsp"), true},
                 {1, QStringLiteral("Forms"), true},
                 {2, QStringLiteral("Form1 (Form1.tfm)"), false},
                 {1, QStringLiteral("Modules"), true},
                 {2, QStringLiteral("(none yet)"), false}};
    int y = client.top() + 12;
    for (const auto& line : lines) {
        const int x = client.left() + 12 + line.Indent * 16;
        painter.setPen(QPen(kTealDeep, 1));
        painter.setBrush(line.Heading ? kSand : kTealSoft);
        painter.drawRect(x, y + 4, 10, 10);
        DrawPanelText(painter, QRect(x + 16, y, 170, 18), line.Text, SansFont(12, line.Heading),
                      kInk);
        y += 26;
    }
    FormWindow form;
    form.Grid = true;
    DrawForm(painter, QRect(262, 46, 150, 118), form, 18, 11);
    painter.setPen(QPen(kAmber, 2));
    painter.drawLine(QPointF(200, 82), QPointF(258, 82));
    painter.setBrush(kAmber);
    painter.drawPolygon(QPolygonF() << QPointF(258, 77) << QPointF(266, 82) << QPointF(258, 87));
}

QRect CodeFrame() {
    return QRect(128, 12, 290, 192);
}

// The line boxes of the code window, so that a later picture can replace one line.
QRect CodeLine(int line) {
    const QRect frame = CodeFrame();
    return QRect(frame.left() + 8, frame.top() + 58 + line * 22, frame.width() - 16, 22);
}

void DrawCode(QPainter& painter, const StudioScene& scene) {
    FormWindow form;
    form.Controls = {
        {FormControl::Kind::Button, QRect(14, 14, 70, 24), QStringLiteral("Say Hello")},
        {FormControl::Kind::EmptyLabel, QRect(10, 50, 80, 20), QString()}};
    DrawForm(painter, QRect(8, 40, 108, 110), form, 16, 10);
    const QRect client = DrawWindow(painter, CodeFrame(), QStringLiteral("Form1 - Code"), 20, 12);
    const QFont font = SansFont(11);
    const QRect object(client.left() + 6, client.top() + 6, 130, 20);
    const QRect event(object.right() + 8, object.top(), client.width() - 150, 20);
    for (const auto& [box, text] : {std::pair{object, QStringLiteral("Object: btnHello")},
                                    std::pair{event, QStringLiteral("Event: Click")}}) {
        painter.fillRect(box, kFieldWhite);
        painter.setPen(QPen(kSlate, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        DrawPanelText(painter, box.adjusted(5, 0, -16, 0), text, font, kInk);
        painter.setBrush(kSlate);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF() << QPointF(box.right() - 12, box.top() + 8)
                                        << QPointF(box.right() - 4, box.top() + 8)
                                        << QPointF(box.right() - 8, box.top() + 13));
    }
    const QRect editor(client.left() + 6, object.bottom() + 6, client.width() - 12,
                       client.bottom() - object.bottom() - 12);
    painter.fillRect(editor, kFieldWhite);
    painter.setPen(QPen(QColor(196, 206, 214), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(editor.adjusted(0, 0, -1, -1));
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(11);
    for (std::size_t i = 0; i < scene.Code.size(); ++i) {
        const QRect line = CodeLine(static_cast<int>(i));
        const QString& text = scene.Code[i];
        const bool keyword_line =
            text.startsWith(QStringLiteral("Procedure")) || text.startsWith(QStringLiteral("End"));
        DrawPanelText(painter, line.adjusted(4, 0, 0, 0), text, mono, keyword_line ? kTeal : kInk);
        if (static_cast<int>(i) == scene.ErrorLine) {
            const int width = QFontMetrics(mono).horizontalAdvance(text);
            QPainterPath wave;
            wave.moveTo(line.left() + 4, line.bottom() - 3);
            for (int x = 0; x < width; x += 4) {
                wave.lineTo(line.left() + 6 + x, line.bottom() - ((x / 4) % 2 == 0 ? 5 : 2));
            }
            painter.setPen(QPen(QColor(196, 64, 48), 1.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(wave);
        }
    }
    if (!scene.Message.isEmpty()) {
        const QRect note(editor.left() + 20, editor.bottom() - 52, editor.width() - 40, 40);
        DrawCard(painter, note, QColor(255, 248, 232), 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kAmber);
        painter.drawEllipse(QRect(note.left() + 9, note.top() + 11, 18, 18));
        DrawPanelText(painter, QRect(note.left() + 9, note.top() + 11, 18, 18), QStringLiteral("!"),
                      SansFont(13, true), kWhite, Qt::AlignCenter);
        DrawPanelText(painter, note.adjusted(34, 0, -4, 0), scene.Message, SansFont(11), kInk);
    }
}

QRect RunningFrame() {
    return QRect(96, 30, 236, 162);
}

QRect RunningLabel() {
    const QRect frame = RunningFrame();
    return QRect(frame.left() + 24, frame.top() + 100, frame.width() - 48, 36);
}

void DrawRunningWindow(QPainter& painter, const QRect& frame, const QString& message) {
    const QRect client = DrawWindow(painter, frame, QStringLiteral("My First Program"), 20, 12);
    const QRect button(client.center().x() - 55, client.top() + 28, 110, 32);
    DrawControl(painter, {FormControl::Kind::Button, button, QStringLiteral("Say Hello")},
                QPoint(0, 0), 13);
    if (!message.isEmpty()) {
        DrawPanelText(painter, QRect(frame.left() + 24, frame.top() + 100, frame.width() - 48, 36),
                      message, SerifFont(20, true), kTeal, Qt::AlignCenter);
    }
}

void DrawPointer(QPainter& painter, const QPointF& tip) {
    painter.save();
    QPolygonF arrow;
    arrow << tip << tip + QPointF(0, 17) << tip + QPointF(4.5, 13) << tip + QPointF(8, 20)
          << tip + QPointF(10.5, 19) << tip + QPointF(7, 12) << tip + QPointF(12.5, 12);
    painter.setBrush(kWhite);
    painter.setPen(QPen(kInk, 1.2));
    painter.drawPolygon(arrow);
    painter.restore();
}

void DrawEvent(QPainter& painter) {
    const QRect frame(12, 36, 190, 140);
    DrawRunningWindow(painter, frame, QString());
    const QPointF click(frame.center().x() + 38, frame.top() + 66);
    painter.setPen(QPen(QColor(222, 150, 72, 150), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(click, 9, 9);
    painter.drawEllipse(click, 15, 15);
    DrawPointer(painter, click);
    painter.setPen(QPen(kAmber, 2.5));
    painter.drawLine(QPointF(212, 100), QPointF(240, 100));
    painter.setBrush(kAmber);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF() << QPointF(240, 93) << QPointF(251, 100) << QPointF(240, 107));
    const QRect card(256, 40, 160, 128);
    DrawCard(painter, card, kWhite);
    DrawPanelText(painter, QRect(card.left() + 12, card.top() + 8, 140, 20),
                  QStringLiteral("Event: Click"), SansFont(13, true), kTealDeep);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(11);
    DrawPanelText(painter, QRect(card.left() + 12, card.top() + 34, 140, 18),
                  QStringLiteral("btnHello_Click"), mono, kInk);
    DrawPanelText(painter, QRect(card.left() + 12, card.top() + 52, 140, 18),
                  QStringLiteral("runs your code"), SansFont(11), kSlate);
    int x = card.left() + 12;
    for (const QString& chip :
         {QStringLiteral("Click"), QStringLiteral("KeyPress"), QStringLiteral("Load")}) {
        const QFont font = SansFont(10, true);
        const int width = QFontMetrics(font).horizontalAdvance(chip) + 12;
        const QRect pill(x, card.bottom() - 30, width, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(chip == QStringLiteral("Click") ? kAmber : kTealSoft);
        painter.drawRoundedRect(pill, 9, 9);
        DrawPanelText(painter, pill, chip, font, kWhite, Qt::AlignCenter);
        x += width + 5;
    }
}

// The close-up of design work: a large toolbox beside a large form.
QRect DesignToolbox() {
    return QRect(10, 14, 52, 124);
}

QRect DesignFormFrame() {
    return QRect(72, 14, 346, 188);
}

// The top left corner of the design form's client area, where control positions count from.
QPoint DesignClient() {
    return QPoint(74, 35);
}

void DrawDesign(QPainter& painter, const StudioScene& scene) {
    DrawToolbox(painter, DesignToolbox(), 24, scene.SelectedTool);
    DrawForm(painter, DesignFormFrame(), scene.Form, 20, 12);
}

// A screen of the learner's computer with the form where it appears when the program starts.
void DrawScreen(QPainter& painter, const StudioScene& scene) {
    const QRect monitor(70, 12, 286, 178);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSlate);
    painter.drawRoundedRect(QRectF(monitor), 8, 8);
    painter.drawRect(QRect(monitor.center().x() - 18, monitor.bottom(), 36, 14));
    painter.drawRoundedRect(QRectF(monitor.center().x() - 54, monitor.bottom() + 12, 108, 8), 3, 3);
    const QRect glass = monitor.adjusted(10, 10, -10, -10);
    FillVerticalGradient(painter, glass, kSkyTop, kMist);
    DrawTessellation(painter, glass, kWhite, 18, 0.3, false);
    painter.setPen(QPen(kAmber, 1, Qt::DashLine));
    painter.drawLine(glass.center().x(), glass.top() + 4, glass.center().x(), glass.bottom() - 4);
    painter.drawLine(glass.left() + 4, glass.center().y(), glass.right() - 4, glass.center().y());
    painter.restore();
    DrawForm(painter, QRect(glass.center().x() - 60, glass.center().y() - 40, 120, 80), scene.Form,
             14, 9);
}

void DrawRunningForm(QPainter& painter, const StudioScene& scene) {
    DrawForm(painter, DesignFormFrame(), scene.Form, 20, 12);
}

QImage DrawScene(const StudioScene& scene) {
    QImage image = NewPicture(kMainPictureWidth, kMainPictureHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    const QRect top(0, 0, kMainPictureWidth, kIllustrationHeight);
    FillVerticalGradient(painter, top, kSkyTop, kSkyBottom);
    DrawTessellation(painter, top, kWhite, 26, 0.35, false);
    const QRect reading(0, kIllustrationHeight, kMainPictureWidth,
                        kMainPictureHeight - kIllustrationHeight);
    FillVerticalGradient(painter, reading, kPaper, QColor(238, 236, 228));
    DrawTessellation(painter, reading, kTealSoft, 22, 0.12, false);
    painter.fillRect(QRect(0, kIllustrationHeight, kMainPictureWidth, 2), kTealSoft);
    switch (scene.Kind) {
        case StudioScene::View::Studio:
            DrawStudio(painter, scene);
            break;
        case StudioScene::View::FormAndProperties:
            DrawFormAndProperties(painter, scene);
            break;
        case StudioScene::View::Project:
            DrawProject(painter);
            break;
        case StudioScene::View::Code:
            DrawCode(painter, scene);
            break;
        case StudioScene::View::Running:
            DrawRunningWindow(painter, RunningFrame(), scene.Message);
            break;
        case StudioScene::View::Event:
            DrawEvent(painter);
            break;
        case StudioScene::View::Design:
            DrawDesign(painter, scene);
            break;
        case StudioScene::View::Screen:
            DrawScreen(painter, scene);
            break;
        case StudioScene::View::RunningForm:
            DrawRunningForm(painter, scene);
            break;
    }
    for (const Highlight& highlight : scene.Highlights) {
        DrawHighlight(painter, highlight);
    }
    if (scene.Menu) {
        DrawDropMenu(painter, *scene.Menu);
    }
    if (scene.Palette) {
        DrawPalette(painter, *scene.Palette);
    }
    if (scene.Pointer) {
        DrawPointer(painter, *scene.Pointer);
    }
    return image;
}

PropertyPanel FormProperties(const QString& caption, int selected) {
    return {QStringLiteral("Form1"),
            {{QStringLiteral("(Name)"), QStringLiteral("Form1")},
             {QStringLiteral("BackColor"), QString(), kFace},
             {QStringLiteral("BorderStyle"), QStringLiteral("2 - Sizable")},
             {QStringLiteral("Caption"), caption},
             {QStringLiteral("Height"), QStringLiteral("300")},
             {QStringLiteral("Width"), QStringLiteral("420")}},
            selected};
}

// The property rows of the form-and-properties view: row r of the list, in the main picture.
QRect PropertyRow(int row) {
    return QRect(253, 61 + 20 * row, 160, 20);
}

// The form of the form-and-properties view, its title bar and its client area's origin.
QRect SideFormFrame() {
    return QRect(10, 14, 228, 188);
}

QRect SideFormTitle() {
    return QRect(10, 14, 228, 22);
}

// The order form that the course builds, in the design view's client area.
FormWindow TeaForm() {
    using Kind = FormControl::Kind;
    FormWindow form;
    form.Caption = QStringLiteral("Tea Order");
    form.Controls = {{Kind::Label, QRect(14, 12, 56, 24), QStringLiteral("Name:")},
                     {Kind::TextField, QRect(76, 12, 160, 24), QString()},
                     {Kind::Frame, QRect(14, 48, 140, 76), QStringLiteral("Size")},
                     {Kind::Option, QRect(26, 70, 110, 20), QStringLiteral("Small")},
                     {Kind::Option, QRect(26, 96, 110, 20), QStringLiteral("Large")},
                     {Kind::CheckBox, QRect(172, 70, 90, 20), QStringLiteral("Milk")},
                     {Kind::CheckBox, QRect(172, 96, 90, 20), QStringLiteral("Sugar")},
                     {Kind::Button, QRect(176, 130, 72, 28), QStringLiteral("OK")},
                     {Kind::Button, QRect(256, 130, 72, 28), QStringLiteral("Cancel")}};
    return form;
}

// A rectangle of the design form's client area, in the main picture.
QRect InDesignForm(const QRect& area) {
    return area.translated(DesignClient());
}

// A later picture: the part of another scene that a main event pastes into the main picture.
PictureSpec Detail(const QString& name, const QRect& area, StudioScene scene) {
    return {name, area.size(), PictureFormat::Gif,
            [area, scene = std::move(scene)] { return DrawScene(scene).copy(area); }};
}

PictureSpec Main(const QString& name, StudioScene scene) {
    return {name, QSize(kMainPictureWidth, kMainPictureHeight), PictureFormat::Gif,
            [scene = std::move(scene)] { return DrawScene(scene); }};
}

}  // namespace

std::vector<PictureSpec> LessonPictures() {
    using View = StudioScene::View;
    using Kind = FormControl::Kind;
    std::vector<PictureSpec> pictures;

    // Unit 1: the Studio and its windows.
    StudioScene studio;
    studio.Form.Grid = true;
    studio.Properties = FormProperties(QStringLiteral("Form1"), -1);
    pictures.push_back(Main(QStringLiteral("ts0101.gif"), studio));

    StudioScene event;
    event.Kind = View::Event;
    pictures.push_back(Main(QStringLiteral("ts0102.gif"), event));

    pictures.push_back(Main(QStringLiteral("ts0103.gif"), studio));
    StudioScene running;
    running.Kind = View::Running;
    pictures.push_back(Detail(QStringLiteral("ts0103b.gif"), RunningFrame(), running));
    running.Message = QStringLiteral("Hello, world!");
    pictures.push_back(Detail(QStringLiteral("ts0103c.gif"), RunningLabel(), running));

    pictures.push_back(Main(QStringLiteral("ts0104.gif"), studio));
    StudioScene window_menu = studio;
    window_menu.Menu = DropMenu{7,
                                {QStringLiteral("Form"), QStringLiteral("Code"),
                                 QStringLiteral("-"), QStringLiteral("Toolbox"),
                                 QStringLiteral("Property List"), QStringLiteral("Project Window")},
                                3};
    pictures.push_back(
        Detail(QStringLiteral("ts0104b.gif"), MenuPictureArea(*window_menu.Menu), window_menu));

    StudioScene bars = studio;
    bars.Highlights = {{QRect(10, 23, 292, 15), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0105.gif"), bars));
    bars.StartTip = true;
    pictures.push_back(Detail(QStringLiteral("ts0105b.gif"), QRect(126, 38, 96, 40), bars));

    StudioScene toolbox = studio;
    toolbox.Highlights = {{QRect(12, 62, 40, 94), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0106.gif"), toolbox));
    toolbox.ToolTip = true;
    pictures.push_back(Detail(QStringLiteral("ts0106b.gif"), QRect(54, 82, 64, 20), toolbox));

    StudioScene form_window = studio;
    form_window.Highlights = {{QRect(62, 64, 214, 138), QStringLiteral("Form")}};
    pictures.push_back(Main(QStringLiteral("ts0107.gif"), form_window));

    StudioScene properties;
    properties.Kind = View::FormAndProperties;
    properties.Form.Grid = true;
    properties.Form.Selected = true;
    properties.Properties = FormProperties(QStringLiteral("Form1"), 3);
    properties.Highlights = {{QRect(248, 14, 170, 188), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0108.gif"), properties));

    StudioScene project;
    project.Kind = View::Project;
    pictures.push_back(Main(QStringLiteral("ts0109.gif"), project));

    StudioScene code;
    code.Kind = View::Code;
    code.Code = {QStringLiteral("Procedure btnHello_Click ()"), QString(),
                 QStringLiteral("End Procedure")};
    pictures.push_back(Main(QStringLiteral("ts0110.gif"), code));
    code.Code[1] = QStringLiteral("  lblMessage.Caption = \"Hello, world!\"");
    pictures.push_back(Detail(QStringLiteral("ts0110b.gif"), CodeLine(1), code));

    StudioScene tour = studio;
    tour.Highlights = {{QRect(12, 62, 40, 94), QString()},
                       {QRect(62, 64, 214, 138), QStringLiteral("Form")},
                       {QRect(284, 62, 131, 46), QStringLiteral("Project")},
                       {QRect(284, 112, 131, 92), QStringLiteral("Properties")}};
    pictures.push_back(Main(QStringLiteral("ts0111.gif"), tour));

    // Unit 2: forms and their properties.
    StudioScene form;
    form.Kind = View::FormAndProperties;
    form.Form.Grid = true;
    form.Form.Selected = true;
    form.Properties = FormProperties(QStringLiteral("Form1"), -1);
    pictures.push_back(Main(QStringLiteral("ts0201.gif"), form));

    StudioScene names = form;
    names.Highlights = {{PropertyRow(0), QString()}, {PropertyRow(3), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0202.gif"), names));

    StudioScene caption = form;
    caption.Properties.Selected = 3;
    pictures.push_back(Main(QStringLiteral("ts0203.gif"), caption));
    caption.Form.Caption = QStringLiteral("Tea Order");
    caption.Properties = FormProperties(QStringLiteral("Tea Order"), 3);
    pictures.push_back(Detail(QStringLiteral("ts0203b.gif"), SideFormTitle(), caption));
    pictures.push_back(Detail(QStringLiteral("ts0203c.gif"), PropertyRow(3), caption));

    StudioScene your_caption = form;
    your_caption.Properties.Selected = 3;
    your_caption.Highlights = {{PropertyRow(3), QStringLiteral("Caption")}};
    your_caption.Pointer = QPointF(360, 133);
    pictures.push_back(Main(QStringLiteral("ts0204.gif"), your_caption));

    const QColor cream(255, 244, 214);
    StudioScene colour = form;
    colour.Form.Caption = QStringLiteral("Tea Order");
    colour.Properties = FormProperties(QStringLiteral("Tea Order"), 1);
    pictures.push_back(Main(QStringLiteral("ts0205.gif"), colour));
    const QRect palette_area(300, 84, 112, 112);
    colour.Palette = ColourPalette{palette_area, 2};
    pictures.push_back(
        Detail(QStringLiteral("ts0205b.gif"), palette_area.adjusted(-2, -2, 6, 6), colour));
    colour.Palette.reset();
    colour.Form.Back = cream;
    colour.Properties.Rows[1].Swatch = cream;
    pictures.push_back(Detail(QStringLiteral("ts0205c.gif"), SideFormFrame(), colour));
    pictures.push_back(Detail(QStringLiteral("ts0205d.gif"), PropertyRow(1), colour));

    StudioScene size = form;
    size.Form.Caption = QStringLiteral("Tea Order");
    size.Form.Back = cream;
    size.Properties = FormProperties(QStringLiteral("Tea Order"), -1);
    size.Properties.Rows[1].Swatch = cream;
    size.Highlights = {{PropertyRow(4), QString()}, {PropertyRow(5), QString()}};
    size.Pointer = QPointF(236, 199);
    pictures.push_back(Main(QStringLiteral("ts0206.gif"), size));

    StudioScene border = size;
    border.Pointer.reset();
    border.Form.Selected = false;
    border.Properties = {QStringLiteral("Form1"),
                         {{QStringLiteral("BorderStyle"), QStringLiteral("1 - Fixed Single")},
                          {QStringLiteral("ControlBox"), QStringLiteral("True")},
                          {QStringLiteral("MaxButton"), QStringLiteral("False")},
                          {QStringLiteral("MinButton"), QStringLiteral("True")},
                          {QStringLiteral("Moveable"), QStringLiteral("True")},
                          {QStringLiteral("ShowInTaskbar"), QStringLiteral("True")}},
                         0};
    border.Highlights = {{PropertyRow(2), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0207.gif"), border));

    StudioScene position;
    position.Kind = View::Screen;
    position.Form.Caption = QStringLiteral("Tea Order");
    position.Form.Back = cream;
    pictures.push_back(Main(QStringLiteral("ts0208.gif"), position));

    StudioScene trial;
    trial.Kind = View::RunningForm;
    trial.Form.Caption = QStringLiteral("Tea Order");
    trial.Form.Back = cream;
    pictures.push_back(Main(QStringLiteral("ts0209.gif"), trial));

    // Unit 3: placing and arranging controls on a form.
    StudioScene design;
    design.Kind = View::Design;
    design.Form = TeaForm();
    design.Form.Controls.clear();
    design.Form.Grid = true;
    StudioScene tools = design;
    tools.Highlights = {{DesignToolbox(), QStringLiteral("Toolbox")}};
    pictures.push_back(Main(QStringLiteral("ts0301.gif"), tools));

    const FormControl ok_button = TeaForm().Controls[7];
    StudioScene drawing = design;
    drawing.SelectedTool = 3;
    drawing.Form.RubberBand = ok_button.Area;
    pictures.push_back(Main(QStringLiteral("ts0302.gif"), drawing));
    drawing.Form.RubberBand.reset();
    drawing.Form.Controls = {{Kind::Button, ok_button.Area, QStringLiteral("Command1"), true}};
    pictures.push_back(
        Detail(QStringLiteral("ts0302b.gif"), InDesignForm(QRect(170, 124, 84, 40)), drawing));

    StudioScene double_click = design;
    double_click.SelectedTool = 1;
    pictures.push_back(Main(QStringLiteral("ts0303.gif"), double_click));
    double_click.Form.Controls = {
        {Kind::Label, QRect(135, 70, 72, 24), QStringLiteral("Label1"), true}};
    pictures.push_back(
        Detail(QStringLiteral("ts0303b.gif"), InDesignForm(QRect(128, 63, 86, 38)), double_click));

    FormWindow started = TeaForm();
    started.Grid = true;
    started.Controls = {started.Controls[0], started.Controls[1], started.Controls[7]};
    StudioScene selecting = design;
    selecting.Form = started;
    selecting.Form.Controls[2].Selected = true;
    pictures.push_back(Main(QStringLiteral("ts0304.gif"), selecting));

    StudioScene moving = selecting;
    moving.Form.Controls[2].Area = QRect(20, 60, 72, 28);
    moving.Form.RubberBand = ok_button.Area;
    moving.Pointer = QPointF(DesignClient() + QPoint(212, 144));
    pictures.push_back(Main(QStringLiteral("ts0305.gif"), moving));
    pictures.push_back(Detail(QStringLiteral("ts0305b.gif"), DesignFormFrame(), selecting));

    StudioScene sizing = design;
    sizing.Form = started;
    sizing.Form.Controls[1].Area = QRect(76, 12, 100, 24);
    sizing.Form.Controls[1].Selected = true;
    sizing.Form.RubberBand = started.Controls[1].Area;
    sizing.Pointer = QPointF(DesignClient() + QPoint(237, 24));
    pictures.push_back(Main(QStringLiteral("ts0306.gif"), sizing));
    StudioScene sized = design;
    sized.Form = started;
    sized.Form.Controls[1].Selected = true;
    pictures.push_back(Detail(QStringLiteral("ts0306b.gif"), DesignFormFrame(), sized));

    StudioScene stray = design;
    stray.Form = started;
    stray.Form.Grid = false;
    stray.Form.Controls.push_back(
        {Kind::Option, QRect(200, 70, 100, 20), QStringLiteral("Option1"), true});
    pictures.push_back(Main(QStringLiteral("ts0307.gif"), stray));

    FormWindow tea = TeaForm();
    tea.Grid = true;
    StudioScene several = design;
    several.Form = tea;
    several.Form.Controls[5].Selected = true;
    several.Form.Controls[6].Selected = true;
    several.Form.RubberBand = QRect(164, 62, 106, 62);
    pictures.push_back(Main(QStringLiteral("ts0308.gif"), several));

    StudioScene grid = design;
    grid.Form = tea;
    grid.Highlights = {{InDesignForm(QRect(2, 2, 338, 161)), QStringLiteral("Grid")}};
    pictures.push_back(Main(QStringLiteral("ts0309.gif"), grid));

    StudioScene format;
    format.Form.Grid = true;
    format.Properties = FormProperties(QStringLiteral("Tea Order"), -1);
    format.Form.Caption = QStringLiteral("Tea Order");
    format.Form.Controls = {{Kind::CheckBox, QRect(24, 14, 70, 18), QStringLiteral("Milk"), true},
                            {Kind::CheckBox, QRect(31, 42, 70, 18), QStringLiteral("Sugar"), true},
                            {Kind::CheckBox, QRect(19, 70, 70, 18), QStringLiteral("Lemon"), true}};
    pictures.push_back(Main(QStringLiteral("ts0310.gif"), format));
    StudioScene format_menu = format;
    format_menu.Menu = DropMenu{
        3,
        {QStringLiteral("Align"), QStringLiteral("Make Same Size"),
         QStringLiteral("Horizontal Spacing"), QStringLiteral("Vertical Spacing"),
         QStringLiteral("-"), QStringLiteral("Centre in Form"), QStringLiteral("Lock Controls")},
        0};
    pictures.push_back(
        Detail(QStringLiteral("ts0310b.gif"), MenuPictureArea(*format_menu.Menu), format_menu));
    StudioScene aligned = format;
    for (FormControl& control : aligned.Form.Controls) {
        control.Area.moveLeft(24);
    }
    pictures.push_back(Main(QStringLiteral("ts0310c.gif"), aligned));

    StudioScene same_size = design;
    same_size.Form = tea;
    same_size.Form.Controls[7].Area = QRect(176, 132, 58, 24);
    same_size.Form.Controls[8].Area = QRect(250, 128, 84, 32);
    same_size.Form.Controls[7].Selected = true;
    same_size.Form.Controls[8].Selected = true;
    pictures.push_back(Main(QStringLiteral("ts0311.gif"), same_size));
    StudioScene same = design;
    same.Form = tea;
    same.Form.Controls[7].Selected = true;
    same.Form.Controls[8].Selected = true;
    pictures.push_back(Detail(QStringLiteral("ts0311b.gif"), DesignFormFrame(), same));

    StudioScene copies = design;
    copies.Form = tea;
    copies.Form.Controls.resize(6);
    copies.Form.Controls.push_back(
        {Kind::CheckBox, QRect(0, 0, 90, 20), QStringLiteral("Milk"), true});
    copies.Highlights = {{InDesignForm(QRect(0, 0, 90, 20)), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0312.gif"), copies));

    StudioScene locked = design;
    locked.Form = tea;
    locked.Form.Grid = false;
    locked.Highlights = {{InDesignForm(QRect(2, 2, 338, 161)), QStringLiteral("Locked")}};
    pictures.push_back(Main(QStringLiteral("ts0313.gif"), locked));

    StudioScene tab_order = design;
    tab_order.Form = tea;
    tab_order.Form.Grid = false;
    tab_order.Form.TabOrder = true;
    pictures.push_back(Main(QStringLiteral("ts0314.gif"), tab_order));

    StudioScene access = design;
    access.Form = tea;
    access.Form.Controls[0].Text = QStringLiteral("&Name:");
    access.Form.Controls[8].Text = QStringLiteral("&Cancel");
    access.Highlights = {{InDesignForm(QRect(14, 12, 56, 24)), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0315.gif"), access));

    StudioScene frames = design;
    frames.Form = tea;
    frames.Highlights = {{InDesignForm(QRect(14, 48, 140, 76)), QStringLiteral("Frame")}};
    pictures.push_back(Main(QStringLiteral("ts0316.gif"), frames));

    StudioScene finished;
    finished.Kind = View::RunningForm;
    finished.Form = access.Form;
    finished.Form.Grid = false;
    finished.Form.Controls[1].Text = QStringLiteral("Sam");
    pictures.push_back(Main(QStringLiteral("ts0317.gif"), finished));

    StudioScene messy = design;
    messy.Form = tea;
    const QPoint offsets[] = {{6, 4},   {-8, 2}, {10, 6},  {14, 4}, {2, -3},
                              {-12, 8}, {6, -2}, {-20, 4}, {12, -6}};
    for (std::size_t i = 0; i < messy.Form.Controls.size(); ++i) {
        messy.Form.Controls[i].Area.translate(offsets[i]);
    }
    pictures.push_back(Main(QStringLiteral("ts0318.gif"), messy));
    return pictures;
}

}  // namespace tessaline::sample
