#include "simulation_pictures.h"

#include <QPainter>
#include <functional>
#include <map>
#include <string>

#include "course_art.h"
#include "simulation/imitation.h"
#include "simulation/studio_scene.h"
#include "simulation/unit1_script.h"
#include "simulation/unit2_script.h"
#include "simulation/unit3_script.h"
#include "simulation/unit4_script.h"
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

QRect ToolbarButton(const HotSpot& twips) {
    return QRect(twips.Left / kTwipsPerPixel, 3, (twips.Right - twips.Left) / kTwipsPerPixel, 20);
}

// The toolbar in one of its states: at design time, with the program running (Start greyed,
// End lit) and while a dialog is open (every button greyed but Help).
QImage DrawToolbar(int state) {
    QImage image = NewPicture(kToolbarWidth, kToolbarHeight, QColor(232, 237, 240));
    QPainter painter(&image);
    PreparePainter(painter);
    painter.fillRect(QRect(0, kToolbarHeight - 1, kToolbarWidth, 1), QColor(204, 212, 220));
    const QRect open = ToolbarButton(unit4::kToolbarOpenButton);
    const QRect save = ToolbarButton(unit4::kToolbarSaveButton);
    const QRect start = ToolbarButton(kToolbarStartButton);
    const QRect end(start.right() + 2, 3, 21, 20);
    const QRect buttons[] = {QRect(4, 3, 20, 20),
                             QRect(25, 3, 20, 20),
                             QRect(46, 3, 19, 20),
                             open,
                             save,
                             QRect(118, 3, 21, 20),
                             QRect(140, 3, 21, 20),
                             start,
                             end};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const QRect& button = buttons[i];
        const bool lit = state == 0 ? button != end : state == 1 ? button == end : false;
        painter.setPen(QPen(QColor(168, 182, 194), 1));
        painter.setBrush(lit ? QColor(246, 248, 249) : QColor(226, 230, 233));
        painter.drawRoundedRect(QRectF(button).adjusted(1.5, 0.5, -1.5, -0.5), 2, 2);
        const QColor ink = lit ? kTealDeep : QColor(170, 180, 188);
        painter.setPen(QPen(ink, 1.4));
        painter.setBrush(Qt::NoBrush);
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
QImage NewArea(int width, int height) {
    QImage image = NewPicture(width, height, kDesktop);
    QPainter painter(&image);
    DrawTessellation(painter, image.rect(), kWhite, 30, 0.25, false);
    return image;
}

QImage Paint(const StudioScene& scene, int width = kStudioScreenPlace.Width,
             int height = kStudioScreenPlace.Height) {
    QImage image = NewArea(width, height);
    QPainter painter(&image);
    PreparePainter(painter);
    DrawScene(painter, scene, kSimulationLook);
    return image;
}

// A place on the screen area as the form's client area counts it.
PixelRect OnForm(const StudioScene& scene, std::string_view form, const PixelRect& place) {
    const StudioScene& copy = scene;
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
    SceneControl control;
    control.Kind = kind;
    control.Name = std::move(name);
    control.Place = place;
    control.Caption = std::move(caption);
    control.Selected = selected;
    return control;
}

SceneWindow& Window(StudioScene& scene, std::string_view name) {
    return *FindWindow(scene, name);
}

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
    SceneWindow running;
    running.Name = "running";
    running.Place = place;
    running.Caption = std::string(caption);
    running.Back = back;
    running.Controls = std::move(controls);
    scene.Windows.push_back(running);
}

// Unit 1: the Studio's own window, then the form and its caption.
QImage Unit1Picture(int set, std::string_view frame) {
    if (set == 1 && frame == "b") {
        QImage image = NewArea(unit1::kMinimisedPlace.Width, unit1::kMinimisedPlace.Height);
        QPainter painter(&image);
        PreparePainter(painter);
        const HotSpot& icon = unit1::kMinimisedIcon;
        DrawMark(painter, QPointF((icon.Left + icon.Right) / 2.0, 18), 14);
        DrawPanelText(painter, QRect(0, 34, image.width(), 14), QStringLiteral("Studio"),
                      SansFont(9), kInk, Qt::AlignCenter);
        return image;
    }
    if (set == 1) {
        const PixelRect& place = unit1::kWindowPlace;
        QImage image = NewArea(place.Width, place.Height);
        QPainter painter(&image);
        PreparePainter(painter);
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
        form.Grid = false;
        AddRunning(scene, frame == "i" ? "Hello World" : "Form1", {}, {230, 40, 330, 220});
    } else if (frame == "f" || frame == "g") {
        form.Selected = true;
        properties.SelectedRow = frame == "f" ? 3 : -1;
    }
    return Paint(scene);
}

