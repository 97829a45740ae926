/*
 * Builds the plain-data picture of the Studio at design time and works out where its tools and
 * property rows lie. The tested rows take their places from kPropertyRows, the same hot spots the
 * scripts check, so a painted row and its hot spot stay together. DesignScene lists the windows
 * from back to front; FindWindow then reaches one by name for changes in place.
 */
#include "simulation/studio_scene.h"

#include "simulation/studio_script.h"

namespace tessaline {

namespace {

constexpr int kToolCell = 28;
constexpr int kToolLeft = 8;
constexpr int kToolTop = 12;
constexpr int kRowLeft = 82;
constexpr int kRowWidth = 209;
constexpr int kRowHeight = 16;
// The rows the scripts test are rows 1 to 4; the first lies above them, the rest below.
constexpr int kFirstTestedRow = 1;

PixelRect RowOf(const HotSpot& spot) {
    // Bottom is the spot's last pixel line, hence the + 1: 121 to 137 is 17 high.
    return {kRowLeft, spot.Top, kRowWidth, spot.Bottom - spot.Top + 1};
}

}  // namespace

PixelRect SceneToolPlace(int tool) {
    // Tool 4 falls in column 0, row 2, so its corner is at (8, 12 + 2 * 28) = (8, 68).
    return {kToolLeft + (tool % 2) * kToolCell, kToolTop + (tool / 2) * kToolCell, kToolCell,
            kToolCell};
}

PixelRect ScenePropertyRowPlace(int row) {
    const int tested = row - kFirstTestedRow;
    if (tested < 0) {
        return {kRowLeft, kPropertyRows.front().Top - kRowHeight, kRowWidth, kRowHeight};
    }
    if (tested < static_cast<int>(kPropertyRows.size())) {
        return RowOf(kPropertyRows[static_cast<std::size_t>(tested)]);
    }
    // The last tested row ends at 153, so row 5 starts at 154 and row 6 at 170.
    const int below = tested - static_cast<int>(kPropertyRows.size());
    return {kRowLeft, kPropertyRows.back().Bottom + 1 + below * kRowHeight, kRowWidth, kRowHeight};
}

std::vector<ScenePropertyRow> FormPropertyRows(std::string_view name, std::string_view caption,
                                               std::optional<RgbColour> back,
                                               std::string_view border) {
    // Keep the order of kFormPropertyNames: rows 1 to 4 have to be the properties whose hot spots
    // kPropertyRows holds.
    return {{"Appearance", "1 - 3D", {}},
            {"BackColor", "", back.value_or(Rgb(236, 239, 242))},
            {"BorderStyle", std::string(border), {}},
            {"Caption", std::string(caption), {}},
            {"Name", std::string(name), {}},
            {"Height", "4260", {}},
            {"Left", "1200", {}},
            {"Top", "600", {}},
            {"Width", "4815", {}}};
}

StudioScene DesignScene(std::string_view form_name, std::string_view caption,
                        std::vector<SceneControl> controls) {
    StudioScene scene;
    SceneWindow toolbox;
    toolbox.Kind = SceneWindowKind::Toolbox;
    toolbox.Name = "Toolbox";
    toolbox.Place = kSceneToolboxPlace;
    toolbox.Caption = "Tools";
    scene.Windows.push_back(toolbox);
    SceneWindow properties;
    properties.Kind = SceneWindowKind::Properties;
    properties.Name = "Properties";
    properties.Place = kScenePropertiesPlace;
    properties.Caption = "Properties - " + std::string(form_name);
    properties.Object = std::string(form_name) + " Form";
    properties.Rows = FormPropertyRows(form_name, caption);
    scene.Windows.push_back(properties);
    SceneWindow form;
    form.Kind = SceneWindowKind::Form;
    form.Name = std::string(form_name);
    form.Place = kSceneFormPlace;
    form.Caption = std::string(caption);
    form.Grid = true;
    form.Controls = std::move(controls);
    scene.Windows.push_back(form);
    return scene;
}

// The pointer leads into scene.Windows, so adding or removing windows can invalidate it. When
// names repeat, the rearmost window is found.
SceneWindow* FindWindow(StudioScene& scene, std::string_view name) {
    for (SceneWindow& window : scene.Windows) {
        if (window.Name == name) {
            return &window;
        }
    }
    return nullptr;
}

}  // namespace tessaline
