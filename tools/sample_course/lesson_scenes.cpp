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
    enum class Kind { Button, Label, CheckBox, EmptyLabel };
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
};

struct Highlight {
    QRect Area;
    QString Tag;
};

// What a main picture shows, and the changes a later picture of the same screen makes.
struct StudioScene {
    enum class View { Studio, FormAndProperties, Project, Code, Running, Event, SaveDialog };
    View Kind = View::Studio;
    FormWindow Form;
    PropertyPanel Properties;
    int SelectedTool = -1;
    bool ToolTip = false;
    std::vector<QString> Code;
    int ErrorLine = -1;
    QString Message;  // running program's label
    std::vector<Highlight> Highlights;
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
            DrawPanelText(painter, area, control.Text, SansFont(font_size), kInk, Qt::AlignCenter);
            break;
        }
        case FormControl::Kind::Label:
            DrawPanelText(painter, area.adjusted(3, 0, 0, 0), control.Text, SansFont(font_size),
                          kInk);
            break;
        case FormControl::Kind::EmptyLabel:
            painter.setPen(QPen(kSlate, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            break;
        case FormControl::Kind::CheckBox: {
            const int box = font_size + 1;
            const QRect square(area.left() + 2, area.center().y() - box / 2, box, box);
            painter.setBrush(kFieldWhite);
            painter.setPen(QPen(kSlate, 1));
            painter.drawRect(square);
            DrawPanelText(painter, area.adjusted(box + 7, 0, 0, 0), control.Text,
                          SansFont(font_size), kInk);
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
    painter.restore();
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

void DrawMenuBar(QPainter& painter, const QRect& bar, int font_size) {
    painter.fillRect(bar, QColor(244, 246, 247));
    const QStringList menus = {QStringLiteral("File"),   QStringLiteral("Edit"),
                               QStringLiteral("View"),   QStringLiteral("Run"),
                               QStringLiteral("Debug"),  QStringLiteral("Options"),
                               QStringLiteral("Window"), QStringLiteral("Help")};
    const QFont font = SansFont(font_size);
    const QFontMetrics metrics(font);
    int x = bar.left() + 6;
    for (const QString& menu : menus) {
        DrawPanelText(painter, QRect(x, bar.top(), 60, bar.height()), menu, font, kInk);
        x += metrics.horizontalAdvance(menu) + 11;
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
    DrawMenuBar(painter, QRect(client.left(), client.top(), client.width(), 15), 10);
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

void DrawSaveDialog(QPainter& painter) {
    const QRect client =
        DrawWindow(painter, QRect(44, 14, 340, 190), QStringLiteral("Save Project As"), 20, 12);
    const QFont font = SansFont(12);
    DrawPanelText(painter, QRect(client.left() + 12, client.top() + 10, 90, 20),
                  QStringLiteral("File name:"), font, kInk);
    const QRect name(client.left() + 12, client.top() + 32, 170, 22);
    painter.fillRect(name, kFieldWhite);
    painter.setPen(QPen(kSlate, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(name.adjusted(0, 0, -1, -1));
    DrawPanelText(painter, name.adjusted(5, 0, 0, 0), QStringLiteral("hello.tsp"), font, kInk);
    DrawPanelText(painter, QRect(client.left() + 12, client.top() + 62, 90, 20),
                  QStringLiteral("Folders:"), font, kInk);
    const QRect folders(client.left() + 12, client.top() + 84, 170, 70);
    painter.fillRect(folders, kFieldWhite);
    painter.setPen(QPen(kSlate, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(folders.adjusted(0, 0, -1, -1));
    int y = folders.top() + 3;
    for (const QString& folder :
         {QStringLiteral("My Programs"), QStringLiteral("Practice"), QStringLiteral("Examples")}) {
        const QRect row(folders.left() + 2, y, folders.width() - 4, 20);
        if (folder == QStringLiteral("My Programs")) {
            painter.fillRect(row, QColor(243, 226, 190));
        }
        painter.setBrush(kSand);
        painter.setPen(QPen(QColor(176, 148, 100), 1));
        painter.drawRect(row.left() + 5, row.top() + 5, 13, 10);
        DrawPanelText(painter, row.adjusted(24, 0, 0, 0), folder, font, kInk);
        y += 21;
    }
    int top = client.top() + 32;
    for (const QString& caption : {QStringLiteral("Save"), QStringLiteral("Cancel")}) {
        DrawControl(painter,
                    {FormControl::Kind::Button, QRect(client.right() - 110, top, 96, 28), caption},
                    QPoint(0, 0), 12);
        top += 38;
    }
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
        case StudioScene::View::SaveDialog:
            DrawSaveDialog(painter);
            break;
    }
    for (const Highlight& highlight : scene.Highlights) {
        DrawHighlight(painter, highlight);
    }
    return image;
}

PropertyPanel FormProperties(const QString& caption) {
    return {QStringLiteral("Form1"),
            {{QStringLiteral("(Name)"), QStringLiteral("Form1")},
             {QStringLiteral("BackColor"), QString(), kFace},
             {QStringLiteral("Caption"), caption},
             {QStringLiteral("Font"), QStringLiteral("Sans, 10")},
             {QStringLiteral("Height"), QStringLiteral("300")},
             {QStringLiteral("Width"), QStringLiteral("420")},
             {QStringLiteral("Visible"), QStringLiteral("True")}},
            2};
}

PropertyPanel ButtonProperties(const QString& name, const QString& caption, int selected) {
    return {name,
            {{QStringLiteral("(Name)"), name},
             {QStringLiteral("Caption"), caption},
             {QStringLiteral("Enabled"), QStringLiteral("True")},
             {QStringLiteral("Font"), QStringLiteral("Sans, 10")},
             {QStringLiteral("Height"), QStringLiteral("30")},
             {QStringLiteral("Left"), QStringLiteral("24")},
             {QStringLiteral("Width"), QStringLiteral("100")}},
            selected};
}

// The close-up form of unit 2, as the learner builds it up.
FormWindow BuiltForm(const QString& button_caption, bool button_selected, bool label_blank) {
    FormWindow form;
    form.Controls.push_back(
        {FormControl::Kind::Button, QRect(24, 22, 120, 32), button_caption, button_selected});
    if (label_blank) {
        form.Controls.push_back({FormControl::Kind::EmptyLabel, QRect(24, 78, 170, 28), QString()});
    } else {
        form.Controls.push_back(
            {FormControl::Kind::Label, QRect(24, 78, 170, 28), QStringLiteral("Label1")});
    }
    return form;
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
    std::vector<PictureSpec> pictures;

    // Unit 1: meeting the Studio.
    StudioScene studio;
    studio.Form.Grid = true;
    studio.Properties = FormProperties(QStringLiteral("Form1"));
    studio.Properties.Selected = -1;
    pictures.push_back(Main(QStringLiteral("ts0101.gif"), studio));

    StudioScene toolbox = studio;
    toolbox.Highlights = {{QRect(12, 62, 40, 94), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0102.gif"), toolbox));
    toolbox.ToolTip = true;
    pictures.push_back(Detail(QStringLiteral("ts0102b.gif"), QRect(54, 82, 64, 20), toolbox));

    StudioScene form_and_list = studio;
    form_and_list.Highlights = {{QRect(62, 64, 214, 138), QStringLiteral("Form")},
                                {QRect(284, 112, 131, 92), QStringLiteral("Properties")}};
    pictures.push_back(Main(QStringLiteral("ts0103.gif"), form_and_list));

    StudioScene project;
    project.Kind = View::Project;
    pictures.push_back(Main(QStringLiteral("ts0104.gif"), project));

    StudioScene caption;
    caption.Kind = View::FormAndProperties;
    caption.Form.Grid = true;
    caption.Properties = FormProperties(QStringLiteral("Form1"));
    pictures.push_back(Main(QStringLiteral("ts0105.gif"), caption));
    caption.Form.Caption = QStringLiteral("My First Program");
    caption.Properties = FormProperties(QStringLiteral("My First Program"));
    pictures.push_back(Detail(QStringLiteral("ts0105b.gif"), QRect(10, 14, 228, 22), caption));
    pictures.push_back(Detail(QStringLiteral("ts0105c.gif"), QRect(253, 101, 160, 20), caption));

    // Unit 2: placing controls and setting their properties.
    StudioScene drawing = studio;
    drawing.SelectedTool = 3;
    drawing.Form.RubberBand = QRect(30, 30, 90, 28);
    pictures.push_back(Main(QStringLiteral("ts0201.gif"), drawing));
    drawing.Form.RubberBand.reset();
    drawing.Form.Controls = {
        {FormControl::Kind::Button, QRect(30, 30, 90, 28), QStringLiteral("Button1"), true}};
    drawing.SelectedTool = 0;
    drawing.Properties = ButtonProperties(QStringLiteral("Button1"), QStringLiteral("Button1"), -1);
    pictures.push_back(Detail(QStringLiteral("ts0201b.gif"), QRect(88, 104, 104, 42), drawing));

    StudioScene mistake;
    mistake.Kind = View::FormAndProperties;
    mistake.Form = BuiltForm(QStringLiteral("Button1"), false, false);
    mistake.Form.Controls.push_back(
        {FormControl::Kind::CheckBox, QRect(24, 126, 110, 22), QStringLiteral("Check1"), true});
    mistake.Properties = {QStringLiteral("Check1"),
                          {{QStringLiteral("(Name)"), QStringLiteral("Check1")},
                           {QStringLiteral("Caption"), QStringLiteral("Check1")},
                           {QStringLiteral("Value"), QStringLiteral("0")},
                           {QStringLiteral("Visible"), QStringLiteral("True")}},
                          -1};
    pictures.push_back(Main(QStringLiteral("ts0202.gif"), mistake));

    StudioScene naming;
    naming.Kind = View::FormAndProperties;
    naming.Form = BuiltForm(QStringLiteral("Button1"), true, false);
    naming.Properties = ButtonProperties(QStringLiteral("btnHello"), QStringLiteral("Button1"), 0);
    naming.Highlights = {{QRect(253, 61, 160, 20), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0203.gif"), naming));

    StudioScene say_hello;
    say_hello.Kind = View::FormAndProperties;
    say_hello.Form = BuiltForm(QStringLiteral("Button1"), true, false);
    say_hello.Properties =
        ButtonProperties(QStringLiteral("btnHello"), QStringLiteral("Button1"), 1);
    pictures.push_back(Main(QStringLiteral("ts0204.gif"), say_hello));
    say_hello.Form = BuiltForm(QStringLiteral("Say Hello"), true, false);
    say_hello.Properties =
        ButtonProperties(QStringLiteral("btnHello"), QStringLiteral("Say Hello"), 1);
    pictures.push_back(Detail(QStringLiteral("ts0204b.gif"), QRect(26, 50, 138, 44), say_hello));
    pictures.push_back(Detail(QStringLiteral("ts0204c.gif"), QRect(253, 81, 160, 20), say_hello));

    StudioScene looks;
    looks.Kind = View::FormAndProperties;
    looks.Form = BuiltForm(QStringLiteral("Say Hello"), false, true);
    looks.Form.Controls[1].Selected = true;
    looks.Form.Caption = QStringLiteral("My First Program");
    looks.Properties = {QStringLiteral("lblMessage"),
                        {{QStringLiteral("(Name)"), QStringLiteral("lblMessage")},
                         {QStringLiteral("Alignment"), QStringLiteral("Centre")},
                         {QStringLiteral("Caption"), QString()},
                         {QStringLiteral("Font"), QStringLiteral("Serif, 14")},
                         {QStringLiteral("ForeColor"), QString(), kTeal},
                         {QStringLiteral("BackColor"), QString(), kPaper}},
                        3};
    looks.Highlights = {{QRect(253, 121, 160, 60), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0205.gif"), looks));

    // Unit 3: events, code and running the program.
    StudioScene event;
    event.Kind = View::Event;
    pictures.push_back(Main(QStringLiteral("ts0301.gif"), event));

    const QString header = QStringLiteral("Procedure btnHello_Click ()");
    const QString footer = QStringLiteral("End Procedure");
    StudioScene code;
    code.Kind = View::Code;
    code.Code = {header, QString(), footer};
    code.Highlights = {{QRect(8, 40, 108, 110), QString()}};
    pictures.push_back(Main(QStringLiteral("ts0302.gif"), code));

    code.Highlights.clear();
    pictures.push_back(Main(QStringLiteral("ts0303.gif"), code));
    code.Code[1] = QStringLiteral("  lblMessage.Caption = \"Hello, world!\"");
    pictures.push_back(Detail(QStringLiteral("ts0303b.gif"), CodeLine(1), code));

    StudioScene typo = code;
    typo.Code[1] = QStringLiteral("  lblMessage.Caption = \"Hello, world!");
    typo.ErrorLine = 1;
    typo.Message = QStringLiteral("A closing quotation mark is missing.");
    pictures.push_back(Main(QStringLiteral("ts0304.gif"), typo));

    StudioScene running;
    running.Kind = View::Running;
    pictures.push_back(Main(QStringLiteral("ts0305.gif"), running));
    running.Message = QStringLiteral("Hello, world!");
    pictures.push_back(Detail(QStringLiteral("ts0305b.gif"), RunningLabel(), running));

    StudioScene saving;
    saving.Kind = View::SaveDialog;
    pictures.push_back(Main(QStringLiteral("ts0306.gif"), saving));
    return pictures;
}

}  // namespace tessaline::sample