// Unit 2: the form's properties.
QImage Unit2Picture(int set, std::string_view frame) {
    using namespace unit2;
    const bool named = set != kNameScreen || frame == "d" || frame == "e";
    StudioScene scene = DesignScene(named ? kFormName : kNewFormValue,
                                    set == kNameScreen ? kNewFormValue : "Form1");
    SceneWindow& properties = Window(scene, "Properties");
    SceneWindow& form = *FindWindow(scene, named ? kFormName : kNewFormValue);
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
        return Paint(scene);
    }
    if (set == kColourScreen) {
        form.Selected = true;
        const bool yellow = frame >= "c";
        if (yellow) {
            form.Back = kYellow;
            properties.Rows[1].Swatch = kYellow;
        }
        if (frame >= "e") {
            properties.Rows[2].Value = kBorderStyles[3];
        }
        if (frame == "f") {
            form.Caption = kFormCaption;
            properties.Rows[3].Value = kFormCaption;
        }
        QImage image = Paint(scene);
        QPainter painter(&image);
        PreparePainter(painter);
        if (frame == "b") {
            // The palette's frame; its swatches are the screen's own pictures.
            const int size = 4 * kSwatchPitch + 8;
            DrawCard(painter, QRectF(kSwatchLeft - 4, kSwatchTop - 4, size, 2 * kSwatchPitch + 6),
                     kWhite, 3);
        } else if (frame == "d") {
            const PixelRect& first = kFirstBorderStyle;
            DrawCard(painter,
                     QRectF(first.Left - 2, first.Top - 2, first.Width + 4, 4 * first.Height + 4),
                     kWhite, 2);
        }
        if (frame >= "e") {
            painter.setPen(QPen(kInk, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(ToQRect(kSceneFormPlace).adjusted(2, 2, -3, -3));
        }
        return image;
    }
    if (set == kArrangeScreen) {
        if (frame <= "c") {
            // The left of the Studio: the toolbox above the property list.
            StudioScene left;
            if (frame != "c") {
                SceneWindow toolbox = Window(scene, "Toolbox");
                toolbox.Place = kToolboxPlace;
                left.Windows.push_back(toolbox);
            }
            if (frame == "a") {
                SceneWindow list = properties;
                list.Place = kPropertyWindowPlace;
                list.Rows.resize(5);
                SceneLook look = kSimulationLook;
                look.RowHeight = 16;
                QImage image = NewArea(kArrangeScreenPlace.Width, kArrangeScreenPlace.Height);
                QPainter painter(&image);
                PreparePainter(painter);
                DrawScene(painter, left, kSimulationLook);
                DrawSceneWindow(painter, list, look);
                return image;
            }
            return Paint(left, kArrangeScreenPlace.Width, kArrangeScreenPlace.Height);
        }
        StudioScene desktop;
        SceneWindow moved = form;
        moved.Selected = false;
        moved.Place = {kFormTitle.Left - 6, kFormTitle.Top, 212, 150};
        if (frame == "h") {
            moved.Place.Top = kFormTitleMark.Top + 6;
        }
        desktop.Windows.push_back(moved);
        if (frame == "e") {
            desktop.Marks = {Mark(kToolboxMark, "Toolbox"), Mark(kPropertyWindowMark, "Properties"),
                             Mark(kFormTitleMark, "Title")};
        }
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
        QImage image = NewArea(kDesktopPlace.Width, kDesktopPlace.Height);
        QPainter painter(&image);
        PreparePainter(painter);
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
    form.Back = kYellow;
    if (frame == "b") {
        AddRunning(scene, kFormCaption, kYellow,
                   {kRunningTitle.Left - 6, kRunningTitle.Top - 2, 412, 200});
    } else if (frame == "c") {
        AddRunning(scene, kFormCaption, kYellow,
                   {0, 0, kStudioScreenPlace.Width, kStudioScreenPlace.Height});
    }
    return Paint(scene);
}

// Unit 3: controls on the form.
QImage Unit3Picture(int set, std::string_view frame_text) {
    using namespace unit3;
    const int frame = std::stoi(std::string(frame_text));
    StudioScene scene = DesignScene("frmHello", "Say Hello");
    SceneWindow& toolbox = Window(scene, "Toolbox");
    SceneWindow& form = Window(scene, "frmHello");
    const auto on_form = [&](const PixelRect& place) { return OnForm(scene, "frmHello", place); };
    std::vector<SceneControl>& controls = form.Controls;
    const SceneControl button = Control(Kind::Button, std::string(kButtonName),
                                        on_form(kButtonPlace), std::string(kButtonName));
    const SceneControl label = Control(Kind::Label, "Label1", on_form(kLabelPlace), "Label1");
    if (set == kDrawScreen) {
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
        moved.Selected = frame >= 2;
        if (frame >= 3) {
            moved.Place = on_form(frame == 3 ? kMovedButtonPlace : kResizedButtonPlace);
        }
        controls = {moved, label};
    } else if (set == kPropertyScreen) {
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
        properties.SelectedRow = frame == 2 ? 3 : -1;
    } else {
        SceneControl hello = button;
        hello.Place = on_form(kResizedButtonPlace);
        hello.Caption = kButtonCaption;
        hello.Name = kButtonNewName;
        if (set == kEditScreen) {
            controls = {hello, label};
            controls.back().Selected = frame == 2;
            if (frame == 1) {
                controls.push_back(
                    Control(Kind::CheckBox, "Check1", on_form(kCheckBoxPlace), "Check1", true));
            } else if (frame == 3) {
                controls.push_back(
                    Control(Kind::Label, "Label1", on_form(kPastedLabelPlace), "Label1", true));
            }
        } else if (set == kMessageScreen) {
            controls = {hello, label};
            if (frame >= 2) {
                const std::string name =
                    frame == 2 ? std::string(kLabelName) : std::string(kMessageLabelName);
                const SceneControl message =
                    Control(frame == 4 ? Kind::EmptyLabel : Kind::Label, name,
                            on_form(kMessageLabelPlace), frame == 4 ? "" : name, true);
                controls.push_back(message);
            }
        } else {
            SceneControl message = Control(Kind::EmptyLabel, std::string(kMessageLabelName),
                                           on_form(kMessageLabelPlace), "", frame < 5);
            // Before it is brought to the front, the label lies partly behind the button.
            message.Place.Top =
                frame >= 4 ? message.Place.Top : hello.Place.Top - message.Place.Height / 2;
            hello.Selected = frame == 5;
            controls = frame >= 3 ? std::vector<SceneControl>{hello, message}
                                  : std::vector<SceneControl>{message, hello};
            if (frame == 2) {
                scene.Marks = {Mark(kResizedButtonPlace, "Overlap")};
            }
        }
    }
    return Paint(scene);
}

// Unit 4: the project saved and opened.
QImage Unit4Picture(int set, std::string_view frame) {
    using namespace unit4;
    const bool empty = set == kOpenScreen && frame != "c";
    StudioScene scene = DesignScene(empty ? "Form1" : "frmHello", empty ? "Form1" : "Say Hello");
    SceneWindow project;
    project.Kind = SceneWindowKind::Project;
    project.Name = "Project";
    project.Place = {440, 210, 188, 96};
    const bool saved = (set == kSaveScreen && frame == "c") || (set == kOpenScreen && frame == "c");
    project.Caption = saved ? std::string(kProjectFile) : std::string(kNewProjectFile);
    project.Lines = {"Forms", empty ? "  Form1.tfm" : "  frmHello.tfm"};
    scene.Windows.push_back(project);
    if (frame == "b") {
        SceneWindow dialog;
        dialog.Kind = SceneWindowKind::Dialog;
        dialog.Name = "FileDialog";
        dialog.Caption = set == kSaveScreen ? "Save Project As" : "Open Project";
        dialog.Place = {
            kFileNamePlace.Left - 20, kFileNamePlace.Top - 44,
            kOkPlace.Left + kOkPlace.Width + 20 - (kFileNamePlace.Left - 20),
            kFileListPlace.Top + kFileListPlace.Height + 20 - (kFileNamePlace.Top - 44)};
        dialog.Lines = {"File name:"};
        scene.Windows.push_back(dialog);
        scene.Marks = {};
    }
    return Paint(scene);
}

using UnitPicture = std::function<QImage(int, std::string_view)>;

void AddUnit(std::vector<PictureSpec>& pictures, int unit, std::span<const ScriptPicture> table,
             const UnitPicture& draw, const std::function<QSize(int, std::string_view)>& size) {
    for (const ScriptPicture& picture : table) {
        const QSize picture_size = size(picture.Set, picture.Frame);
        pictures.push_back({QString::fromStdString(SimPicture(unit, picture.Set, picture.Frame)),
                            picture_size, PictureFormat::Bitmap,
                            [draw, picture] { return draw(picture.Set, picture.Frame); }});
    }
}

QSize StudioSize(int, std::string_view) {
    return QSize(kStudioScreenPlace.Width, kStudioScreenPlace.Height);
}

}  // namespace

std::vector<PictureSpec> SimulationPictures() {
    std::vector<PictureSpec> pictures;
    int state = 0;
    for (const std::string_view toolbar : {kToolbarDesign, kToolbarRunning, kToolbarThird}) {
        pictures.push_back({ToQString(toolbar), QSize(kToolbarWidth, kToolbarHeight),
                            PictureFormat::Bitmap, [state] { return DrawToolbar(state); }});
        ++state;
    }
    AddUnit(pictures, unit1::kUnit, unit1::kPictures, Unit1Picture,
            [](int set, std::string_view frame) {
                if (set == 1) {
                    const PixelRect& place =
                        frame == "b" ? unit1::kMinimisedPlace : unit1::kWindowPlace;
                    return QSize(place.Width, place.Height);
                }
                return StudioSize(set, frame);
            });
    AddUnit(pictures, unit2::kUnit, unit2::kPictures, Unit2Picture,
            [](int set, std::string_view frame) {
                if (set == unit2::kArrangeScreen) {
                    const PixelRect& place =
                        frame <= "c" ? unit2::kArrangeScreenPlace : unit2::kDesktopPlace;
                    return QSize(place.Width, place.Height);
                }
                return StudioSize(set, frame);
            });
    AddUnit(pictures, unit3::kUnit, unit3::kPictures, Unit3Picture, StudioSize);
    AddUnit(pictures, unit4::kUnit, unit4::kPictures, Unit4Picture, StudioSize);
    return pictures;
}

}  // namespace tessaline::sample
