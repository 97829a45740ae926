/*
 * Builds the specifications of the simulation's bitmaps: the toolbar in three states and the
 * Studio pictures of units 1 to 8, each with a name, a size and a function that draws it at a
 * given scale. Units 1 to 4 take their pictures from tables and choose a scene by set and frame.
 * Units 5 to 8 have their scripts played first, and each picture is drawn from the area and
 * elements recorded then. Places come largely from the scripts' own constants, converted to a
 * window's client area for the controls inside it, so that the drawing and the tested spots agree.
 */
#include "simulation_pictures.h"

#include <QPainter>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "course_art.h"
#include "script_play.h"
#include "simulation/imitation.h"
#include "simulation/rule_script.h"
#include "simulation/studio_scene.h"
#include "simulation/unit1_script.h"
#include "simulation/unit2_script.h"
#include "simulation/unit3_script.h"
#include "simulation/unit4_script.h"
#include "simulation/unit7_script.h"
#include "studio_painter.h"

namespace tessaline::sample {

namespace {

using namespace colours;
using Kind = SceneControlKind;

const QColor kDesktop(214, 224, 230);
const RgbColour kYellow = Rgb(255, 255, 128);

// The toolbar: 640 pixels wide, its buttons 3 to 23 pixels down (45 to 345 twips).
constexpr int kToolbarWidth = 640;
constexpr int kToolbarHeight = 26;
constexpr int kTwipsPerPixel = 15;

// Takes only the left and right of the spot, since the buttons share one top and height. A spot
// from 600 to 915 twips gives x 40 and a width of 21 pixels; a remainder below 15 twips is cut
// off.
QRect ToolbarButton(const HotSpot& twips) {
    return QRect(twips.Left / kTwipsPerPixel, 3, (twips.Right - twips.Left) / kTwipsPerPixel, 20);
}

// The toolbar's menu design button, where unit 7's script tests a press on it.
QRect MenuDesignButton() {
    // The first toolbar press whose left edge is not Start's is taken for the button. A rule for
    // another toolbar button placed ahead of it in unit 7's table would move the drawn button
    // there. With no such rule the rectangle is empty.
    for (const TaskRule& rule : Unit7Tables().Rules) {
        if (rule.Entry == SimEntry::ToolbarDown && rule.Spot.Left != kToolbarStartButton.Left) {
            return ToolbarButton(rule.Spot);
        }
    }
    return {};
}

// The toolbar in one of its states: at design time, with the program running (Start greyed,
// End lit) and while a dialog is open (every button greyed but Help).
QImage DrawToolbar(int state, int scale) {
    QImage image = NewPicture(kToolbarWidth, kToolbarHeight, QColor(232, 237, 240), scale);
    QPainter painter(&image);
    PreparePainter(painter);
    painter.fillRect(QRect(0, kToolbarHeight - 1, kToolbarWidth, 1), QColor(204, 212, 220));
    const QRect open = ToolbarButton(unit4::kToolbarOpenButton);
    const QRect save = ToolbarButton(unit4::kToolbarSaveButton);
    const QRect start = ToolbarButton(kToolbarStartButton);
    // End has no tested spot here and is placed from Start. QRect::right() is the last column
    // inside the rectangle, so adding 2 leaves one free column: a Start covering 162 to 182 puts
    // End at 184.
    const QRect end(start.right() + 2, 3, 21, 20);
    const QRect buttons[] = {QRect(4, 3, 20, 20),
                             QRect(25, 3, 20, 20),
                             QRect(46, 3, 19, 20),
                             open,
                             save,
                             MenuDesignButton(),
                             QRect(140, 3, 21, 20),
                             start,
                             end};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        // A button is known by its rectangle alone, both for its state and for its icon. Two
        // entries with equal rectangles would get the same icon, so the fixed places must stay
        // apart from the ones taken from the scripts.
        const QRect& button = buttons[i];
        const bool lit = state == 0 ? button != end : state == 1 ? button == end : false;
        painter.setPen(QPen(QColor(168, 182, 194), 1));
        painter.setBrush(lit ? QColor(246, 248, 249) : QColor(226, 230, 233));
        // The half pixels put the one-pixel outline on pixel centres, and the wider inset at the
        // sides keeps neighbouring buttons visibly apart.
        painter.drawRoundedRect(QRectF(button).adjusted(1.5, 0.5, -1.5, -0.5), 2, 2);
        const QColor ink = lit ? kTealDeep : QColor(170, 180, 188);
        painter.setPen(QPen(ink, 1.4));
        painter.setBrush(Qt::NoBrush);
        // The icon's box: a button 20 by 20 leaves 8 by 10 pixels in its middle. The icons below
        // are drawn relative to this box, so they follow the button's place.
        const QRectF inner = QRectF(button).adjusted(6, 5, -6, -5);
        if (button == open) {
            painter.setBrush(lit ? kSand : QColor(226, 230, 233));
            painter.drawRect(inner.adjusted(0, 3, 0, 0));
            painter.drawLine(inner.topLeft() + QPointF(0, 3), inner.topLeft() + QPointF(4, 0));
        } else if (button == save) {
            painter.setBrush(lit ? kTealSoft : QColor(226, 230, 233));
            painter.drawRect(inner);
            painter.fillRect(QRectF(inner.left() + 2, inner.top(), inner.width() - 4, 3), ink);
        } else if (button == start) {
            painter.setBrush(ink);
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(QPolygonF() << inner.topLeft() << inner.bottomLeft()
                                            << QPointF(inner.right(), inner.center().y()));
        } else if (button == end) {
            painter.fillRect(inner.adjusted(1, 1, -1, -1), ink);
        } else {
            painter.drawRect(inner.adjusted(1, 1, -1, -1));
        }
    }
    return image;
}

// The desktop of the Studio behind its windows.
QImage NewArea(int width, int height, int scale) {
    // The pattern is drawn here, before a caller opens its own painter on the image, because a
    // QImage takes one active painter at a time; this one ends with the function.
    QImage image = NewPicture(width, height, kDesktop, scale);
    QPainter painter(&image);
    DrawTessellation(painter, PictureArea(image), kWhite, 30, 0.25, false);
    return image;
}

QImage Paint(const StudioScene& scene, int scale, int width = kStudioScreenPlace.Width,
             int height = kStudioScreenPlace.Height) {
    // Without a size the picture covers the Studio's screen area. A caller that passes another
    // size must also register the picture with that size, as the size functions in
    // SimulationPictures do.
    QImage image = NewArea(width, height, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    DrawScene(painter, scene, kSimulationLook);
    return image;
}

// A place on the screen area as the form's client area counts it.
PixelRect OnForm(const StudioScene& scene, std::string_view form, const PixelRect& place) {
    const StudioScene& copy = scene;
    // The client area's corner is subtracted: with the client at 120, 60 a place at 150, 100
    // becomes 30, 40, its size unchanged. The result depends on the window's present place, so a
    // window must be moved before its controls are converted. If no window has the name, the place
    // comes back as it was.
    for (const SceneWindow& window : copy.Windows) {
        if (window.Name == form) {
            const QRect client = SceneClient(window, kSimulationLook);
            return {place.Left - client.left(), place.Top - client.top(), place.Width,
                    place.Height};
        }
    }
    return place;
}

SceneControl Control(Kind kind, std::string name, const PixelRect& place, std::string caption,
                     bool selected = false) {
    // Fields not set here, such as the items and the chosen item, keep their defaults; callers
    // that need them fill them in afterwards.
    SceneControl control;
    control.Kind = kind;
    control.Name = std::move(name);
    control.Place = place;
    control.Caption = std::move(caption);
    control.Selected = selected;
    return control;
}

// The window must be in the scene, since the result of the search is used without a test. The
// reference points into the scene's list of windows, so changes through it belong before the next
// window is added, which may move the others.
SceneWindow& Window(StudioScene& scene, std::string_view name) {
    return *FindWindow(scene, name);
}

// Right and bottom count as inside the spot, hence the added 1: a spot from 10 to 29 is marked 20
// pixels wide. Marks lie on the area itself, so their places are not converted with OnForm as
// those of controls are.
SceneMark Mark(const HotSpot& spot, std::string tag = {}) {
    return {{spot.Left, spot.Top, spot.Right - spot.Left + 1, spot.Bottom - spot.Top + 1},
            std::move(tag)};
}

SceneMark Mark(const PixelRect& place, std::string tag = {}) {
    return {place, std::move(tag)};
}

// The running program's window over the Studio.
void AddRunning(StudioScene& scene, std::string_view caption, std::optional<RgbColour> back,
                const PixelRect& place, std::vector<SceneControl> controls = {}) {
    // The window goes to the end of the list under the fixed name "running". Callers reach it with
    // Windows.back(), and OnForm finds it by that name, so both must be kept. An empty back leaves
    // the window without a colour of its own.
    SceneWindow running;
    running.Name = "running";
    running.Place = place;
    running.Caption = std::string(caption);
    running.Back = back;
    running.Controls = std::move(controls);
    scene.Windows.push_back(running);
}

// Unit 1: the Studio's own window, then the form and its caption.
QImage Unit1Picture(int scale, int set, std::string_view frame) {
    // Set 1 has pictures of its own sizes: frame "b" the minimised icon, its other frames the
    // Studio's whole window. The size function for unit 1 in SimulationPictures makes the same
    // choice and must change along with this one.
    if (set == 1 && frame == "b") {
        QImage image = NewArea(unit1::kMinimisedPlace.Width, unit1::kMinimisedPlace.Height, scale);
        QPainter painter(&image);
        PreparePainter(painter);
        const HotSpot& icon = unit1::kMinimisedIcon;
        // The sign is centred on the icon's tested spot: a spot from 20 to 51 puts it at 35.5. The
        // caption below is centred on the whole picture instead.
        DrawMark(painter, QPointF((icon.Left + icon.Right) / 2.0, 18), 14);
        DrawPanelText(painter, QRect(0, 34, PictureArea(image).width(), 14),
                      QStringLiteral("Studio"), SansFont(9), kInk, Qt::AlignCenter);
        return image;
    }
    if (set == 1) {
        const PixelRect& place = unit1::kWindowPlace;
        QImage image = NewArea(place.Width, place.Height, scale);
        QPainter painter(&image);
        PreparePainter(painter);
        // The caption begins with spaces to leave room for the control menu box, which is drawn
        // after the frame because the title bar would otherwise cover it.
        const QRect client =
            DrawWindowFrame(painter, QRect(0, 0, place.Width, place.Height),
                            QStringLiteral("     Tessaline Studio - Project1 [design]"), 26, 12);
        const HotSpot& box = unit1::kControlMenuBox;
        painter.setPen(QPen(kInk, 1));
        painter.setBrush(kWindowFace);
        painter.drawRect(QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top));
        painter.fillRect(
            QRect(box.Left + 4, (box.Top + box.Bottom) / 2 - 1, box.Right - box.Left - 8, 3), kInk);
        StudioScene scene = DesignScene("Form1", "Form1");
        // The design scene is shrunk into the client area. The move comes before the scaling, so
        // the offset counts in the picture's pixels and isn't shrunk with the scene; restoring
        // afterwards takes both back.
        painter.save();
        painter.translate(client.left(), client.top() + 4);
        painter.scale(0.68, 0.84);
        DrawScene(painter, scene, kSimulationLook);
        painter.restore();
        return image;
    }
    StudioScene scene = DesignScene("Form1", "Form1");
    SceneWindow& properties = Window(scene, "Properties");
    SceneWindow& form = Window(scene, "Form1");
    // Each frame changes one thing on the same design scene. A frame not named in this chain shows
    // the scene as it is.
    if (frame == "b") {
        scene.Marks = {Mark(kSceneToolboxPlace, "Toolbox")};
    } else if (frame == "c") {
        scene.Marks = {Mark(kPropertyList, "Properties")};
    } else if (frame == "d") {
        scene.Marks = {Mark(kFormWindow, "Form")};
    } else if (frame == "j") {
        scene.Marks = {Mark(PixelRect{kSceneFormPlace.Left, kSceneFormPlace.Top,
                                      kSceneFormPlace.Width, kSceneFormTitle},
                            "Caption")};
    } else if (frame == "e" || frame == "i") {
        // The grid is cleared before AddRunning, because adding a window may move the one this
        // reference points to.
        form.Grid = false;
        AddRunning(scene, frame == "i" ? "Hello World" : "Form1", {}, {230, 40, 330, 220});
    } else if (frame == "f" || frame == "g") {
        form.Selected = true;
        // Frame "f" selects the fourth row, counted from 0. Frame "g" passes -1, which matches no
        // row, so the form alone is selected.
        properties.SelectedRow = frame == "f" ? 3 : -1;
    }
    return Paint(scene, scale);
}

// Unit 2: the form's properties.
QImage Unit2Picture(int scale, int set, std::string_view frame) {
    using namespace unit2;
    // On the name screen the form carries its new name from frame "d" on; on the other screens it
    // has it from the start. The window is looked up by that name below, so the scene and the
    // lookup must use the same choice.
    const bool named = set != kNameScreen || frame == "d" || frame == "e";
    StudioScene scene = DesignScene(named ? kFormName : kNewFormValue,
                                    set == kNameScreen ? kNewFormValue : "Form1");
    SceneWindow& properties = Window(scene, "Properties");
    SceneWindow& form = *FindWindow(scene, named ? kFormName : kNewFormValue);
    // Selects a property by its name, so the row's position doesn't matter. If no row has that
    // name, the selection stays as it was.
    const auto chose = [&](std::string_view property) {
        for (std::size_t row = 0; row < properties.Rows.size(); ++row) {
            if (properties.Rows[row].Name == property) {
                properties.SelectedRow = static_cast<int>(row);
            }
        }
    };
    if (set == kNameScreen) {
        form.Selected = frame != "a";
        if (frame == "c") {
            chose("Name");
        } else if (frame == "e") {
            chose("Caption");
        }
        return Paint(scene, scale);
    }
    if (set == kColourScreen) {
        form.Selected = true;
        // Frames are single letters and compare in alphabetical order, so each test holds from its
        // frame onwards and the changes add up. Frame "e", for example, shows the yellow form with
        // the new border style but still the old caption, which changes at "f".
        const bool yellow = frame >= "c";
        if (yellow) {
            form.Back = kYellow;
            // The rows are reached by position in this part: 1 for the colour, 2 for the border
            // style and 3 for the caption. The property list that DesignScene builds must keep
            // this order.
            properties.Rows[1].Swatch = kYellow;
        }
        if (frame >= "e") {
            properties.Rows[2].Value = kBorderStyles[3];
        }
        if (frame == "f") {
            form.Caption = kFormCaption;
            properties.Rows[3].Value = kFormCaption;
        }
        // The palette, the list and the border go over the finished scene with a second painter.
        // Paint has ended its own by then, so the image is free for this one.
        QImage image = Paint(scene, scale);
        QPainter painter(&image);
        PreparePainter(painter);
        if (frame == "b") {
            // The palette's frame; its swatches are the screen's own pictures.
            const int size = 4 * kSwatchPitch + 8;
            DrawCard(painter, QRectF(kSwatchLeft - 4, kSwatchTop - 4, size, 2 * kSwatchPitch + 6),
                     kWhite, 3);
        } else if (frame == "d") {
            // The list holds four styles, each as high as the first, with 2 pixels around them: a
            // first row of 100 by 16 gives a card of 104 by 68.
            const PixelRect& first = kFirstBorderStyle;
            DrawCard(painter,
                     QRectF(first.Left - 2, first.Top - 2, first.Width + 4, 4 * first.Height + 4),
                     kWhite, 2);
        }
        // A one-pixel outline drawn with drawRect reaches one pixel beyond the rectangle's width
        // and height. Taking 3 off at the right and bottom against 2 at the left and top therefore
        // keeps the line equally far inside the form.
        if (frame >= "e") {
            painter.setPen(QPen(kInk, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(ToQRect(kSceneFormPlace).adjusted(2, 2, -3, -3));
        }
        return image;
    }
    if (set == kArrangeScreen) {
        // Frames "a" to "c" show the narrow left part and the later ones the desktop, which differ
        // in size. The size function for unit 2 in SimulationPictures splits at the same frame;
        // the two must stay in step.
        if (frame <= "c") {
            // The left of the Studio: the toolbox above the property list.
            StudioScene left;
            // The windows go one after another: frame "a" has the toolbox and the property list,
            // "b" the toolbox alone, and "c" neither, only the desktop.
            if (frame != "c") {
                SceneWindow toolbox = Window(scene, "Toolbox");
                toolbox.Place = kToolboxPlace;
                left.Windows.push_back(toolbox);
            }
            if (frame == "a") {
                // A copy, so that moving and cutting the list leaves the scene's own window alone.
                // Five rows are kept, to suit the smaller window.
                SceneWindow list = properties;
                list.Place = kPropertyWindowPlace;
                list.Rows.resize(5);
                // Only the property list takes the lower rows; the toolbox keeps the usual look.
                // That is why this frame is painted here in two steps and not through Paint, which
                // has one look for the whole scene.
                SceneLook look = kSimulationLook;
                look.RowHeight = 16;
                QImage image =
                    NewArea(kArrangeScreenPlace.Width, kArrangeScreenPlace.Height, scale);
                QPainter painter(&image);
                PreparePainter(painter);
                DrawScene(painter, left, kSimulationLook);
                DrawSceneWindow(painter, list, look);
                return image;
            }
            return Paint(left, scale, kArrangeScreenPlace.Width, kArrangeScreenPlace.Height);
        }
        StudioScene desktop;
        SceneWindow moved = form;
        moved.Selected = false;
        // The window starts 6 pixels left of its title's spot, so that the title bar drawn covers
        // the place the script tests for dragging.
        moved.Place = {kFormTitle.Left - 6, kFormTitle.Top, 212, 150};
        // In frame "h" the form has been dragged: only its top changes, to 6 pixels below the top
        // of the mark that frame "e" showed for it.
        if (frame == "h") {
            moved.Place.Top = kFormTitleMark.Top + 6;
        }
        desktop.Windows.push_back(moved);
        if (frame == "e") {
            desktop.Marks = {Mark(kToolboxMark, "Toolbox"), Mark(kPropertyWindowMark, "Properties"),
                             Mark(kFormTitleMark, "Title")};
        }
        // From here the windows arrive one by one and stay: the property list from frame "f" and
        // the toolbox from "g". The list fills the mark shown in frame "e", and the toolbox starts
        // at the corner of its own.
        if (frame >= "f") {
            SceneWindow list = properties;
            list.Place = {kPropertyWindowMark.Left, kPropertyWindowMark.Top,
                          kPropertyWindowMark.Right - kPropertyWindowMark.Left,
                          kPropertyWindowMark.Bottom - kPropertyWindowMark.Top};
            list.Rows.resize(6);
            desktop.Windows.push_back(list);
        }
        if (frame >= "g") {
            SceneWindow toolbox = Window(scene, "Toolbox");
            toolbox.Place = {kToolboxMark.Left, kToolboxMark.Top, 60, 120};
            desktop.Windows.push_back(toolbox);
        }
        SceneLook look = kSimulationLook;
        look.RowHeight = 16;
        QImage image = NewArea(kDesktopPlace.Width, kDesktopPlace.Height, scale);
        QPainter painter(&image);
        PreparePainter(painter);
        // Windows are drawn in list order, so one added later covers those before it. The marks
        // come after them all, or a window could hide them.
        for (const SceneWindow& window : desktop.Windows) {
            DrawSceneWindow(painter, window, look);
        }
        for (const SceneMark& mark : desktop.Marks) {
            DrawMark(painter, mark);
        }
        return image;
    }
    // Screen 9: the program runs, is maximised and ends.
    form.Caption = kFormCaption;
    // The form's design-time colour and caption are set before a running window is added, while
    // the reference to the form still holds.
    form.Back = kYellow;
    // The running window is placed 6 pixels left and 2 above its title's spot, so that its title
    // bar lies under that spot. Frame "c" fills the whole screen area, and the other frames show
    // the design scene alone.
    if (frame == "b") {
        AddRunning(scene, kFormCaption, kYellow,
                   {kRunningTitle.Left - 6, kRunningTitle.Top - 2, 412, 200});
    } else if (frame == "c") {
        AddRunning(scene, kFormCaption, kYellow,
                   {0, 0, kStudioScreenPlace.Width, kStudioScreenPlace.Height});
    }
    return Paint(scene, scale);
}

// Unit 3: controls on the form.
QImage Unit3Picture(int scale, int set, std::string_view frame_text) {
    using namespace unit3;
    // This unit's frames are numbers, not letters, so they compare as integers below. A frame that
    // doesn't start with a number makes std::stoi throw.
    const int frame = std::stoi(std::string(frame_text));
    StudioScene scene = DesignScene("frmHello", "Say Hello");
    SceneWindow& toolbox = Window(scene, "Toolbox");
    SceneWindow& form = Window(scene, "frmHello");
    const auto on_form = [&](const PixelRect& place) { return OnForm(scene, "frmHello", place); };
    std::vector<SceneControl>& controls = form.Controls;
    // Patterns for the button and the label in their first state. The screens below copy them and
    // change the copies, so a frame's state is built afresh and never carries over from another
    // frame.
    const SceneControl button = Control(Kind::Button, std::string(kButtonName),
                                        on_form(kButtonPlace), std::string(kButtonName));
    const SceneControl label = Control(Kind::Label, "Label1", on_form(kLabelPlace), "Label1");
    if (set == kDrawScreen) {
        // The button's tool is chosen only in frame 2, just before the button appears. It stands
        // on the form from frame 3, selected in that frame alone; the label joins it in frame 5.
        toolbox.SelectedTool = frame == 2 ? kButtonToolIndex : kPointerTool;
        if (frame >= 3) {
            controls.push_back(button);
            controls.back().Selected = frame == 3;
        }
        if (frame == 5) {
            controls.push_back(label);
            controls.back().Selected = true;
        }
    } else if (set == kArrangeScreen) {
        SceneControl moved = button;
        // The button is selected from frame 2, stands at its moved place in frame 3 and has its
        // new size from frame 4.
        moved.Selected = frame >= 2;
        if (frame >= 3) {
            moved.Place = on_form(frame == 3 ? kMovedButtonPlace : kResizedButtonPlace);
        }
        controls = {moved, label};
    } else if (set == kPropertyScreen) {
        // The caption changes from frame 3 and the name from frame 4. Both are set before the
        // property window is filled, because its title, object and rows are taken from this copy
        // and must agree with the form.
        SceneControl resized = button;
        resized.Place = on_form(kResizedButtonPlace);
        resized.Selected = true;
        if (frame >= 3) {
            resized.Caption = kButtonCaption;
        }
        if (frame >= 4) {
            resized.Name = kButtonNewName;
        }
        controls = {resized, label};
        SceneWindow& properties = Window(scene, "Properties");
        properties.Caption = "Properties - " + resized.Name;
        properties.Object = resized.Name + " Button";
        properties.Rows = {{"Appearance", "1 - 3D", {}}, {"BackColor", "", Rgb(236, 239, 242)},
                           {"Cancel", "False", {}},      {"Caption", resized.Caption, {}},
                           {"Name", resized.Name, {}},   {"Default", "False", {}},
                           {"Enabled", "True", {}},      {"Height", "600", {}},
                           {"Width", "2400", {}}};
        // Row 3 is Caption in the list just above, shown selected before its value changes in
        // frame 3. Adding a row ahead of it would need a new number here.
        properties.SelectedRow = frame == 2 ? 3 : -1;
    } else {
        // The remaining screens start with the finished button: resized, with its new caption and
        // name.
        SceneControl hello = button;
        hello.Place = on_form(kResizedButtonPlace);
        hello.Caption = kButtonCaption;
        hello.Name = kButtonNewName;
        if (set == kEditScreen) {
            controls = {hello, label};
            // The last control is still the label at this point; the check box and the pasted copy
            // are added after it, so this line must stay ahead of them.
            controls.back().Selected = frame == 2;
            if (frame == 1) {
                controls.push_back(
                    Control(Kind::CheckBox, "Check1", on_form(kCheckBoxPlace), "Check1", true));
            } else if (frame == 3) {
                // The pasted copy has the same name and caption as the label it came from and
                // differs only in its place and in being selected.
                controls.push_back(
                    Control(Kind::Label, "Label1", on_form(kPastedLabelPlace), "Label1", true));
            }
        } else if (set == kMessageScreen) {
            controls = {hello, label};
            // The new label comes in with its first name in frame 2, takes its new name in frame 3
            // and loses its caption in frame 4. There it changes to the empty kind of label.
            if (frame >= 2) {
                const std::string name =
                    frame == 2 ? std::string(kLabelName) : std::string(kMessageLabelName);
                const SceneControl message =
                    Control(frame == 4 ? Kind::EmptyLabel : Kind::Label, name,
                            on_form(kMessageLabelPlace), frame == 4 ? "" : name, true);
                controls.push_back(message);
            }
        } else {
            // The label is selected until frame 5, when the selection passes to the button.
            SceneControl message = Control(Kind::EmptyLabel, std::string(kMessageLabelName),
                                           on_form(kMessageLabelPlace), "", frame < 5);
            // Before it is brought to the front, the label lies partly behind the button.
            message.Place.Top =
                frame >= 4 ? message.Place.Top : hello.Place.Top - message.Place.Height / 2;
            // The order in the list decides which control lies in front. The label comes before
            // the button, and so behind it, up to frame 2 and after it from frame 3. Until frame 4
            // it straddles the button's top edge: a label 30 high has 15 pixels above that edge
            // and 15 over the button.
            hello.Selected = frame == 5;
            controls = frame >= 3 ? std::vector<SceneControl>{hello, message}
                                  : std::vector<SceneControl>{message, hello};
            if (frame == 2) {
                // The mark takes the button's place as the area counts it, not the converted place
                // its control has on the form.
                scene.Marks = {Mark(kResizedButtonPlace, "Overlap")};
            }
        }
    }
    return Paint(scene, scale);
}

// Unit 4: the project saved and opened.
QImage Unit4Picture(int scale, int set, std::string_view frame) {
    using namespace unit4;
    // The open screen shows a new, empty project until frame "c", when the saved one has been
    // opened. The save screen has the Say Hello form throughout.
    const bool empty = set == kOpenScreen && frame != "c";
    StudioScene scene = DesignScene(empty ? "Form1" : "frmHello", empty ? "Form1" : "Say Hello");
    SceneWindow project;
    project.Kind = SceneWindowKind::Project;
    project.Name = "Project";
    project.Place = {440, 210, 188, 96};
    // The project window carries the file's name only once the file has been saved or opened,
    // which is frame "c" on both screens.
    const bool saved = (set == kSaveScreen && frame == "c") || (set == kOpenScreen && frame == "c");
    project.Caption = saved ? std::string(kProjectFile) : std::string(kNewProjectFile);
    project.Lines = {"Forms", empty ? "  Form1.tfm" : "  frmHello.tfm"};
    scene.Windows.push_back(project);
    if (frame == "b") {
        SceneWindow dialog;
        dialog.Kind = SceneWindowKind::Dialog;
        dialog.Name = "FileDialog";
        dialog.Caption = set == kSaveScreen ? "Save Project As" : "Open Project";
        // The dialog is built around the controls the script tests: 20 pixels to the left of the
        // name field, 44 above it, and 20 beyond the OK button and the file list. A field at x 100
        // and an 80 wide button at x 400 give a dialog from 80 to 500, 420 wide.
        dialog.Place = {
            kFileNamePlace.Left - 20, kFileNamePlace.Top - 44,
            kOkPlace.Left + kOkPlace.Width + 20 - (kFileNamePlace.Left - 20),
            kFileListPlace.Top + kFileListPlace.Height + 20 - (kFileNamePlace.Top - 44)};
        dialog.Lines = {"File name:"};
        scene.Windows.push_back(dialog);
        scene.Marks = {};
    }
    return Paint(scene, scale);
}

// The later units' pictures, drawn as the imitation stood when each showed: the elements the
// script lays over an area are drawn where they lie, so that the picture and its controls
// agree.

// A picture's set and frame from its name: "ts0511c.dib" is set 11, frame "c".
std::pair<int, std::string> SetAndFrame(const std::string& name) {
    // The first four characters, such as "ts05", are skipped, which needs a two-digit unit in the
    // name. In "ts0511c.dib" the digits end at position 6, giving set 11, and the frame runs from
    // there to the dot. A name with no digit after the prefix makes std::stoi throw.
    std::size_t end = 4;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') {
        ++end;
    }
    const std::size_t dot = name.find('.', end);
    return {std::stoi(name.substr(4, end - 4)), name.substr(end, dot - end)};
}

// Turns an element recorded from the script into a control that can be drawn. Its place still
// counts from the corner of the area, so a caller that puts the control into a window must convert
// it first.
SceneControl ElementControl(const LaidElement& laid) {
    const ImitationElement& element = laid.Element;
    SceneControl control;
    control.Place = element.Place;
    control.Caption = element.Text;
    control.Items = element.Items;
    control.ChosenItem = element.ListIndex;
    // The array an element belongs to decides its kind. Arrays not listed become labels, the hot
    // areas among them, which is why DrawLaidElements leaves those out before it comes here.
    switch (laid.Array) {
        case ElementArray::ScrnTxb:
        case ElementArray::ScrnTxm:
        case ElementArray::ScrnTxt:
        case ElementArray::DlgTxb:
        case ElementArray::DlgTxt:
            control.Kind = Kind::TextField;
            break;
        case ElementArray::ScrnLbx:
        case ElementArray::DlgLbx:
            control.Kind = Kind::ListBox;
            break;
        case ElementArray::ScrnClb:
        case ElementArray::DlgClb:
            control.Kind = Kind::ComboBox;
            // A combo box is drawn closed, so the chosen item becomes its text and the list is
            // dropped. With items "Click" and "Load" and index 1 it shows "Load"; an index of -1
            // or beyond the end shows nothing.
            control.Caption =
                element.ListIndex >= 0 && element.ListIndex < static_cast<int>(element.Items.size())
                    ? element.Items[static_cast<std::size_t>(element.ListIndex)]
                    : std::string();
            control.Items.clear();
            break;
        case ElementArray::ScrnPbt:
        case ElementArray::DlgPbt:
            control.Kind = Kind::Button;
            break;
        default:
            control.Kind = Kind::Label;
            break;
    }
    return control;
}

// The controls the script laid over the area, but its hot areas, which show nothing.
void DrawLaidElements(QPainter& painter, const ShownPicture& shown) {
    for (const LaidElement& laid : shown.Elements) {
        if (laid.Array != ElementArray::ScrnPic) {
            DrawControl(painter, ElementControl(laid), QPoint(0, 0), kSimulationLook.FontSize);
        }
    }
}

QImage PaintShown(const StudioScene& scene, const ShownPicture& shown, int scale) {
    QImage image = NewArea(shown.Place.Width, shown.Place.Height, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    // The scene is painted first and the script's elements over it, since they belong on top of
    // the windows. A control the script lays itself can thus be left out of the scene.
    DrawScene(painter, scene, kSimulationLook);
    DrawLaidElements(painter, shown);
    return image;
}

// The Say Hello program at design time: its button and its label where the scripts test them.
StudioScene HelloDesign() {
    // Both places are converted once the form stands in the scene, because the conversion needs
    // its client area.
    StudioScene scene = DesignScene("frmHello", std::string(kSayHello));
    std::vector<SceneControl>& controls = Window(scene, "frmHello").Controls;
    controls.push_back(Control(Kind::Button, "btnHello", OnForm(scene, "frmHello", kSayHelloPlace),
                               std::string(kSayHello)));
    controls.push_back(
        Control(Kind::EmptyLabel, "lblMessage", OnForm(scene, "frmHello", kMessagePlace), ""));
    return scene;
}

SceneMark ControlMark(const PixelRect& place, std::string tag) {
    return Mark(place, std::move(tag));
}

// The code window over the whole area, an event procedure's lines in it.
constexpr PixelRect kCodeWindowOnScreen{4, 0, 632, 312};

StudioScene CodeScene(const PixelRect& place, std::string_view object, std::string_view event,
                      std::vector<std::string> lines, std::string_view form = "frmHello") {
    // The code window stands alone, with no design windows behind it. The lines are passed apart
    // from the object and event, so the window can show a procedure other than the one its two
    // boxes name.
    StudioScene scene;
    SceneWindow code;
    code.Kind = SceneWindowKind::Code;
    code.Name = "Code";
    code.Place = place;
    code.Caption = std::string(form) + " - Code";
    code.Object = std::string(object);
    code.Event = std::string(event);
    code.Lines = std::move(lines);
    scene.Windows.push_back(code);
    return scene;
}

// An event procedure: its first line, its body and its last.
std::vector<std::string> Procedure(std::string_view object, std::string_view event,
                                   std::string_view body = {}) {
    // An empty body still leaves a blank line between the first and the last, so a procedure has
    // three lines either way and "End Sub" doesn't move when the body is filled in.
    return {"Private Sub " + std::string(object) + "_" + std::string(event) + " ()",
            body.empty() ? std::string() : "    " + std::string(body), "End Sub"};
}

StudioScene Code(std::string_view object, std::string_view event, std::string_view body = {}) {
    // There are no lines while no event is chosen or the object is "(general)". A frame that needs
    // lines in one of these cases calls CodeScene itself.
    return CodeScene(kCodeWindowOnScreen, object, event,
                     event.empty() || object == "(general)" ? std::vector<std::string>{}
                                                            : Procedure(object, event, body));
}

// The running program over the form, with the controls the script laid over it.
StudioScene Running(std::string_view caption, const PixelRect& place = kSceneFormPlace) {
    StudioScene scene = HelloDesign();
    // Takes the last window off the design scene and puts the running one at the end instead. This
    // rests on the order in which DesignScene lists its windows: a window added there after the
    // form would be the one removed.
    scene.Windows.pop_back();
    AddRunning(scene, caption, {}, place);
    return scene;
}

// Unit 5: events and the code window.
QImage Unit5Picture(const ShownPicture& shown, const std::vector<ShownPicture>&, int scale) {
    // The recorded name tells which picture to draw. A set or, in some sets, a frame that isn't
    // handled below gives a null image and not an error.
    const auto [set, frame] = SetAndFrame(shown.Name);
    const auto paint = [&](const StudioScene& scene) { return PaintShown(scene, shown, scale); };
    StudioScene design = HelloDesign();
    // Frames "a" and "c" show the design, the form selected in "c"; frame "b" shows the button's
    // empty Click procedure, and what remains the general declarations.
    if (set == 3) {
        if (frame == "a" || frame == "c") {
            Window(design, "frmHello").Selected = frame == "c";
            return paint(design);
        }
        return frame == "b" ? paint(Code("btnHello", "Click"))
                            : paint(Code("(general)", "(declarations)"));
    }
    if (set == 7) {
        // In frame "d" the object box already says btnHello, but no event is chosen and the form's
        // Load procedure still stands below. Code would leave the lines empty for an empty event,
        // so this frame goes to CodeScene directly.
        const std::map<std::string, StudioScene> scenes = {
            {"a", Code("", "")},
            {"b", Code("Form", "")},
            {"c", Code("Form", "Load")},
            {"d", CodeScene(kCodeWindowOnScreen, "btnHello", "", Procedure("Form", "Load"))},
            {"e", Code("btnHello", "Click")}};
        const auto found = scenes.find(frame);
        return found == scenes.end() ? QImage() : paint(found->second);
    }
    if (set == 8) {
        if (frame == "c") {
            return paint(design);
        }
        // The other frames show the same procedure with its body empty, so that frame "d" differs
        // by the greeting line alone.
        return paint(Code("btnHello", "Click", frame == "d" ? kGreetingLine : ""));
    }
    if (set == 11) {
        if (frame == "b") {
            return paint(Running(kSayHello));
        }
        if (frame == "c") {
            // The marks point at the button and then at the label, at the places where HelloDesign
            // puts those two controls.
            design.Marks = {ControlMark(kSayHelloPlace, "Click me")};
        } else if (frame == "d") {
            design.Marks = {ControlMark(kMessagePlace, "Hello! shows here")};
        }
        return paint(design);
    }
    if (set == 13) {
        if (frame == "a") {
            return paint(design);
        }
        return paint(Code("lblMessage", frame == "b" ? "Click" : "DblClick"));
    }
    return {};
}

// Unit 6: general procedures, the project window and a list filled as the form loads.
constexpr PixelRect kProjectWindow{462, 14, 170, 150};
constexpr PixelRect kNewProcedureDialog{180, 80, 330, 110};
// These places count from the corner of the screen area. They are passed through OnForm before
// they go to a control, on the form at design time and on the running window later.
constexpr PixelRect kCountryPlace{400, 100, 151, 101};
constexpr PixelRect kRunningHelloPlace{400, 220, 100, 30};
constexpr PixelRect kChoiceLabelPlace{400, 60, 200, 22};

std::vector<std::string> GreetingProcedure(std::string_view body) {
    // The same three lines as Procedure makes, but a general procedure belongs to no object, so
    // its name has no object and underscore in front.
    return {"Public Sub ShowGreeting ()", body.empty() ? std::string() : "    " + std::string(body),
            "End Sub"};
}

QImage Unit6Picture(const ShownPicture& shown, const std::vector<ShownPicture>&, int scale) {
    const auto [set, frame] = SetAndFrame(shown.Name);
    const auto paint = [&](const StudioScene& scene) { return PaintShown(scene, shown, scale); };
    StudioScene design = HelloDesign();
    if (set == 6) {
        if (frame == "a" || frame == "f" || frame == "g") {
            if (frame == "f") {
                design.Marks = {Mark(kFormWindow, "frmHello")};
            } else if (frame == "g") {
                design.Marks = {ControlMark(kSayHelloPlace, "btnHello")};
            }
            return paint(design);
        }
        if (frame == "b") {
            SceneWindow project;
            project.Kind = SceneWindowKind::Project;
            project.Name = "Project";
            project.Place = kProjectWindow;
            project.Caption = std::string(unit4::kProjectFile);
            project.Lines = {"Forms", "  frmHello.tfm"};
            // The window must have its place before its client area is asked for. It isn't in a
            // scene yet, so OnForm couldn't find it, and the script's buttons are converted by
            // hand in the loop below.
            const QRect client = SceneClient(project, kSimulationLook);
            for (const LaidElement& laid : shown.Elements) {
                if (laid.Array == ElementArray::ScrnPbt) {
                    SceneControl button = ElementControl(laid);
                    button.Place.Left -= client.left();
                    button.Place.Top -= client.top();
                    project.Controls.push_back(button);
                }
            }
            design.Windows.push_back(project);
            return paint(design);
        }
        // The new procedure has just been made, so its body is still empty; set 8 shows it with
        // the greeting line in it.
        if (frame == "e") {
            return paint(
                CodeScene(kCodeWindowOnScreen, "(general)", "ShowGreeting", GreetingProcedure({})));
        }
        // The frames left show the general declarations, which hold no lines yet. Frame "d" adds
        // the dialog after the code window, so that it lies in front.
        StudioScene code = Code("(general)", "(declarations)");
        if (frame == "d") {
            SceneWindow dialog;
            dialog.Kind = SceneWindowKind::Dialog;
            dialog.Name = "NewProcedure";
            dialog.Caption = "New Procedure";
            dialog.Place = kNewProcedureDialog;
            dialog.Lines = {"Name:"};
            code.Windows.push_back(dialog);
        }
        return paint(code);
    }
    if (set == 8) {
        // The steps move the greeting line out of the button: frames "a" and "c" show it in the
        // general procedure, and in frame "d" the button's Click procedure calls that procedure by
        // name.
        if (frame == "a" || frame == "c") {
            return paint(CodeScene(kCodeWindowOnScreen, "(general)", "ShowGreeting",
                                   GreetingProcedure(kGreetingLine)));
        }
        if (frame == "e") {
            return paint(Running(kSayHello));
        }
        return paint(Code("btnHello", "Click", frame == "d" ? "ShowGreeting" : ""));
    }
    if (set == 9) {
        SceneWindow& form = Window(design, "frmHello");
        if (frame == "a") {
            return paint(design);
        }
        if (frame == "b") {
            // The list is converted and added before the property window is changed to describe
            // it, so both show the same newly drawn control.
            SceneControl list = Control(Kind::ListBox, "List1",
                                        OnForm(design, "frmHello", kCountryPlace), "", true);
            form.Controls.push_back(list);
            SceneWindow& properties = Window(design, "Properties");
            properties.Caption = "Properties - List1";
            properties.Object = "List1 ListBox";
            // Height 1515 and Width 2265 are the 101 and 151 pixels of kCountryPlace at 15 twips
            // each, so a change of that place needs new values here. Row 4, selected below, is
            // Name.
            properties.Rows = {{"Appearance", "1 - 3D", {}}, {"BackColor", "", Rgb(252, 252, 250)},
                               {"Columns", "0", {}},         {"Enabled", "True", {}},
                               {"Name", "List1", {}},        {"Height", "1515", {}},
                               {"Width", "2265", {}}};
            properties.SelectedRow = 4;
            return paint(design);
        }
        if (frame == "c") {
            return paint(Code("(general)", "(declarations)"));
        }
        if (frame == "d") {
            return paint(Code("Form", "Load"));
        }
        // From here the program runs. The running window has to be in the scene before its
        // controls are made, because OnForm looks it up by name to convert their places.
        StudioScene running = Running(kSayHello);
        SceneWindow& window = running.Windows.back();
        SceneControl countries =
            Control(Kind::ListBox, "lstCountry", OnForm(running, "running", kCountryPlace), "");
        countries.Items = {"France"};
        window.Controls = {countries, Control(Kind::Button, "btnHello",
                                              OnForm(running, "running", kRunningHelloPlace),
                                              std::string(kSayHello))};
        if (frame == "f") {
            // The list is the first control in the window, as the assignment above puts it;
            // choosing its item 0 selects "France", which the added label then names.
            window.Controls[0].ChosenItem = 0;
            window.Controls.push_back(Control(Kind::Label, "lblMessage",
                                              OnForm(running, "running", kChoiceLabelPlace),
                                              "You chose France"));
        }
        return paint(running);
    }
    return {};
}

// Unit 7: the menu design dialog on the dialog area and the menu it makes on the form.
// The dialog's labels stand left of its fields and list, its menu's lines below its marks.
constexpr int kDialogLabelLeft = 10;
constexpr int kMenuLinesTop = 180;
constexpr int kMenuLineHeight = 16;

// The menu's lines as the dialog lists them at each frame; the chosen line is marked.
struct MenuLines {
    // Chosen counts the lines from 0 and must point at one of them for a row to be highlighted.
    // The texts keep their "&", which is turned into an underlined letter only when they are
    // drawn.
    std::vector<std::string> Lines;
    int Chosen = 0;
};

MenuLines DesignedMenu(int set, const std::string& frame) {
    // Before the caption is typed there is still one line, an empty one, so that the highlight has
    // a row to stand on.
    if (set == 4) {
        return {frame == "f" ? std::vector<std::string>{"&File"} : std::vector<std::string>{""}, 0};
    }
    if (set == 7) {
        // The second line grows from frame to frame: empty at "d", "E&xit" at "e" and "f",
        // indented by four dots at "g" and with its shortcut after that.
        if (frame <= "c") {
            return {{"&File"}, 0};
        }
        if (frame == "d") {
            return {{"&File", ""}, 1};
        }
        if (frame <= "f") {
            return {{"&File", "E&xit"}, 1};
        }
        return {{"&File", frame == "g" ? "....E&xit" : "....E&xit        Ctrl+Q"}, 1};
    }
    // The exit item is complete by now. Set 9 opens a line above it in frame "c", holding only the
    // indent, and fills it with the separator's dash after that; later sets that draw the dialog
    // show that final menu.
    const std::string exit = "....E&xit        Ctrl+Q";
    if (set == 9 && frame == "b") {
        return {{"&File", exit}, 1};
    }
    if (set == 9 && frame == "c") {
        return {{"&File", "....", exit}, 1};
    }
    return {{"&File", "....-", exit}, 1};
}

QImage MenuDesignDialog(const ShownPicture& shown, int set, const std::string& frame, int scale) {
    QImage image = NewPicture(shown.Place.Width, shown.Place.Height, kWindowFace, scale);
    QPainter painter(&image);
    PreparePainter(painter);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline would fall one pixel outside the picture at the right and bottom without the -1.
    painter.drawRect(PictureArea(image).adjusted(0, 0, -1, -1));
    const QFont font = SansFont(kSimulationLook.FontSize);
    struct FieldLabel {
        ElementArray Array;
        int Index;
        const char* Text;
    };
    // The labels follow the fields as the script laid them. Each runs from x 10 to 4 pixels before
    // its field, so a field at x 70 leaves it 56 pixels. A field that isn't visible in this
    // picture gets no label.
    for (const FieldLabel& label : {FieldLabel{ElementArray::DlgTxt, 1, "Caption:"},
                                    FieldLabel{ElementArray::DlgTxt, 2, "Name:"},
                                    FieldLabel{ElementArray::DlgLbx, 1, "Shortcut:"}}) {
        if (const ImitationElement* field = shown.Find(label.Array, label.Index)) {
            DrawPanelText(painter,
                          QRect(kDialogLabelLeft, field->Place.Top,
                                field->Place.Left - kDialogLabelLeft - 4, 18),
                          QString::fromLatin1(label.Text), font, kInk);
        }
    }
    const MenuLines menu = DesignedMenu(set, frame);
    // The list fills the dialog from y 180 down, with 10 pixels free at the sides and below: a
    // dialog of 400 by 300 gives it 380 by 110.
    const QRect list(kDialogLabelLeft, kMenuLinesTop, shown.Place.Width - 2 * kDialogLabelLeft,
                     shown.Place.Height - kMenuLinesTop - kDialogLabelLeft);
    painter.setPen(QPen(kSlate, 1));
    painter.setBrush(kWhite);
    painter.drawRect(list.adjusted(0, 0, -1, -1));
    for (std::size_t line = 0; line < menu.Lines.size(); ++line) {
        // Rows are 16 pixels high from 2 below the list's top, so the third starts at y 214. They
        // aren't clipped to the list; a longer menu would need a higher dialog.
        const QRect row(list.left() + 2, list.top() + 2 + static_cast<int>(line) * kMenuLineHeight,
                        list.width() - 4, kMenuLineHeight);
        if (static_cast<int>(line) == menu.Chosen) {
            painter.fillRect(row, QColor(243, 226, 190));
        }
        // With TextShowMnemonic the "&" isn't drawn and the letter after it is underlined, so
        // "E&xit" shows as Exit with its x underlined.
        DrawPanelText(painter, row.adjusted(4, 0, 0, 0), ToQString(menu.Lines[line]), font, kInk,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
    }
    // The marks' boxes left of their labels: Checked ticked once it is clicked, Enabled
    // cleared once it is clicked, Visible ticked throughout.
    const bool checked = set == 9 && frame >= "e";
    // Enabled is cleared within set 9 from frame "f" and stays cleared in set 10. Set 10 must be
    // named here because each picture is worked out alone, with nothing carried over from the one
    // before.
    const bool enabled = !(set == 9 && frame >= "f") && set != 10;
    // In the order of the script's labels 1 to 3, which the loop below uses as the index less one.
    const bool ticks[] = {checked, enabled, true};
    for (int mark = 1; mark <= 3; ++mark) {
        if (const ImitationElement* label = shown.Find(ElementArray::DlgLbl, mark)) {
            // The 12-pixel box starts 15 pixels left of its label, which leaves 3 between them:
            // for a label at x 40 it covers 25 to 36.
            const QRect box(label->Place.Left - 15, label->Place.Top + 2, 12, 12);
            painter.setPen(QPen(kSlate, 1));
            painter.setBrush(kWhite);
            painter.drawRect(box);
            if (ticks[mark - 1]) {
                painter.setPen(QPen(kInk, 1.6));
                // The tick is two strokes that meet at the bottom middle of the box.
                painter.drawLine(box.left() + 2, box.center().y(), box.center().x(),
                                 box.bottom() - 2);
                painter.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2,
                                 box.top() + 2);
            }
        }
    }
    // The fields and buttons come last, over the dialog's face, and need no conversion, as the
    // picture is the dialog area itself.
    DrawLaidElements(painter, shown);
    return image;
}

QImage Unit7Picture(const ShownPicture& shown, const std::vector<ShownPicture>&, int scale) {
    const auto [set, frame] = SetAndFrame(shown.Name);
    const auto paint = [&](const StudioScene& scene) { return PaintShown(scene, shown, scale); };
    // The dialog area shows the code window for the menu item late in set 10 and throughout set
    // 12, and the menu design dialog otherwise. Pictures for the screen area go on below.
    if (shown.Area == AreaId::Dialog) {
        if ((set == 10 && frame >= "e") || set == 12) {
            StudioScene code =
                CodeScene({0, 0, shown.Place.Width, shown.Place.Height}, "mnuExit", "Click",
                          Procedure("mnuExit", "Click", frame == "e" ? "" : "End"));
            // Only set 12 can come here with frame "d", as set 10 turns to code from "e" on. The
            // mark has no tag and sits in the top left corner of the code window.
            if (frame == "d") {
                code.Marks = {Mark(PixelRect{4, 2, 18, 18})};
            }
            return paint(code);
        }
        return MenuDesignDialog(shown, set, frame, scale);
    }
    StudioScene design = HelloDesign();
    SceneWindow& form = Window(design, "frmHello");
    if (set == 4) {
        form.Selected = frame == "b";
        if (frame == "c") {
            design.Marks = {Mark(kFormWindow, "frmHello")};
        } else if (frame == "d") {
            design.Marks = {Mark(PixelRect{kSceneFormPlace.Left + 2, 30, 318, 18}, "Menu bar")};
        }
        return paint(design);
    }
    if (set == 7 || set == 9) {
        // The form stays selected on the screen area during the steps of these two sets.
        form.Selected = true;
        return paint(design);
    }
    // The designed menu's title and item on the form are the script's labels.
    if (set == 12 && frame == "b") {
        StudioScene running = Running(kSayHello);
        // This replaces the running window's empty list with the button alone. The menu on it
        // comes from the script's labels, which PaintShown lays over the scene.
        running.Windows.back().Controls = {Control(Kind::Button, "btnHello",
                                                   OnForm(running, "running", kSayHelloPlace),
                                                   std::string(kSayHello))};
        return paint(running);
    }
    if (set == 10 || set == 12) {
        return paint(design);
    }
    return {};
}

// Unit 8: the drive, folder and file lists, and two programs that use lists.
constexpr PixelRect kFilesFormPlace{306, 0, 330, 314};

// The lists the hot areas stand for: the drive list, the folder list and the file list.
SceneControl FileControl(int area, const PixelRect& place) {
    // The number is the index of the script's hot area: 1 for drives, 2 for folders, and any other
    // for files. The hot areas show nothing themselves, so the lists must be drawn under them.
    if (area == 1) {
        return Control(Kind::DriveList, "Drive1", place, "c:");
    }
    SceneControl list = Control(area == 2 ? Kind::FolderList : Kind::FileList,
                                area == 2 ? "Dir1" : "File1", place, "");
    list.Items = area == 2 ? std::vector<std::string>{"c:\\", "  course", "  hello"}
                           : std::vector<std::string>{"hello.frm", "hello.tsp"};
    return list;
}

StudioScene FilesDesign(std::string_view name, std::string_view caption) {
    StudioScene scene = DesignScene(name, caption);
    // The form gets its larger place before a caller asks for it, since OnForm works from the
    // place the window has at that moment.
    Window(scene, name).Place = kFilesFormPlace;
    return scene;
}

// The controls of the running picture of the set, as design-time controls of the form.
std::vector<SceneControl> ControlsOf(const std::vector<ShownPicture>& all, const std::string& name,
                                     const StudioScene& scene, std::string_view form) {
    // The design shows the controls where the running program has them, so the two pictures match.
    // What comes from running is taken away: no list item is chosen, and the script's labels
    // become empty ones. If no recorded picture has the name, the form stays without controls.
    std::vector<SceneControl> controls;
    for (const ShownPicture& picture : all) {
        if (picture.Name != name) {
            continue;
        }
        for (const LaidElement& laid : picture.Elements) {
            SceneControl control = ElementControl(laid);
            control.Place = OnForm(scene, form, control.Place);
            control.ChosenItem = -1;
            if (laid.Array == ElementArray::ScrnLbl) {
                control.Kind = Kind::EmptyLabel;
            }
            controls.push_back(control);
        }
    }
    return controls;
}

QImage Unit8Picture(const ShownPicture& shown, const std::vector<ShownPicture>& all, int scale) {
    const auto [set, frame] = SetAndFrame(shown.Name);
    const auto paint = [&](const StudioScene& scene) { return PaintShown(scene, shown, scale); };
    if (set == 5 || (set == 10 && shown.Area == AreaId::Screen)) {
        // Screen 10 starts with the lists screen 5 drew.
        const std::string drawn = SimPicture(8, 5, "d");
        // Set 5 draws from its own hot areas, while set 10 on the screen area borrows those
        // recorded for frame "d" of set 5. The script must therefore show that picture, as the
        // search result is used directly.
        const auto lists = set == 5 ? &shown : &*std::ranges::find(all, drawn, &ShownPicture::Name);
        StudioScene design = FilesDesign("frmFiles", "Files");
        std::vector<SceneControl>& controls = Window(design, "frmFiles").Controls;
        for (int area = 1; area <= 3; ++area) {
            // A list appears only once its hot area is visible in the recorded picture, so the
            // form fills up as the script goes on.
            if (const ImitationElement* spot = lists->Find(ElementArray::ScrnPic, area)) {
                controls.push_back(FileControl(area, OnForm(design, "frmFiles", spot->Place)));
            }
        }
        if (frame == "h") {
            design.Marks = {Mark(SceneToolPlace(kDriveToolIndex), "Drive list")};
        } else if (frame == "i") {
            design.Marks = {Mark(SceneToolPlace(kFolderToolIndex)),
                            Mark(SceneToolPlace(kFileToolIndex))};
        }
        return paint(design);
    }
    if (set == 10) {
        // Which object and event the code window names at each frame of set 10. The window fills
        // its area exactly, so its size comes from the recorded place and not from
        // kCodeWindowOnScreen.
        const std::map<std::string, std::pair<std::string, std::string>> procedures = {
            {"b", {"(general)", "(declarations)"}},
            {"c", {"Drive1", "Change"}},
            {"d", {"Dir1", "Change"}}};
        const auto found = procedures.find(frame);
        if (found == procedures.end()) {
            return {};
        }
        const auto& [object, event] = found->second;
        return paint(
            CodeScene({0, 0, shown.Place.Width, shown.Place.Height}, object, event,
                      object == "(general)" ? std::vector<std::string>{} : Procedure(object, event),
                      "frmFiles"));
    }
    if (set == 16 || set == 17) {
        const std::string running_name = SimPicture(8, set, "b");
        const std::string form = set == 16 ? "frmColours" : "frmFiles";
        const std::string caption = set == 16 ? "Colours" : "Files";
        StudioScene design = FilesDesign(form, caption);
        // Frame "b" is the running program: the last design window gives way to the running one,
        // and PaintShown adds the script's controls. The other frames show the form at design time
        // with controls taken from that same picture.
        if (frame == "b") {
            design.Windows.pop_back();
            AddRunning(design, caption, {}, kFilesFormPlace);
            return paint(design);
        }
        Window(design, form).Controls = ControlsOf(all, running_name, design, form);
        return paint(design);
    }
    return {};
}

// A unit's picture drawn at a scale, from its set and frame.
using UnitPicture = std::function<QImage(int scale, int set, std::string_view frame)>;

void AddUnit(std::vector<PictureSpec>& pictures, int unit, std::span<const ScriptPicture> table,
             const UnitPicture& draw, const std::function<QSize(int, std::string_view)>& size) {
    for (const ScriptPicture& picture : table) {
        // The size is settled now, while the drawing waits for a call with a scale. The function
        // and the table entry are captured by value, because the loop's reference is gone by then.
        const QSize picture_size = size(picture.Set, picture.Frame);
        AddDoubled(pictures, SimPicture(unit, picture.Set, picture.Frame), picture_size.width(),
                   picture_size.height(), PictureFormat::Bitmap,
                   [draw, picture](int scale) { return draw(scale, picture.Set, picture.Frame); });
    }
}

// The pictures a later unit's script shows, each at the size of the area it shows in.
void AddPlayedUnit(std::vector<PictureSpec>& pictures, int unit,
                   QImage (*draw)(const ShownPicture&, const std::vector<ShownPicture>&, int)) {
    // The script is played once for the whole unit. The drawing functions share the list through
    // the pointer, which keeps it alive for as long as one of them exists. They get the whole list
    // besides their own picture because unit 8 borrows controls from other pictures.
    const auto shown = std::make_shared<const std::vector<ShownPicture>>(PlayedPictures(unit));
    for (std::size_t i = 0; i < shown->size(); ++i) {
        const ShownPicture& picture = (*shown)[i];
        AddDoubled(pictures, picture.Name, picture.Place.Width, picture.Place.Height,
                   PictureFormat::Bitmap,
                   [shown, i, draw](int scale) { return draw((*shown)[i], *shown, scale); });
    }
}

// The size for sets that cover the Studio's screen area. Set and frame don't matter here, but the
// parameters are needed to match the size function AddUnit takes.
QSize StudioSize(int, std::string_view) {
    return QSize(kStudioScreenPlace.Width, kStudioScreenPlace.Height);
}

}  // namespace

std::vector<PictureSpec> SimulationPictures() {
    std::vector<PictureSpec> pictures;
    // The number follows the order of the names in the loop and is what DrawToolbar reads as its
    // state: 0 at design time, 1 running, 2 for the third. It is captured by value, so counting on
    // doesn't change the earlier pictures.
    int state = 0;
    for (const std::string_view toolbar : {kToolbarDesign, kToolbarRunning, kToolbarThird}) {
        AddDoubled(pictures, std::string(toolbar), kToolbarWidth, kToolbarHeight,
                   PictureFormat::Bitmap, [state](int scale) { return DrawToolbar(state, scale); });
        ++state;
    }
    AddUnit(pictures, unit1::kUnit, unit1::kPictures, Unit1Picture,
            [](int set, std::string_view frame) {
                // These sizes must equal those of the images Unit1Picture makes for set 1; the
                // other sets cover the screen area.
                if (set == 1) {
                    const PixelRect& place =
                        frame == "b" ? unit1::kMinimisedPlace : unit1::kWindowPlace;
                    return QSize(place.Width, place.Height);
                }
                return StudioSize(set, frame);
            });
    AddUnit(pictures, unit2::kUnit, unit2::kPictures, Unit2Picture,
            [](int set, std::string_view frame) {
                // The same split as in Unit2Picture: up to frame "c" the left part of the Studio,
                // after that the desktop.
                if (set == unit2::kArrangeScreen) {
                    const PixelRect& place =
                        frame <= "c" ? unit2::kArrangeScreenPlace : unit2::kDesktopPlace;
                    return QSize(place.Width, place.Height);
                }
                return StudioSize(set, frame);
            });
    AddUnit(pictures, unit3::kUnit, unit3::kPictures, Unit3Picture, StudioSize);
    AddUnit(pictures, unit4::kUnit, unit4::kPictures, Unit4Picture, StudioSize);
    // From unit 5 on no table or size function is given: names and sizes come from playing the
    // script, so a picture added to a script arrives here by itself and needs only a drawing for
    // its set and frame.
    AddPlayedUnit(pictures, 5, Unit5Picture);
    AddPlayedUnit(pictures, 6, Unit6Picture);
    AddPlayedUnit(pictures, 7, Unit7Picture);
    AddPlayedUnit(pictures, 8, Unit8Picture);
    return pictures;
}

}  // namespace tessaline::sample
