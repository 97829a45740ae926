/*
 * Paints scenes of an imitated programming studio with QPainter: windows, controls, menus, marks
 * and a pointer. DrawScene hands each window to DrawSceneWindow, which picks a painter by the
 * window's kind; forms, project lists and single controls all end in DrawControl. Most window
 * painters call DrawWindowFrame first and lay their contents out in the client rectangle it
 * returns. A SceneLook with RowHeight 0 switches the layout to the fixed places the simulation
 * scripts test, while other values let sizes follow the look. The area functions, such as
 * PropertyRowArea and CodeLineArea, give the same rectangles the painters use, so both must change
 * together.
 */
#include "studio_painter.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "course_art.h"
#include "simulation/imitation.h"
#include "simulation/rule_script.h"
#include "simulation/studio_script.h"

namespace tessaline::sample {

namespace {

using namespace colours;

// The face colour also patches the line behind a group frame's caption in DrawControl, so that the
// caption seems to interrupt the outline.
const QColor kFace(236, 239, 242);
const QColor kFieldWhite(252, 252, 250);
const QColor kTitleLeft(40, 92, 112);
const QColor kTitleRight(70, 132, 146);
// One highlight serves chosen list items, the selected tool, the selected property row and the
// selected menu item.
const QColor kChosen(243, 226, 190);
const QColor kRule(204, 212, 220);

// The size is in pixels, not points, because line pitches are computed from the same number, such
// as FontSize + 8, and must not shift with the device's resolution. Qt substitutes another font if
// this family is not installed.
QFont MonoFont(int pixel_size) {
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(pixel_size);
    return mono;
}

// A white box with a thin frame, as text fields and lists are drawn.
void DrawField(QPainter& painter, const QRect& area) {
    // Brush and pen stay changed after this call, so a caller that draws further shapes sets its
    // own or wraps the call in save and restore.
    painter.setBrush(kFieldWhite);
    painter.setPen(QPen(kSlate, 1));
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the frame stays
    // inside the area instead of straddling its edge. The same inset is used for the other
    // outlined boxes drawn from a QRectF.
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The small arrow of a combo box or drive list at the right of its box.
void DrawDropArrow(QPainter& painter, const QRect& box) {
    painter.save();
    painter.setBrush(kSlate);
    painter.setPen(Qt::NoPen);
    const qreal middle = box.center().y();
    // The arrow takes the space from 12 to 4 pixels inside the right edge. Callers end their text
    // 16 pixels before that edge so the two do not meet.
    painter.drawPolygon(QPolygonF() << QPointF(box.right() - 12, middle - 2)
                                    << QPointF(box.right() - 4, middle - 2)
                                    << QPointF(box.right() - 8, middle + 3));
    painter.restore();
}

// Draws the items from the top and stops at the first one that would pass the bottom edge, so a
// long list is cut at a whole row and never spills out of its box.
void DrawItems(QPainter& painter, const QRect& area, const SceneControl& control, int font_size,
               const QString& prefix) {
    const QFont font = SansFont(font_size);
    const int line = QFontMetrics(font).height() + 1;
    int y = area.top() + 2;
    // With an area from 0 to 39 and a line of 15, rows start at 2 and 17; a third would end at 47,
    // so two are drawn.
    for (std::size_t i = 0; i < control.Items.size() && y + line <= area.bottom(); ++i) {
        const QRect row(area.left() + 2, y, area.width() - 4, line);
        // A ChosenItem that matches no index, such as a negative one, simply highlights nothing.
        if (static_cast<int>(i) == control.ChosenItem) {
            painter.fillRect(row, kChosen);
        }
        DrawPanelText(painter, row.adjusted(2, 0, -4, 0), prefix + ToQString(control.Items[i]),
                      font, kInk);
        y += line;
    }
}

// Draws one toolbox button and its icon. The icon is built from fractions of the cell, so it
// scales with the look's cell size.
void DrawTool(QPainter& painter, const QRect& cell, int tool, bool selected) {
    painter.save();
    painter.setBrush(selected ? kChosen : QColor(246, 248, 249));
    painter.setPen(QPen(selected ? kAmber : QColor(196, 206, 214), 1));
    painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    const QRectF inner = QRectF(cell).adjusted(4, 4, -4, -4);
    // The strip is the middle 60 percent of the icon's height, for tools that are wider than tall.
    // A cell of 22 pixels leaves an inner height of 14 and a strip of 8.4, starting 2.8 down.
    const QRectF strip = inner.adjusted(0, inner.height() * 0.2, 0, -inner.height() * 0.2);
    painter.setPen(QPen(kTealDeep, 1.2));
    painter.setBrush(Qt::NoBrush);
    // The icon is chosen by the tool's name, not its number, so reordering kToolNames keeps each
    // icon with its tool. The number must be a valid index into that table. A name without a
    // branch of its own gets the frame icon at the end.
    const std::string_view name = kToolNames[static_cast<std::size_t>(tool)];
    if (name == "Pointer") {
        QPolygonF arrow;
        arrow << inner.topLeft() << inner.topLeft() + QPointF(0, inner.height())
              << inner.topLeft() + QPointF(inner.width() * 0.35, inner.height() * 0.7)
              << inner.topLeft() + QPointF(inner.width() * 0.8, inner.height() * 0.7);
        painter.setBrush(kInk);
        painter.drawPolygon(arrow);
    } else if (name == "Label") {
        DrawPanelText(painter, cell, QStringLiteral("A"), SerifFont(cell.height() - 5, true),
                      kTealDeep, Qt::AlignCenter);
    } else if (name == "Text box") {
        painter.setBrush(kFieldWhite);
        painter.drawRect(strip);
        // The short upright stroke left of the centre is a text cursor, which tells this icon from
        // the plain button strip.
        painter.drawLine(inner.center() + QPointF(-inner.width() * 0.2, -2),
                         inner.center() + QPointF(-inner.width() * 0.2, 2));
    } else if (name == "Button") {
        painter.setBrush(kTealSoft);
        painter.drawRoundedRect(strip, 2, 2);
    } else if (name == "Check box") {
        painter.drawRect(inner.adjusted(1, 1, -1, -1));
        painter.drawLine(inner.topLeft() + QPointF(3, inner.height() * 0.5),
                         inner.center() + QPointF(0, inner.height() * 0.3));
        painter.drawLine(inner.center() + QPointF(0, inner.height() * 0.3),
                         inner.topRight() + QPointF(-2, 2));
    } else if (name == "Option") {
        painter.drawEllipse(inner.adjusted(1, 1, -1, -1));
        painter.setBrush(kTealDeep);
        painter.drawEllipse(inner.center(), inner.width() / 6, inner.width() / 6);
    } else if (name == "List" || name == "File list") {
        // Both list tools share the box and its three lines, at a quarter, half and three quarters
        // of the height; the file list then adds an amber corner.
        painter.setBrush(kFieldWhite);
        painter.drawRect(inner);
        for (int i = 1; i <= 3; ++i) {
            const qreal y = inner.top() + inner.height() * i / 4;
            painter.drawLine(QPointF(inner.left() + 2, y), QPointF(inner.right() - 2, y));
        }
        if (name == "File list") {
            painter.setBrush(kAmber);
            painter.drawRect(QRectF(inner.right() - 4, inner.top(), 4, inner.height() / 4));
        }
    } else if (name == "Combo" || name == "Drive list") {
        painter.setBrush(kFieldWhite);
        painter.drawRect(strip);
        painter.setBrush(kTealDeep);
        // The filled square at the right end is as wide as the strip is high and stands for the
        // drop-down button.
        painter.drawRect(
            QRectF(strip.right() - strip.height(), strip.top(), strip.height(), strip.height()));
        if (name == "Drive list") {
            painter.drawRect(QRectF(strip.left() + 2, strip.center().y() - 1, 5, 3));
        }
    } else if (name == "Folder list") {
        painter.setBrush(kSand);
        painter.drawRect(inner.adjusted(0, inner.height() * 0.3, 0, 0));
        painter.drawRect(QRectF(inner.left(), inner.top() + inner.height() * 0.15,
                                inner.width() * 0.4, inner.height() * 0.15));
    } else if (name == "Picture") {
        painter.drawRect(inner);
        painter.setBrush(kTealSoft);
        painter.drawPolygon(QPolygonF() << inner.bottomLeft() + QPointF(1, -1)
                                        << inner.center() + QPointF(-1, 0)
                                        << inner.bottomRight() + QPointF(-1, -1));
    } else if (name == "Timer") {
        painter.drawEllipse(inner.adjusted(1, 1, -1, -1));
        painter.drawLine(inner.center(), inner.center() + QPointF(0, -inner.height() * 0.3));
        painter.drawLine(inner.center(), inner.center() + QPointF(inner.width() * 0.25, 0));
    } else {  // the frame
        // The outline starts 2 pixels lower so that the patch painted next can cover part of its
        // top line, leaving the gap where a group frame carries its caption.
        painter.drawRect(inner.adjusted(0, 2, 0, 0));
        painter.fillRect(QRectF(inner.left() + 2, inner.top(), inner.width() * 0.4, 4),
                         QColor(246, 248, 249));
    }
    painter.restore();
}

// The first row of tools: where the scripts test them, or just below the toolbox's edge.
int FirstToolTop(const QRect& area, const SceneLook& look) {
    // The scripts' tool place is in picture coordinates. Subtracting the standard toolbox top and
    // adding this area's top keeps the distance from the edge even when the toolbox is drawn
    // elsewhere.
    return look.RowHeight == 0 ? SceneToolPlace(0).Top - kSceneToolboxPlace.Top + area.top()
                               : area.top() + 2;
}

// Draws a form or a dialog in layers: frame, background, grid, controls, tab numbers, then the
// dialog's text. Each layer covers the one before, so the order matters. Control places are
// relative to the client area's top left corner, not to the window frame.
void DrawForm(QPainter& painter, const SceneWindow& form, const SceneLook& look) {
    const QRect frame = ToQRect(form.Place);
    const QRect client =
        DrawWindowFrame(painter, frame, ToQString(form.Caption), look.TitleHeight, look.FontSize);
    painter.save();
    if (form.Back) {
        painter.fillRect(client, ToQColor(*form.Back));
    }
    if (form.Grid) {
        painter.setPen(QPen(QColor(176, 188, 200), 1));
        // Dots stand 8 pixels apart, starting 6 inside the client area and keeping clear of its
        // far edges. A client 100 pixels wide gets dots at 6, 14 and so on up to 94, twelve in a
        // row.
        for (int y = client.top() + 6; y < client.bottom() - 2; y += 8) {
            for (int x = client.left() + 6; x < client.right() - 2; x += 8) {
                painter.drawPoint(x, y);
            }
        }
    }
    for (const SceneControl& control : form.Controls) {
        DrawControl(painter, control, client.topLeft(), look.FontSize);
    }
    // The numbers come from the position in form.Controls, counted from 0, so that list's order is
    // the tab order shown. A second loop over the controls keeps a later control from covering an
    // earlier one's badge.
    if (form.TabOrder) {
        const QFont font = SansFont(10, true);
        int number = 0;
        for (const SceneControl& control : form.Controls) {
            // The 15-pixel badge starts 7 pixels above and left of the control, which centres it
            // on the control's top left corner.
            const QRectF badge(client.left() + control.Place.Left - 7,
                               client.top() + control.Place.Top - 7, 15, 15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kAmber);
            painter.drawEllipse(badge);
            DrawPanelText(painter, badge.toRect(), QString::number(number++), font, kWhite,
                          Qt::AlignCenter);
        }
    }
    if (form.Kind == SceneWindowKind::Dialog) {
        const QFont font = SansFont(look.FontSize);
        for (std::size_t i = 0; i < form.Lines.size(); ++i) {
            DrawPanelText(painter,
                          QRect(client.left() + 8, client.top() + 4 + static_cast<int>(i) * 18,
                                client.width() - 16, 16),
                          ToQString(form.Lines[i]), font, kInk);
        }
    }
    painter.restore();
    if (form.Selected) {
        // DrawHandles moves its handles 3 pixels outward; shrinking the frame by 3 first cancels
        // that, so the handles lie just inside the window's edge.
        DrawHandles(painter, frame.adjusted(3, 3, -3, -3));
    }
}

// Draws the property panel: the object box on top, in the scripted layout the settings box under
// it, then the rows. Row rectangles come from PropertyRowArea, so what is painted matches what
// that function reports.
void DrawProperties(QPainter& painter, const SceneWindow& panel, const SceneLook& look) {
    const QRect client = DrawWindowFrame(painter, ToQRect(panel.Place), ToQString(panel.Caption),
                                         look.TitleHeight, look.FontSize);
    painter.save();
    // This height must agree with PropertyRowArea, which leaves one RowHeight for the object box
    // above the first row when the look sets one.
    const int box_height = look.RowHeight == 0 ? 18 : look.RowHeight;
    const QRect object(client.left() + 3, client.top() + 3, client.width() - 6, box_height);
    DrawField(painter, object);
    DrawPanelText(painter, object.adjusted(4, 0, -16, 0), ToQString(panel.Object),
                  SansFont(look.FontSize, true), kInk);
    DrawDropArrow(painter, object);
    const int name_width = client.width() * 9 / 20;
    if (look.RowHeight == 0) {
        // The settings box above the rows, where a value is typed, with its two buttons.
        const QRect settings = ToQRect(kSettingsBoxPlace)
                                   .translated(panel.Place.Left - kScenePropertiesPlace.Left,
                                               panel.Place.Top - kScenePropertiesPlace.Top);
        // The strip reaches 2 pixels above and below the settings box and across the panel, giving
        // the box and its two buttons a common background.
        const QRect strip(client.left() + 3, settings.top() - 2, client.width() - 6,
                          settings.height() + 4);
        painter.fillRect(strip, QColor(228, 233, 237));
        for (int i = 0; i < 2; ++i) {
            const QRect button(strip.left() + 4 + i * 16, strip.top() + 1, 13, strip.height() - 2);
            painter.setPen(QPen(QColor(168, 182, 194), 1));
            painter.setBrush(QColor(246, 248, 249));
            painter.drawRect(button);
            DrawPanelText(painter, button, i == 0 ? QStringLiteral("x") : QStringLiteral("v"),
                          SansFont(9, true), kSlate, Qt::AlignCenter);
        }
        painter.setPen(QPen(kSlate, 1));
        painter.setBrush(kFieldWhite);
        // The frame is widened up and left by one pixel so that it runs around the settings box
        // rather than over its first row and column of pixels.
        painter.drawRect(settings.adjusted(-1, -1, 0, 0));
        // A negative SelectedRow means no row is selected and leaves the settings box empty. Any
        // other value is used directly as an index, so it must be below the number of rows.
        if (panel.SelectedRow >= 0) {
            DrawPanelText(painter, settings.adjusted(2, 0, 0, 0),
                          ToQString(panel.Rows[static_cast<std::size_t>(panel.SelectedRow)].Value),
                          SansFont(look.FontSize - 1), kInk);
        }
    }
    for (std::size_t i = 0; i < panel.Rows.size(); ++i) {
        const QRect row = PropertyRowArea(panel, look, static_cast<int>(i));
        // Rows run downward, so the first one that passes the client area ends the loop and the
        // rest are left out.
        if (row.bottom() > client.bottom()) {
            break;
        }
        QColor fill = i % 2 == 0 ? QColor(246, 248, 249) : QColor(234, 239, 242);
        if (static_cast<int>(i) == panel.SelectedRow) {
            fill = kChosen;
        }
        painter.fillRect(row, fill);
        // In the scripted layout the divider is fixed in the scripts' coordinates. The panel's
        // position is also contained in row.left(), so the terms cancel to 175 minus the unshifted
        // row's left, and the divider keeps its distance when the panel moves. Otherwise the name
        // column takes 9/20 of the client width.
        const int divider = look.RowHeight == 0 ? 178 - kScenePropertiesPlace.Left - 3 +
                                                      panel.Place.Left - row.left()
                                                : name_width;
        painter.setPen(QPen(kRule, 1));
        painter.drawLine(row.left() + divider, row.top(), row.left() + divider, row.bottom());
        const ScenePropertyRow& property = panel.Rows[i];
        DrawPanelText(painter, QRect(row.left() + 4, row.top(), divider - 6, row.height()),
                      ToQString(property.Name), SansFont(look.FontSize), kInk);
        QRect value(row.left() + divider + 4, row.top(), row.width() - divider - 6, row.height());
        if (property.Swatch) {
            // The colour sample is a square with 3 pixels free above and below; a row of 16 gives
            // one of 10.
            const QRect swatch(value.left(), row.top() + 3, row.height() - 6, row.height() - 6);
            painter.fillRect(swatch, ToQColor(*property.Swatch));
            painter.setPen(QPen(kSlate, 1));
            painter.setBrush(Qt::NoBrush);
            // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width
            // and height, so the rectangle is shrunk by one to stay on the filled square.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            // Moving only the left edge keeps the right edge in place, so the value's text gets
            // narrower and starts beside the sample.
            value.setLeft(swatch.right() + 4);
        }
        DrawPanelText(painter, value, ToQString(property.Value), SansFont(look.FontSize),
                      kTealDeep);
    }
    painter.restore();
}

// Draws the project window: first its buttons, then the lines of text as an indented tree with a
// small square before each.
void DrawProject(QPainter& painter, const SceneWindow& project, const SceneLook& look) {
    const QRect client =
        DrawWindowFrame(painter, ToQRect(project.Place), ToQString(project.Caption),
                        look.TitleHeight, look.FontSize);
    painter.fillRect(client.adjusted(3, 3, -3, -3), kFieldWhite);
    const int line = look.FontSize + 8;
    // Its buttons stand above the files.
    int y = client.top() + 6;
    for (const SceneControl& control : project.Controls) {
        DrawControl(painter, control, client.topLeft(), look.FontSize);
        // The list starts 6 pixels below the lowest control. A button at Top 4 with Height 20 puts
        // the first line at 30 instead of the 6 used without controls.
        y = std::max(y, client.top() + control.Place.Top + control.Place.Height + 6);
    }
    for (const std::string& text : project.Lines) {
        const int indent = static_cast<int>(text.find_first_not_of(' '));
        // A line counts as a heading when it is not indented or has no dot. An indented file name
        // with an extension is therefore a plain entry, while an indented group name still appears
        // bold.
        const bool heading = indent == 0 || text.find('.') == std::string::npos;
        const int x = client.left() + 8 + indent * 6;
        painter.setPen(QPen(kTealDeep, 1));
        painter.setBrush(heading ? kSand : kTealSoft);
        painter.drawRect(x, y + line / 2 - 4, 8, 8);
        DrawPanelText(painter, QRect(x + 12, y, client.right() - x - 12, line),
                      ToQString(std::string_view(text).substr(static_cast<std::size_t>(indent))),
                      SansFont(look.FontSize, heading), kInk);
        y += line;
    }
}

// A box of a title bar: the control-menu box at its left, the close box at its right.
void DrawTitleBox(QPainter& painter, const QRect& box, bool close) {
    painter.save();
    painter.setPen(QPen(kSlate, 1));
    painter.setBrush(kFace);
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(kInk, 1.4));
    const QRectF inner = QRectF(box).adjusted(4, 4, -4, -4);
    if (close) {
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    } else {
        painter.fillRect(QRectF(inner.left(), inner.center().y() - 1, inner.width(), 2), kInk);
    }
    painter.restore();
}

// Draws the code window: frame, the object and procedure boxes, the editor area and its lines. The
// line rectangles come from CodeLineArea.
void DrawCode(QPainter& painter, const SceneWindow& code, const SceneLook& look) {
    // On the simulation screens the boxes and the lines lie where the scripts lay their
    // controls over them, in pixels of the area, and the title bar has its two boxes.
    const bool scripted = look.RowHeight == 0;
    const QRect frame = ToQRect(code.Place);
    const QRect client =
        DrawWindowFrame(painter, frame, scripted ? QString() : ToQString(code.Caption),
                        look.TitleHeight, look.FontSize);
    if (scripted) {
        // The boxes are 4 pixels smaller than the title bar. A title height of 18 gives boxes of
        // 14, the left one covering 5 to 18 from the frame's edge, and the caption starts at 24.
        const int side = look.TitleHeight - 4;
        DrawTitleBox(painter, QRect(frame.left() + 5, frame.top() + 3, side, side), false);
        DrawTitleBox(painter, QRect(frame.right() - side - 15, frame.top() + 3, side, side), true);
        DrawPanelText(painter,
                      QRect(frame.left() + side + 10, frame.top() + 1, frame.width() - 2 * side,
                            look.TitleHeight),
                      ToQString(code.Caption), SansFont(look.FontSize, true), kWhite);
    }
    const QFont font = SansFont(look.FontSize);
    const int box_height = look.FontSize + 9;
    const QRect object =
        scripted ? ToQRect(kObjectBoxPlace)
                 : QRect(client.left() + 6, client.top() + 6, client.width() * 9 / 20, box_height);
    // A window narrower than the boxes cuts the second one short.
    const QRect event = scripted
                            ? ToQRect(kProcedureBoxPlace).intersected(client.adjusted(0, 0, -6, 0))
                            : QRect(object.right() + 8, object.top(),
                                    client.right() - object.right() - 14, box_height);
    for (const auto& [box, text] :
         {std::pair{object, QStringLiteral("Object: ") + ToQString(code.Object)},
          std::pair{event, QStringLiteral("Proc: ") + ToQString(code.Event)}}) {
        DrawField(painter, box);
        DrawPanelText(painter, box.adjusted(5, 0, -16, 0), text, font, kInk);
        DrawDropArrow(painter, box);
    }
    const int line = scripted ? kCodeLinePlace.Height + 2 : look.FontSize + 8;
    // This must match the editor top that CodeLineArea works out for itself. In the free layout
    // the object box ends at client.top() + box_height + 5, and 6 more gives the box_height + 11
    // used there.
    const int editor_top = scripted ? kCodeLinePlace.Top - line - 2 : object.bottom() + 6;
    const QRect editor(client.left() + 6, editor_top, client.width() - 12,
                       client.bottom() - editor_top - 6);
    painter.fillRect(editor, kFieldWhite);
    painter.setPen(QPen(QColor(196, 206, 214), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(editor.adjusted(0, 0, -1, -1));
    const QFont mono = MonoFont(look.FontSize);
    for (std::size_t i = 0; i < code.Lines.size(); ++i) {
        const QString text = ToQString(code.Lines[i]);
        // Lines that open or close a procedure get the keyword colour. The first two tests look at
        // the very start of the line, so an indented End If keeps the ordinary ink, while Private
        // Sub matches through the word between spaces.
        const bool keyword_line = text.startsWith(QStringLiteral("Procedure")) ||
                                  text.startsWith(QStringLiteral("End")) ||
                                  text.contains(QStringLiteral(" Sub "));
        DrawPanelText(painter, CodeLineArea(code, look, static_cast<int>(i)), text, mono,
                      keyword_line ? kTeal : kInk);
    }
}

}  // namespace

QRect ToQRect(const PixelRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

PixelRect ToPixelRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

// Red is in the lowest byte, then green, then blue, the reverse of the usual web notation:
// 0x0000FF is pure red and 0xFF0000 pure blue. Higher bits are ignored.
QColor ToQColor(RgbColour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The text is read as UTF-8 with its length given, so the view need not end in a zero byte.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives a row's rectangle in picture coordinates, whether or not that row fits into the panel;
// DrawProperties does the cutting.
QRect PropertyRowArea(const SceneWindow& panel, const SceneLook& look, int row) {
    if (look.RowHeight == 0) {
        // The simulation screens' rows lie where their scripts test them.
        const QPoint offset(panel.Place.Left - kScenePropertiesPlace.Left,
                            panel.Place.Top - kScenePropertiesPlace.Top);
        return ToQRect(ScenePropertyRowPlace(row)).translated(offset);
    }
    const QRect client = SceneClient(panel, look);
    // The object box starts 3 below the client top and is one RowHeight tall, with a gap of 4
    // after it. With a client top of 100 and rows of 16, row 0 starts at 123 and row 2 at 155.
    const int top = client.top() + 3 + look.RowHeight + 4;
    return QRect(client.left() + 3, top + row * look.RowHeight, client.width() - 6, look.RowHeight);
}

// Tools fill two columns, left to right and then down. Tool 5 with cells of 24 lies in the right
// column of the third row, 28 pixels from the toolbox's left edge and 48 below the first row.
QRect ToolCell(const SceneWindow& toolbox, const SceneLook& look, int tool) {
    const QRect area = ToQRect(toolbox.Place);
    return QRect(area.left() + 4 + (tool % 2) * look.ToolCell,
                 FirstToolTop(area, look) + (tool / 2) * look.ToolCell, look.ToolCell,
                 look.ToolCell);
}

// Gives the rectangle of a code line counted from 0, without checking that it lies inside the
// editor.
QRect CodeLineArea(const SceneWindow& code, const SceneLook& look, int line) {
    const bool scripted = look.RowHeight == 0;
    const QRect client = SceneClient(code, look);
    const int pitch = scripted ? kCodeLinePlace.Height + 2 : look.FontSize + 8;
    const int box_height = look.FontSize + 9;
    const int editor_top =
        scripted ? kCodeLinePlace.Top - pitch - 2 : client.top() + box_height + 11;
    const int left = scripted ? kCodeLinePlace.Left : client.left() + 12;
    const int top = scripted ? kCodeLinePlace.Top - pitch : editor_top + 4;
    return QRect(left, top + line * pitch, client.right() - 6 - left, pitch);
}

// Adds up the widths of the titles before the given one, with 12 pixels after each. If the first
// two are 20 and 30 wide and the bar starts at 0, the third begins at 8 + 32 + 42 = 82. The
// ampersands are removed before measuring because they are not printed.
int MenuTitleLeft(const QRect& bar, int font_size, int menu) {
    const QFontMetrics metrics(SansFont(font_size));
    int left = bar.left() + 8;
    for (int title = 0; title < menu; ++title) {
        const QString caption =
            ToQString(MenuTree()[static_cast<std::size_t>(title)].Caption).remove(QLatin1Char('&'));
        left += metrics.horizontalAdvance(caption) + 12;
    }
    return left;
}

// Draws the titles and highlights the one whose menu is open. An open_menu outside the range of
// menus, such as -1, highlights none.
void DrawMenuBar(QPainter& painter, const QRect& bar, int font_size, int open_menu) {
    painter.fillRect(bar, QColor(244, 246, 247));
    const QFont font = SansFont(font_size);
    const QFontMetrics metrics(font);
    for (int menu = 0; menu < kMenuCount; ++menu) {
        const QString caption = ToQString(MenuTree()[static_cast<std::size_t>(menu)].Caption);
        const QString plain = QString(caption).remove(QLatin1Char('&'));
        // The area reaches 3 pixels past the text on both sides. Of the 12 pixels between titles,
        // 6 therefore stay free between neighbouring highlights.
        const QRect area(MenuTitleLeft(bar, font_size, menu) - 3, bar.top(),
                         metrics.horizontalAdvance(plain) + 6, bar.height());
        const bool open = menu == open_menu;
        if (open) {
            painter.fillRect(area, kTealDeep);
        }
        // The caption is drawn with its ampersand, which the mnemonic flag turns into an underline
        // under the next letter; the width was measured without it.
        DrawPanelText(painter, area, caption, font, open ? kWhite : kInk,
                      Qt::AlignCenter | Qt::TextShowMnemonic);
    }
}

// Leaves its font and colour set on the painter. Callers must set the pen again before drawing
// lines after text, or they come out in the text's colour.
void DrawPanelText(QPainter& painter, const QRect& area, const QString& text, const QFont& font,
                   const QColor& colour, int flags) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, flags, text);
}

// Draws a window's shadow, face and title bar, then returns the client area below the bar. It
// paints over what lies beneath, so contents must be drawn after it. The painter's state is
// restored before it returns.
QRect DrawWindowFrame(QPainter& painter, const QRect& frame, const QString& title, int title_height,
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
    // The clip rounds the gradient's corners to fit the frame. It is switched off before the title
    // is drawn, and the final restore brings back whatever clip the caller had.
    painter.setClipPath(path);
    FillHorizontalGradient(painter, bar, kTitleLeft, kTitleRight);
    painter.setClipping(false);
    DrawPanelText(painter, bar.adjusted(6, 0, -4, 0), title, SansFont(font_size, true), kWhite);
    painter.restore();
    return QRect(frame.left() + 2, bar.bottom() + 1, frame.width() - 4,
                 frame.bottom() - bar.bottom() - 2);
}

// Draws eight handles around the area, at the corners and the middles of the sides; the centre of
// the three by three pattern is skipped.
void DrawHandles(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    const QRect outer = area.adjusted(-3, -3, 3, 3);
    // Each handle is 5 pixels wide, hence 2 back from the middle and 4 back from the last pixel.
    // For an area 40 wide starting at 0, they start at -3, 17 and 38, and the last one ends at 42.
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

// Draws one control at its place relative to the origin, normally a client area's top left corner.
// The handles come last, after the state is restored, so they lie on top of the control.
void DrawControl(QPainter& painter, const SceneControl& control, const QPoint& origin,
                 int font_size) {
    const QRect area = ToQRect(control.Place).translated(origin);
    const QString text = ToQString(control.Caption);
    painter.save();
    switch (control.Kind) {
        case SceneControlKind::Button: {
            QLinearGradient gradient(area.topLeft(), area.bottomLeft());
            gradient.setColorAt(0, QColor(250, 251, 252));
            gradient.setColorAt(1, QColor(214, 222, 229));
            painter.setBrush(gradient);
            painter.setPen(QPen(kSlate, 1));
            painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            DrawPanelText(painter, area, text, SansFont(font_size), kInk,
                          Qt::AlignCenter | Qt::TextShowMnemonic);
            break;
        }
        case SceneControlKind::Label:
            // Labels and buttons show mnemonics, so an ampersand in their caption underlines the
            // next letter.
            DrawPanelText(painter, area.adjusted(3, 0, 0, 0), text, SansFont(font_size), kInk,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
            break;
        case SceneControlKind::EmptyLabel:
            painter.setPen(QPen(kSlate, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            break;
        case SceneControlKind::TextField:
            DrawField(painter, area);
            DrawPanelText(painter, area.adjusted(4, 0, 0, 0), text, SansFont(font_size), kInk);
            break;
        case SceneControlKind::Option:
        case SceneControlKind::CheckBox: {
            // A round option button or a square check box, then the caption beside it.
            const int box = font_size + 1;
            painter.setBrush(kFieldWhite);
            painter.setPen(QPen(kSlate, 1));
            if (control.Kind == SceneControlKind::Option) {
                painter.drawEllipse(
                    QRectF(area.left() + 2, area.center().y() - box / 2.0, box, box));
            } else {
                painter.drawRect(QRect(area.left() + 2, area.center().y() - box / 2, box, box));
            }
            DrawPanelText(painter, area.adjusted(box + 7, 0, 0, 0), text, SansFont(font_size),
                          kInk);
            break;
        }
        case SceneControlKind::Frame: {
            const QFont font = SansFont(font_size);
            const int half = QFontMetrics(font).height() / 2;
            painter.setPen(QPen(kSlate, 1));
            painter.setBrush(Qt::NoBrush);
            // The outline's top is lowered by half the text height so that it runs through the
            // middle of the caption. With a text height of 15, the line lies 7.5 below the area's
            // top and the caption covers the first 14 rows.
            painter.drawRoundedRect(QRectF(area).adjusted(0.5, half + 0.5, -0.5, -0.5), 3, 3);
            const int width = QFontMetrics(font).horizontalAdvance(text) + 8;
            const QRect caption(area.left() + 8, area.top(), width, 2 * half);
            // The patch has to come after the outline, which it interrupts, and before the
            // caption's text.
            painter.fillRect(caption, kFace);
            DrawPanelText(painter, caption, text, font, kInk, Qt::AlignCenter);
            break;
        }
        case SceneControlKind::ListBox:
            DrawField(painter, area);
            DrawItems(painter, area, control, font_size, QString());
            break;
        case SceneControlKind::FolderList:
            DrawField(painter, area);
            DrawItems(painter, area, control, font_size, QString());
            painter.setPen(QPen(kTealSoft, 1));
            // A coloured line along the left edge distinguishes the folder list from the other
            // lists, which share the same box and items.
            painter.drawLine(area.left() + 2, area.top() + 2, area.left() + 2, area.bottom() - 2);
            break;
        case SceneControlKind::FileList:
            DrawField(painter, area);
            DrawItems(painter, area, control, font_size, QString());
            break;
        case SceneControlKind::ComboBox:
        case SceneControlKind::DriveList:
            DrawField(painter, area);
            DrawPanelText(painter, area.adjusted(4, 0, -16, 0), text, SansFont(font_size), kInk);
            DrawDropArrow(painter, area);
            break;
    }
    painter.restore();
    if (control.Selected) {
        DrawHandles(painter, area);
    }
}

// Draws a toolbox on its own by building a window and a look just for this call. The cell size
// must be above 0: as RowHeight it selects the free layout, where 0 would mean the scripted one,
// and as ToolCell it divides the height into rows.
void DrawToolbox(QPainter& painter, const QRect& area, int cell, int selected) {
    SceneWindow toolbox;
    toolbox.Kind = SceneWindowKind::Toolbox;
    toolbox.Place = ToPixelRect(area);
    toolbox.SelectedTool = selected;
    SceneLook look;
    look.RowHeight = cell;
    look.ToolCell = cell;
    DrawSceneWindow(painter, toolbox, look);
}

// Gives the client area without painting. Its left, top and width equal those DrawWindowFrame
// returns, which keeps PropertyRowArea and CodeLineArea in step with the painted windows; a change
// to the frame's margins belongs in both.
QRect SceneClient(const SceneWindow& window, const SceneLook& look) {
    const QRect frame = ToQRect(window.Place);
    return QRect(frame.left() + 2, frame.top() + 1 + look.TitleHeight, frame.width() - 4,
                 frame.height() - look.TitleHeight - 2);
}

// Forms and dialogs share one painter, which adds the text lines for dialogs. The toolbox is drawn
// right here because it has no title bar and so does not use DrawWindowFrame.
void DrawSceneWindow(QPainter& painter, const SceneWindow& window, const SceneLook& look) {
    switch (window.Kind) {
        case SceneWindowKind::Form:
        case SceneWindowKind::Dialog:
            DrawForm(painter, window, look);
            break;
        case SceneWindowKind::Properties:
            DrawProperties(painter, window, look);
            break;
        case SceneWindowKind::Toolbox: {
            const QRect area = ToQRect(window.Place);
            painter.save();
            painter.setBrush(kFace);
            painter.setPen(QPen(kSlate, 1));
            painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            // Counts only whole rows below the first tool's top; tools beyond them are left out.
            // An area from 0 to 99 with tools starting at 2 and cells of 24 holds 97 / 24 = 4
            // rows, so tools 0 to 7 appear.
            const int rows = (area.bottom() - FirstToolTop(area, look)) / look.ToolCell;
            for (int tool = 0; tool < kToolCount && tool / 2 < rows; ++tool) {
                // The cell is shrunk by one pixel on each side, which leaves a gap between
                // neighbouring buttons.
                DrawTool(painter, ToolCell(window, look, tool).adjusted(1, 1, -1, -1), tool,
                         tool == window.SelectedTool);
            }
            painter.restore();
            break;
        }
        case SceneWindowKind::Project:
            DrawProject(painter, window, look);
            break;
        case SceneWindowKind::Code:
            DrawCode(painter, window, look);
            break;
    }
}

// Gives the open menu's rectangle. The title_left is meant to be the value from MenuTitleLeft;
// going 3 pixels further left lines the menu up with the title's highlight.
QRect MenuArea(const SceneMenu& menu, const SceneLook& look, int title_left) {
    const auto items = MenuTree()[static_cast<std::size_t>(menu.Menu)].Items;
    // The 6 extra pixels are 3 above and 3 below the items: five entries of 18 give a height of
    // 96. Separators count as full entries.
    return QRect(title_left - 3, look.MenuBarTop, 150,
                 static_cast<int>(items.size()) * look.MenuItemHeight + 6);
}

// Draws the open menu with its shadow, items and shortcuts. It is separate from DrawScene, so it
// should be called after the scene if the menu is to lie on top of the windows.
void DrawDropMenu(QPainter& painter, const SceneMenu& menu, const SceneLook& look, int title_left) {
    const QRect area = MenuArea(menu, look, title_left);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 60, 40));
    painter.drawRect(area.translated(3, 3));
    painter.setBrush(kFieldWhite);
    painter.setPen(QPen(kSlate, 1));
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = SansFont(look.MenuItemHeight - 5);
    int y = area.top() + 3;
    // Entries are numbered from 1 and separators are counted too. In a menu of New, a separator
    // and Exit, Exit is number 3, and menu.Selected has to follow that count.
    int number = 1;
    for (const MenuItemSpec& item : MenuTree()[static_cast<std::size_t>(menu.Menu)].Items) {
        const QRect row(area.left() + 2, y, area.width() - 4, look.MenuItemHeight);
        if (item.Caption == "-") {
            painter.setPen(QPen(kRule, 1));
            painter.drawLine(row.left() + 4, row.center().y(), row.right() - 4, row.center().y());
        } else {
            // Only real entries are highlighted; a Selected number that falls on a separator shows
            // nothing.
            if (number == menu.Selected) {
                painter.fillRect(row, kChosen);
            }
            DrawPanelText(painter, row.adjusted(10, 0, -4, 0), ToQString(item.Caption), font,
                          item.DesignDisabled ? kSlate : kInk,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
            DrawPanelText(painter, row.adjusted(10, 0, -6, 0), ToQString(item.Shortcut), font,
                          kSlate, Qt::AlignRight | Qt::AlignVCenter);
        }
        y += look.MenuItemHeight;
        ++number;
    }
    painter.restore();
}

void DrawMark(QPainter& painter, const SceneMark& mark) {
    const QRect area = ToQRect(mark.Place);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A wide, half-transparent stroke goes down first and a thin solid one on the same path after
    // it, which gives the mark a soft glow. Both run 3 pixels outside the marked place, so they do
    // not cover its edges.
    painter.setPen(QPen(QColor(222, 150, 72, 90), 6));
    painter.drawRoundedRect(QRectF(area).adjusted(-3, -3, 3, 3), 7, 7);
    painter.setPen(QPen(kAmber, 2.2));
    painter.drawRoundedRect(QRectF(area).adjusted(-3, -3, 3, 3), 7, 7);
    if (!mark.Tag.empty()) {
        const QFont font = SansFont(11, true);
        const QString tag_text = ToQString(mark.Tag);
        const int width = QFontMetrics(font).horizontalAdvance(tag_text) + 14;
        // The tag is drawn last and sits across the mark's lower edge, reaching 5 pixels below the
        // marked place. Its width follows the text, with 7 pixels on each side, and the radius of
        // 9 is half its height, so the ends are round.
        const QRect tag(area.left() + 4, area.bottom() - 12, width, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kAmber);
        painter.drawRoundedRect(tag, 9, 9);
        DrawPanelText(painter, tag, tag_text, font, kWhite, Qt::AlignCenter);
    }
    painter.restore();
}

// The given point is the arrow's very tip, and all other corners are offsets from it, so the tip
// falls exactly on the place pointed at.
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

// The point is the box's top left corner. The width follows the text with 5 pixels on each side,
// and the text stays on one line.
void DrawTip(QPainter& painter, const QPoint& at, const QString& text) {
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

// Draws from back to front: windows in their listed order, so a later one covers an earlier one,
// then the rubber band, the marks and finally the pointer. Marks and pointer thus stay visible
// over every window. All places are in picture coordinates.
void DrawScene(QPainter& painter, const StudioScene& scene, const SceneLook& look) {
    for (const SceneWindow& window : scene.Windows) {
        DrawSceneWindow(painter, window, look);
    }
    if (scene.RubberBand) {
        painter.save();
        painter.setPen(QPen(kInk, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQRect(*scene.RubberBand));
        painter.restore();
    }
    for (const SceneMark& mark : scene.Marks) {
        DrawMark(painter, mark);
    }
    if (scene.Pointer) {
        DrawPointer(painter, QPointF(scene.Pointer->X, scene.Pointer->Y));
    }
}

}  // namespace tessaline::sample
