/*
 * Draws the GIF illustrations of a sample programming course: mock pictures of a form designer,
 * its windows and a small running program. LessonPictures describes each picture as a LessonScene
 * and hands it to AddMain or AddDetail, which store a copy in a drawing function for later use.
 * When that function runs, DrawScene paints background, view, marks, menu and pointer in that
 * order, and a detail is then cut out of the finished scene. A detail therefore lines up with its
 * main picture as long as drawing code and crop share the same rectangles and looks, which the
 * constants and small area functions provide.
 */
#include "lesson_scenes.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <optional>
#include <string>
#include <utility>

#include "course_art.h"
#include "simulation/imitation.h"
#include "simulation/studio_scene.h"
#include "studio_painter.h"
#include "ui/platform/picture.h"

namespace tessaline::sample {

namespace {

using namespace colours;
using Kind = SceneControlKind;

// The illustration fills the top of a main picture; text boxes lie over the reading panel
// below it.
constexpr int kIllustrationHeight = 214;

// How the lesson pictures draw the Studio's windows: a title bar of that height and text of
// that size, a property row of that height (or a toolbox cell of that side).
SceneLook Look(int title_height, int font_size, int row_height = 0) {
    // Only the four fields set below differ from the SceneLook defaults. Row height and toolbox
    // cell share one number, so one look can't give a list and a toolbox different sizes.
    SceneLook look;
    look.TitleHeight = title_height;
    look.FontSize = font_size;
    look.RowHeight = row_height;
    look.ToolCell = row_height;
    return look;
}

// The menu bar of the whole environment, and the menus it drops.
constexpr int kMenuBarTop = 23;
constexpr int kMenuBarHeight = 15;
constexpr int kMenuBarFont = 10;
// TitleLeft measures from this rectangle and DrawStudio paints into it, so a dropped menu stays
// under its title when the bar moves.
const QRect kMenuBar(8, kMenuBarTop, 411, kMenuBarHeight);

// Menus hang from row 23 + 15 = 38, directly under the bar. DrawScene draws with this look and
// MenuPictureArea measures with it, so the crop follows the drawn menu.
SceneLook MenuLook() {
    SceneLook look;
    look.MenuBarTop = kMenuBarTop + kMenuBarHeight;
    return look;
}

// Uses the same bar and font size that DrawStudio passes to DrawMenuBar; a different size here
// would shift the menu away from its title.
int TitleLeft(const SceneMenu& menu) {
    return MenuTitleLeft(kMenuBar, kMenuBarFont, menu.Menu);
}

// What a later picture must hold to show a menu opening: its title and its items.
QRect MenuPictureArea(const SceneMenu& menu) {
    // The crop begins at the top of the menu bar to take in the title, and leaves a margin round
    // the menu. QRect::bottom() is the last row inside the rectangle, so a menu ending at row 150
    // gives a height of 150 - 23 + 6 = 133, covering rows 23 to 155.
    const QRect area = MenuArea(menu, MenuLook(), TitleLeft(menu));
    return QRect(area.left() - 2, kMenuBarTop, area.width() + 8, area.bottom() - kMenuBarTop + 6);
}

// What a main picture shows, and the changes a later picture of the same screen makes: the
// view and the Studio's form, property list and toolbox in it, then what lies over them.
struct LessonScene {
    // DrawScene picks the drawing function from this. Project and Event draw fixed content and
    // take nothing from the scene, Code takes just its lines and Running just the message; the
    // others draw the scene's Form.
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
    // Inside this struct the name Kind means the view and hides the file's alias for
    // SceneControlKind.
    View Kind = View::Studio;
    SceneWindow Form;
    SceneWindow Properties;
    // Read by the Studio and Design views, the two that draw a toolbox.
    int SelectedTool = -1;
    // Shows the name of the Button tool beside its cell, in the Studio view.
    bool ToolTip = false;
    std::vector<std::string> Code;
    QString Message;                      // the running program's label
    std::optional<PixelRect> RubberBand;  // in the form's client area
    // In main picture pixels, not form coordinates; InDesignForm converts a place on the design
    // form.
    std::vector<SceneMark> Marks;
    // Besides dropping the menu, this tells the Studio view which title of the menu bar is open.
    // The other views draw no bar for the menu to hang from.
    std::optional<SceneMenu> Menu;
    bool StartTip = false;  // the tip of the toolbar's start button
    // In main picture pixels, and drawn after everything else so that nothing covers it.
    std::optional<PixelPoint> Pointer;
};

SceneControl Control(Kind kind, const PixelRect& place, std::string caption = {},
                     bool selected = false) {
    SceneControl control;
    control.Kind = kind;
    control.Place = place;
    control.Caption = std::move(caption);
    control.Selected = selected;
    return control;
}

// The form, placed and drawn with the look, its rubber band in its client area.
void DrawFormAt(QPainter& painter, const LessonScene& scene, const QRect& frame,
                const SceneLook& look) {
    // The view decides where the form goes, so the place is set on a copy and the scene stays as
    // it was. The same form can then appear in the Studio, the close-up or the design view.
    SceneWindow form = scene.Form;
    form.Place = ToPixelRect(frame);
    DrawSceneWindow(painter, form, look);
    if (scene.RubberBand) {
        // The client area follows from the place and look just set, so it must be worked out after
        // them. The band counts from its top left corner, as the controls do.
        const QRect client = SceneClient(form, look);
        painter.save();
        painter.setPen(QPen(kInk, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ToQRect(*scene.RubberBand).translated(client.topLeft()));
        painter.restore();
    }
}

void DrawPropertiesAt(QPainter& painter, const LessonScene& scene, const QRect& frame,
                      const SceneLook& look) {
    // As with the form, the view's frame replaces whatever place the scene's list holds.
    SceneWindow properties = scene.Properties;
    properties.Place = ToPixelRect(frame);
    DrawSceneWindow(painter, properties, look);
}

// Serves both for drawing and for finding a cell with ToolCell, so that a tip and its crop are
// worked out from the same toolbox.
SceneWindow ToolboxAt(const QRect& area, int selected) {
    SceneWindow toolbox;
    toolbox.Kind = SceneWindowKind::Toolbox;
    toolbox.Name = "Toolbox";
    toolbox.Place = ToPixelRect(area);
    toolbox.SelectedTool = selected;
    return toolbox;
}

void DrawMiniToolbar(QPainter& painter, const QRect& bar) {
    painter.fillRect(bar, QColor(232, 237, 240));
    painter.setPen(QPen(QColor(204, 212, 220), 1));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    for (int i = 0; i < 9; ++i) {
        // Icons are 14 pixels wide at steps of 19, with 8 more after the fourth to form two
        // groups. Icon 3 starts at 6 + 57 = 63 from the bar's left edge, icon 4 at 6 + 76 + 8 =
        // 90, and the start button, icon 6, at 6 + 114 + 8 = 128.
        const QRect icon(bar.left() + 6 + i * 19 + (i > 3 ? 8 : 0), bar.top() + 3, 14,
                         bar.height() - 6);
        painter.setPen(QPen(QColor(168, 182, 194), 1));
        painter.setBrush(i == 6 ? kTealSoft : QColor(246, 248, 249));
        // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp
        // when edges are smoothed.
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
const QRect kStudioToolbox(12, 62, 40, 94);
// Shared by DrawStudio and the crop of the tool tip in LessonPictures, which must find the same
// cell.
constexpr int kStudioToolCell = 18;
// The marks tagged "Form" in the Studio pictures use this rectangle too.
const QRect kStudioForm(62, 64, 214, 138);

// The frame goes first because it fills the background for the rest. Just the toolbar is placed
// from the client area it returns; the menu bar and the windows have fixed places in the picture,
// so moving the frame means moving them as well.
void DrawStudio(QPainter& painter, const LessonScene& scene) {
    const QRect frame(6, 6, 415, 202);
    const QRect client = DrawWindowFrame(
        painter, frame, QStringLiteral("Tessaline Studio - Project1 [design]"), 16, 10);
    DrawMenuBar(painter, kMenuBar, kMenuBarFont, scene.Menu ? scene.Menu->Menu : -1);
    // Starts 15 pixels down to leave room for the menu bar, whose height is kMenuBarHeight.
    DrawMiniToolbar(painter, QRect(client.left(), client.top() + 15, client.width(), 20));
    const SceneWindow toolbox = ToolboxAt(kStudioToolbox, scene.SelectedTool);
    const SceneLook tools = Look(0, 10, kStudioToolCell);
    DrawSceneWindow(painter, toolbox, tools);
    DrawFormAt(painter, scene, kStudioForm, Look(15, 10));
    SceneWindow project;
    project.Kind = SceneWindowKind::Project;
    project.Name = "Project";
    // The tour picture in LessonPictures repeats these numbers, and those of the property list
    // below, for its marks. Change both together.
    project.Place = {284, 62, 131, 46};
    project.Caption = "Project1";
    project.Lines = {"  Form1.tfm"};
    DrawSceneWindow(painter, project, Look(14, 9));
    DrawPropertiesAt(painter, scene, QRect(284, 112, 131, 92), Look(14, 9, 12));
    if (scene.ToolTip) {
        // The tips come after the windows so that they lie over the form and toolbar. This one
        // starts 6 pixels right of the cell and 2 below its top, and the crop for it starts at 5
        // and 0, so its left and top edges are included.
        const QRect cell = ToolCell(toolbox, tools, kButtonToolIndex);
        DrawTip(painter, QPoint(cell.right() + 6, cell.top() + 2),
                ToQString(kToolNames[kButtonToolIndex]));
    }
    if (scene.StartTip) {
        // The crop for this tip in LessonPictures covers columns 126 to 221 and rows 38 to 77, so
        // the position has to stay within that.
        DrawTip(painter, QPoint(132, 60), QStringLiteral("Start (F5)"));
    }
}

// The form beside its property list, both large.
const QRect kSideForm(10, 14, 228, 188);
// PropertyRow measures rows in this rectangle and LessonPictures marks it. It starts 10 pixels
// after the form, which ends at 10 + 228 = 238.
const QRect kSideProperties(248, 14, 170, 188);
// Used for drawing the list and for measuring its rows; with two separate looks, marks and crops
// could miss the rows.
const SceneLook kSideLook = Look(20, 11, 20);

void DrawFormAndProperties(QPainter& painter, const LessonScene& scene) {
    DrawFormAt(painter, scene, kSideForm, Look(20, 12));
    DrawPropertiesAt(painter, scene, kSideProperties, kSideLook);
}

// Takes no scene because its content is fixed: the project list on the left and an arrow to the
// form that one of its entries stands for.
void DrawProject(QPainter& painter) {
    SceneWindow project;
    project.Kind = SceneWindowKind::Project;
    project.Name = "Project";
    project.Place = {24, 16, 220, 184};
    project.Caption = "Project1";
    project.Lines = {"Project1.tsp", "  Forms", "    Form1 (Form1.tfm)", "  Modules",
                     "    (none yet)"};
    DrawSceneWindow(painter, project, Look(20, 12));
    // DrawFormAt expects a scene, so the form is wrapped in an otherwise default one, which has no
    // rubber band.
    LessonScene form;
    form.Form.Kind = SceneWindowKind::Form;
    form.Form.Caption = "Form1";
    form.Form.Grid = true;
    DrawFormAt(painter, form, QRect(262, 46, 150, 118), Look(18, 11));
    painter.setPen(QPen(kAmber, 2));
    // The shaft ends at x 258 and the head carries on to 266, which is 4 pixels inside the form's
    // left edge at 262. That makes the arrow touch its target.
    painter.drawLine(QPointF(200, 82), QPointF(258, 82));
    painter.setBrush(kAmber);
    painter.drawPolygon(QPolygonF() << QPointF(258, 77) << QPointF(266, 82) << QPointF(258, 87));
}

// The code window beside the form whose button it answers.
SceneWindow CodeWindow(const LessonScene& scene) {
    // Everything except the lines is fixed, so CodeLine can build the same window without knowing
    // the text. Object and Event belong to the procedure btnHello_Click in the lesson's code.
    SceneWindow code;
    code.Kind = SceneWindowKind::Code;
    code.Name = "Code";
    code.Place = {128, 12, 290, 192};
    code.Caption = "Form1 - Code";
    code.Object = "btnHello";
    code.Event = "Click";
    code.Lines = scene.Code;
    return code;
}

// DrawCode and CodeLine must agree on this look, or a replaced line would land between two lines
// of the picture.
const SceneLook kCodeLook = Look(20, 11, 20);

// The line of the code window, so that a later picture can replace one line.
QRect CodeLine(int line) {
    return CodeLineArea(CodeWindow({}), kCodeLook, line);
}

void DrawCode(QPainter& painter, const LessonScene& scene) {
    LessonScene form;
    form.Form.Kind = SceneWindowKind::Form;
    form.Form.Caption = "Form1";
    form.Form.Controls = {Control(Kind::Button, {14, 14, 70, 24}, "Say Hello"),
                          Control(Kind::EmptyLabel, {10, 50, 80, 20})};
    // The form ends at 8 + 108 = 116, which leaves 12 pixels before the code window at 128.
    DrawFormAt(painter, form, QRect(8, 40, 108, 110), Look(16, 10));
    const SceneWindow code = CodeWindow(scene);
    DrawSceneWindow(painter, code, kCodeLook);
}

// Both the frame that DrawScene uses for the Running view and the crop that pastes the whole
// program window into another picture.
QRect RunningFrame() {
    return QRect(96, 30, 236, 162);
}

// Works out to (120, 130, 188 x 36). DrawRunningWindow repeats the arithmetic for the frame it is
// given, so the offsets must change in both places or the crop will cut the message.
QRect RunningLabel() {
    const QRect frame = RunningFrame();
    return QRect(frame.left() + 24, frame.top() + 100, frame.width() - 48, 36);
}

// The frame is a parameter because DrawEvent shows the same program in a smaller window. An empty
// message draws no label text, which is the program's state before the button is clicked.
void DrawRunningWindow(QPainter& painter, const QRect& frame, const QString& message) {
    const QRect client =
        DrawWindowFrame(painter, frame, QStringLiteral("My First Program"), 20, 12);
    const PixelRect button{client.center().x() - 55, client.top() + 28, 110, 32};
    // The button's place is already in picture pixels, counted from the client area above, so its
    // origin is (0, 0).
    DrawControl(painter, Control(Kind::Button, button, "Say Hello"), QPoint(0, 0), 13);
    if (!message.isEmpty()) {
        DrawPanelText(painter, QRect(frame.left() + 24, frame.top() + 100, frame.width() - 48, 36),
                      message, SerifFont(20, true), kTeal, Qt::AlignCenter);
    }
}

void DrawEvent(QPainter& painter) {
    const QRect frame(12, 36, 190, 140);
    DrawRunningWindow(painter, frame, QString());
    // The point is (106 + 38, 36 + 66) = (144, 102). Being 38 pixels right of the middle keeps it
    // within the button, which reaches 55 pixels to each side. The rings and the pointer share
    // this point.
    const QPointF click(frame.center().x() + 38, frame.top() + 66);
    painter.setPen(QPen(QColor(222, 150, 72, 150), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(click, 9, 9);
    painter.drawEllipse(click, 15, 15);
    DrawPointer(painter, click);
    painter.setPen(QPen(kAmber, 2.5));
    // The arrow fills the gap between the window, which ends at x 201, and the card, which starts
    // at 256: shaft from 212 to 240, head to 251.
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
        // Each pill is as wide as its text plus 6 pixels on both sides, so the next start depends
        // on the font. A 40 pixel text gives a pill of 52, and the next pill starts 57 further on.
        const int width = QFontMetrics(font).horizontalAdvance(chip) + 12;
        const QRect pill(x, card.bottom() - 30, width, 18);
        painter.setPen(Qt::NoPen);
        // The event that the card is about stands out in amber.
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

// The RunningForm view uses this frame too, so the finished form appears exactly where it stood in
// the design pictures.
QRect DesignFormFrame() {
    return QRect(72, 14, 346, 188);
}

// DesignClient measures with this look and DrawFormAt draws with it. They have to match for marks
// to sit on the controls.
const SceneLook kDesignLook = Look(20, 12);

// The top left corner of the design form's client area, where control positions count from.
QPoint DesignClient() {
    // An otherwise default window is enough: the frame and look are the ones the real form is
    // drawn with.
    SceneWindow form;
    form.Place = ToPixelRect(DesignFormFrame());
    return SceneClient(form, kDesignLook).topLeft();
}

void DrawDesign(QPainter& painter, const LessonScene& scene) {
    DrawSceneWindow(painter, ToolboxAt(DesignToolbox(), scene.SelectedTool), Look(0, 12, 24));
    DrawFormAt(painter, scene, DesignFormFrame(), kDesignLook);
}

// A screen of the learner's computer with the form where it appears when the program starts.
void DrawScreen(QPainter& painter, const LessonScene& scene) {
    const QRect monitor(70, 12, 286, 178);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSlate);
    painter.drawRoundedRect(QRectF(monitor), 8, 8);
    // The stand starts on the monitor's last row, 189, and reaches row 202. The foot starts at
    // 201, so the two overlap, and it ends at 209, still within the illustration's 214 rows.
    painter.drawRect(QRect(monitor.center().x() - 18, monitor.bottom(), 36, 14));
    painter.drawRoundedRect(QRectF(monitor.center().x() - 54, monitor.bottom() + 12, 108, 8), 3, 3);
    // The glass is (80, 22, 266 x 158) with its centre at (212, 100).
    const QRect glass = monitor.adjusted(10, 10, -10, -10);
    FillVerticalGradient(painter, glass, kSkyTop, kMist);
    DrawTessellation(painter, glass, kWhite, 18, 0.3, false);
    // The dashed lines cross at the centre of the glass and are drawn before the form, which
    // covers the crossing. They show that the form is centred.
    painter.setPen(QPen(kAmber, 1, Qt::DashLine));
    painter.drawLine(glass.center().x(), glass.top() + 4, glass.center().x(), glass.bottom() - 4);
    painter.drawLine(glass.left() + 4, glass.center().y(), glass.right() - 4, glass.center().y());
    painter.restore();
    // Half of 120 by 80 is taken off the centre, which puts the form at (152, 60).
    DrawFormAt(painter, scene, QRect(glass.center().x() - 60, glass.center().y() - 40, 120, 80),
               Look(14, 9));
}

// All drawing below uses unscaled coordinates at either size; the scale goes to NewPicture and
// nowhere else. The full picture is drawn even when a detail needs a small part, so that
// background patterns continue across the edges of the crop.
QImage DrawScene(const LessonScene& scene, int scale) {
    QImage image = NewPicture(kMainPictureWidth, kMainPictureHeight, kPaper, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    const QRect top(0, 0, kMainPictureWidth, kIllustrationHeight);
    FillVerticalGradient(painter, top, kSkyTop, kSkyBottom);
    DrawTessellation(painter, top, kWhite, 26, 0.35, false);
    const QRect reading(0, kIllustrationHeight, kMainPictureWidth,
                        kMainPictureHeight - kIllustrationHeight);
    FillVerticalGradient(painter, reading, kPaper, QColor(238, 236, 228));
    DrawTessellation(painter, reading, kTealSoft, 22, 0.12, false);
    // Drawn after both backgrounds so that it covers the seam between them.
    painter.fillRect(QRect(0, kIllustrationHeight, kMainPictureWidth, 2), kTealSoft);
    using View = LessonScene::View;
    // A new view needs a case here; without one its picture shows just the background and whatever
    // lies over it.
    switch (scene.Kind) {
        case View::Studio:
            DrawStudio(painter, scene);
            break;
        case View::FormAndProperties:
            DrawFormAndProperties(painter, scene);
            break;
        case View::Project:
            DrawProject(painter);
            break;
        case View::Code:
            DrawCode(painter, scene);
            break;
        case View::Running:
            DrawRunningWindow(painter, RunningFrame(), scene.Message);
            break;
        case View::Event:
            DrawEvent(painter);
            break;
        case View::Design:
            DrawDesign(painter, scene);
            break;
        case View::Screen:
            DrawScreen(painter, scene);
            break;
        case View::RunningForm:
            DrawFormAt(painter, scene, DesignFormFrame(), kDesignLook);
            break;
    }
    // Marks lie over the view, the menu over the marks and the pointer over both.
    for (const SceneMark& mark : scene.Marks) {
        DrawMark(painter, mark);
    }
    if (scene.Menu) {
        DrawDropMenu(painter, *scene.Menu, MenuLook(), TitleLeft(*scene.Menu));
    }
    if (scene.Pointer) {
        DrawPointer(painter, QPointF(scene.Pointer->X, scene.Pointer->Y));
    }
    return image;
}

// A new form's property list, the row chosen (-1 for none).
SceneWindow FormProperties(std::string_view caption, int selected) {
    // Callers rely on the row order: row 0 is the name and row 3 the caption. The name stays
    // "Form1" whatever caption is passed, because the lessons set the two apart.
    SceneWindow properties;
    properties.Kind = SceneWindowKind::Properties;
    properties.Name = "Properties";
    properties.Caption = "Properties";
    properties.Object = "Form1";
    properties.Rows = {{"(Name)", "Form1", {}},
                       {"BackColor", "", Rgb(236, 239, 242)},
                       {"BorderStyle", "2 - Sizable", {}},
                       {"Caption", std::string(caption), {}},
                       {"Height", "300", {}},
                       {"Width", "420", {}}};
    properties.SelectedRow = selected;
    return properties;
}

// Row r of the form-and-properties view's list, in the main picture.
QRect PropertyRow(int row) {
    // Caption and chosen row are blank because the row is found by number, from the same rectangle
    // and look as the drawn list.
    SceneWindow properties = FormProperties("", -1);
    properties.Place = ToPixelRect(kSideProperties);
    return PropertyRowArea(properties, kSideLook, row);
}

QRect SideFormTitle() {
    // The title bar is 20 pixels high in this view; 22 rows take it in with its edge.
    return QRect(kSideForm.left(), kSideForm.top(), kSideForm.width(), 22);
}

// The grid is on, as at design time. Scenes that show a running or finished form turn it off.
SceneWindow NewForm(std::string caption = "Form1") {
    SceneWindow form;
    form.Kind = SceneWindowKind::Form;
    form.Name = "Form1";
    form.Caption = std::move(caption);
    form.Grid = true;
    return form;
}

// The order form that the course builds, in the design view's client area.
SceneWindow TeaForm() {
    // LessonPictures picks controls by index: 0 label, 1 text field, 2 frame, 3 and 4 options, 5
    // Milk, 6 Sugar, 7 OK, 8 Cancel. Add new ones at the end or adjust those uses. Places count
    // from the form, also for the two options that lie inside the frame.
    SceneWindow form = NewForm("Tea Order");
    form.Controls = {Control(Kind::Label, {14, 12, 56, 24}, "Name:"),
                     Control(Kind::TextField, {76, 12, 160, 24}),
                     Control(Kind::Frame, {14, 48, 140, 76}, "Size"),
                     Control(Kind::Option, {26, 70, 110, 20}, "Small"),
                     Control(Kind::Option, {26, 96, 110, 20}, "Large"),
                     Control(Kind::CheckBox, {172, 70, 90, 20}, "Milk"),
                     Control(Kind::CheckBox, {172, 96, 90, 20}, "Sugar"),
                     Control(Kind::Button, {176, 130, 72, 28}, "OK"),
                     Control(Kind::Button, {256, 130, 72, 28}, "Cancel")};
    return form;
}

// A rectangle of the design form's client area, in the main picture.
PixelRect InDesignForm(const PixelRect& area) {
    // Moves the corner and keeps the size. If the client area began at (73, 35), the label at (14,
    // 12) would be marked at (87, 47).
    return {area.Left + DesignClient().x(), area.Top + DesignClient().y(), area.Width, area.Height};
}

SceneMark Mark(const QRect& area, std::string tag = {}) {
    return {ToPixelRect(area), std::move(tag)};
}

// A screen's first picture, at both sizes.
void AddMain(std::vector<PictureSpec>& pictures, const QString& name, LessonScene scene) {
    // The scene is taken by value and moved into the drawing function, so each picture keeps the
    // state its scene had at this call. LessonPictures relies on that when it changes a scene and
    // adds it again.
    AddDoubled(pictures, name.toStdString(), kMainPictureWidth, kMainPictureHeight,
               PictureFormat::Gif,
               [scene = std::move(scene)](int scale) { return DrawScene(scene, scale); });
}

// A later picture, at both sizes: the part of another scene that a main event pastes into the
// main picture.
void AddDetail(std::vector<PictureSpec>& pictures, const QString& name, const QRect& area,
               LessonScene scene) {
    // The area gives the picture's size as well as its place, in unscaled main picture pixels.
    AddDoubled(pictures, name.toStdString(), area.width(), area.height(), PictureFormat::Gif,
               [area, scene = std::move(scene)](int scale) {
                   return PicturePart(DrawScene(scene, scale), area);
               });
}

}  // namespace

// Scenes are built by copying an earlier one and changing what differs, so a change to studio,
// form or design reaches the pictures derived from it. The order of statements matters where a
// scene is added, altered and added again.
std::vector<PictureSpec> LessonPictures() {
    using View = LessonScene::View;
    std::vector<PictureSpec> pictures;

    // Unit 1: the Studio and its windows.
    LessonScene studio;
    studio.Form = NewForm();
    studio.Properties = FormProperties("Form1", -1);
    AddMain(pictures, QStringLiteral("ts0101.gif"), studio);

    LessonScene event;
    event.Kind = View::Event;
    AddMain(pictures, QStringLiteral("ts0102.gif"), event);

    AddMain(pictures, QStringLiteral("ts0103.gif"), studio);
    LessonScene running;
    running.Kind = View::Running;
    // Added while the message is still empty: the program before the click. The next detail
    // replaces the label's area alone.
    AddDetail(pictures, QStringLiteral("ts0103b.gif"), RunningFrame(), running);
    running.Message = QStringLiteral("Hello, world!");
    AddDetail(pictures, QStringLiteral("ts0103c.gif"), RunningLabel(), running);

    AddMain(pictures, QStringLiteral("ts0104.gif"), studio);
    LessonScene window_menu = studio;
    // The Window menu with its Toolbox item chosen.
    window_menu.Menu = SceneMenu{static_cast<int>(MenuId::Window), 7};
    AddDetail(pictures, QStringLiteral("ts0104b.gif"), MenuPictureArea(*window_menu.Menu),
              window_menu);

    LessonScene bars = studio;
    // Row 23 and height 15 repeat kMenuBarTop and kMenuBarHeight.
    bars.Marks = {Mark(QRect(10, 23, 292, 15))};
    AddMain(pictures, QStringLiteral("ts0105.gif"), bars);
    bars.StartTip = true;
    AddDetail(pictures, QStringLiteral("ts0105b.gif"), QRect(126, 38, 96, 40), bars);

    LessonScene toolbox = studio;
    toolbox.Marks = {Mark(kStudioToolbox)};
    AddMain(pictures, QStringLiteral("ts0106.gif"), toolbox);
    toolbox.ToolTip = true;
    // Must be built from the same rectangle and look as in DrawStudio, or the crop would show
    // another part of the toolbox.
    const QRect button_cell =
        ToolCell(ToolboxAt(kStudioToolbox, -1), Look(0, 10, kStudioToolCell), kButtonToolIndex);
    AddDetail(pictures, QStringLiteral("ts0106b.gif"),
              QRect(button_cell.right() + 5, button_cell.top(), 64, 20), toolbox);

    LessonScene form_window = studio;
    form_window.Marks = {Mark(kStudioForm, "Form")};
    AddMain(pictures, QStringLiteral("ts0107.gif"), form_window);

    LessonScene properties;
    properties.Kind = View::FormAndProperties;
    properties.Form = NewForm();
    properties.Form.Selected = true;
    properties.Properties = FormProperties("Form1", 3);
    properties.Marks = {Mark(kSideProperties)};
    AddMain(pictures, QStringLiteral("ts0108.gif"), properties);

    LessonScene project;
    project.Kind = View::Project;
    AddMain(pictures, QStringLiteral("ts0109.gif"), project);

    LessonScene code;
    code.Kind = View::Code;
    code.Code = {"Procedure btnHello_Click ()", "", "End Procedure"};
    AddMain(pictures, QStringLiteral("ts0110.gif"), code);
    // Fills the empty line between the first and last line, so the detail can cover just that
    // line.
    code.Code[1] = "  lblMessage.Caption = \"Hello, world!\"";
    AddDetail(pictures, QStringLiteral("ts0110b.gif"), CodeLine(1), code);

    LessonScene tour = studio;
    tour.Marks = {Mark(kStudioToolbox), Mark(kStudioForm, "Form"),
                  Mark(QRect(284, 62, 131, 46), "Project"),
                  Mark(QRect(284, 112, 131, 92), "Properties")};
    AddMain(pictures, QStringLiteral("ts0111.gif"), tour);

    // Unit 2: forms and their properties.
    LessonScene form;
    form.Kind = View::FormAndProperties;
    form.Form = NewForm();
    form.Form.Selected = true;
    form.Properties = FormProperties("Form1", -1);
    AddMain(pictures, QStringLiteral("ts0201.gif"), form);

    LessonScene names = form;
    // The name and the caption, which both read "Form1" in this list.
    names.Marks = {Mark(PropertyRow(0)), Mark(PropertyRow(3))};
    AddMain(pictures, QStringLiteral("ts0202.gif"), names);

    LessonScene caption = form;
    caption.Properties.SelectedRow = 3;
    AddMain(pictures, QStringLiteral("ts0203.gif"), caption);
    caption.Form.Caption = "Tea Order";
    // Rebuilding the list gives the new caption; row 3 is passed again so that it stays chosen as
    // in the main picture. The two details then show the same change in the title bar and in the
    // list.
    caption.Properties = FormProperties("Tea Order", 3);
    AddDetail(pictures, QStringLiteral("ts0203b.gif"), SideFormTitle(), caption);
    AddDetail(pictures, QStringLiteral("ts0203c.gif"), PropertyRow(3), caption);

    const RgbColour cream = Rgb(255, 244, 214);
    LessonScene border = form;
    border.Form.Caption = "Tea Order";
    border.Form.Back = cream;
    border.Form.Selected = false;
    border.Properties.Object = "Form1";
    // Six rows, as many as FormProperties gives. Row 2, marked below, is MaxButton in this list.
    border.Properties.Rows = {{"BorderStyle", "1 - Fixed Single", {}},
                              {"ControlBox", "True", {}},
                              {"MaxButton", "False", {}},
                              {"MinButton", "True", {}},
                              {"Moveable", "True", {}},
                              {"ShowInTaskbar", "True", {}}};
    border.Properties.SelectedRow = 0;
    border.Marks = {Mark(PropertyRow(2))};
    AddMain(pictures, QStringLiteral("ts0207.gif"), border);

    LessonScene position;
    position.Kind = View::Screen;
    position.Form = NewForm("Tea Order");
    position.Form.Grid = false;
    position.Form.Back = cream;
    AddMain(pictures, QStringLiteral("ts0208.gif"), position);

    // Unit 3: placing and arranging controls on a form.
    LessonScene design;
    design.Kind = View::Design;
    design.Form = TeaForm();
    // Keeps the caption and grid of the order form and drops its controls, as a start for the
    // scenes that add their own.
    design.Form.Controls.clear();
    LessonScene tools = design;
    tools.Marks = {Mark(DesignToolbox(), "Toolbox")};
    AddMain(pictures, QStringLiteral("ts0301.gif"), tools);

    const SceneWindow tea = TeaForm();
    LessonScene selecting = design;
    selecting.Form.Controls = {tea.Controls[0], tea.Controls[1], tea.Controls[7]};
    // Index 2 is the OK button, which was control 7 of the full form. The stray scene copies this
    // list and counts the same way.
    selecting.Form.Controls[2].Selected = true;
    AddMain(pictures, QStringLiteral("ts0304.gif"), selecting);

    LessonScene stray = selecting;
    stray.Form.Grid = false;
    stray.Form.Controls[2].Selected = false;
    stray.Form.Controls.push_back(Control(Kind::Option, {200, 70, 100, 20}, "Option1", true));
    AddMain(pictures, QStringLiteral("ts0307.gif"), stray);

    LessonScene several = design;
    several.Form = tea;
    several.Form.Controls[5].Selected = true;
    several.Form.Controls[6].Selected = true;
    // Surrounds both check boxes with 8 pixels on each side: they span 172 to 262 across and 70 to
    // 116 down, the band 164 to 270 and 62 to 124. The OK button starts at 130 and stays outside.
    several.RubberBand = PixelRect{164, 62, 106, 62};
    AddMain(pictures, QStringLiteral("ts0308.gif"), several);

    LessonScene grid = design;
    grid.Form = tea;
    grid.Marks = {{InDesignForm({2, 2, 338, 161}), "Grid"}};
    AddMain(pictures, QStringLiteral("ts0309.gif"), grid);

    LessonScene same_size = design;
    same_size.Form = tea;
    // The two buttons get unequal sizes but the same middle: 132 + 12 and 128 + 16 are both 144.
    // The detail that follows shows them at 72 x 28 again, also centred on 144.
    same_size.Form.Controls[7].Place = {176, 132, 58, 24};
    same_size.Form.Controls[8].Place = {250, 128, 84, 32};
    same_size.Form.Controls[7].Selected = true;
    same_size.Form.Controls[8].Selected = true;
    AddMain(pictures, QStringLiteral("ts0311.gif"), same_size);
    LessonScene same = design;
    same.Form = tea;
    same.Form.Controls[7].Selected = true;
    same.Form.Controls[8].Selected = true;
    // Replaces the whole form, so both buttons change at once and nothing of the uneven ones is
    // left.
    AddDetail(pictures, QStringLiteral("ts0311b.gif"), DesignFormFrame(), same);

    LessonScene copies = design;
    copies.Form = tea;
    // Keeps controls 0 to 5, up to the Milk check box. The copy added next has the same size and
    // caption but sits in the form's top left corner, where the mark points to it.
    copies.Form.Controls.resize(6);
    copies.Form.Controls.push_back(Control(Kind::CheckBox, {0, 0, 90, 20}, "Milk", true));
    copies.Marks = {{InDesignForm({0, 0, 90, 20}), ""}};
    AddMain(pictures, QStringLiteral("ts0312.gif"), copies);

    LessonScene locked = design;
    locked.Form = tea;
    locked.Form.Grid = false;
    locked.Marks = {{InDesignForm({2, 2, 338, 161}), "Finished"}};
    AddMain(pictures, QStringLiteral("ts0313.gif"), locked);

    LessonScene tab_order = design;
    tab_order.Form = tea;
    tab_order.Form.Grid = false;
    tab_order.Form.TabOrder = true;
    AddMain(pictures, QStringLiteral("ts0314.gif"), tab_order);

    LessonScene access = design;
    access.Form = tea;
    access.Form.Controls[0].Caption = "&Name:";
    access.Form.Controls[8].Caption = "&Cancel";
    // The same rectangle as the label's place in TeaForm. The frame mark of the next scene
    // likewise repeats the place of control 2.
    access.Marks = {{InDesignForm({14, 12, 56, 24}), ""}};
    AddMain(pictures, QStringLiteral("ts0315.gif"), access);

    LessonScene frames = design;
    frames.Form = tea;
    frames.Marks = {{InDesignForm({14, 48, 140, 76}), "Frame"}};
    AddMain(pictures, QStringLiteral("ts0316.gif"), frames);

    LessonScene finished;
    finished.Kind = View::RunningForm;
    // Taken from the access scene, so the captions keep their access keys.
    finished.Form = access.Form;
    finished.Form.Grid = false;
    // A text field shows its content through Caption, so this is a name typed into the field.
    finished.Form.Controls[1].Caption = "Sam";
    AddMain(pictures, QStringLiteral("ts0317.gif"), finished);
    return pictures;
}

}  // namespace tessaline::sample
