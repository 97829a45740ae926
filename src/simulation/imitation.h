#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/pixel_rect.h"
#include "shell/text_style.h"
#include "simulation/task_layout.h"

namespace tessaline {

// The imitated environment's own name, which its Help menu carries.
inline constexpr std::string_view kStudioName = "Tessaline Studio";

// The toolbar's pictures: the environment at design time (the one the window loads with),
// with the program running, and a third state of the later units.
inline constexpr std::string_view kToolbarDesign = "smarta.dib";
inline constexpr std::string_view kToolbarRunning = "smartb.dib";
inline constexpr std::string_view kToolbarThird = "smartc.dib";

// The arrays of imitation controls laid over the screen area and the dialog area. Element 0
// of each exists from the start; the scripts create further elements.
enum class ElementArray {
    ScrnTxb,  // borderless text boxes whose keys are routed
    ScrnTxm,  // borderless multi-line text boxes
    ScrnTxt,  // text fields whose keys are routed
    ScrnLbl,
    ScrnLbx,  // list boxes
    ScrnClb,  // combo boxes
    ScrnPbt,  // command buttons
    ScrnPic,  // pictures and hot areas
    DlgTxb,
    DlgTxt,
    DlgLbl,
    DlgLbx,
    DlgClb,
    DlgPbt,
};
inline constexpr int kElementArrayCount = 14;

// The array's control name, "scrn_txb" ... "dlg_pbt".
std::string_view ElementArrayName(ElementArray array);
// An element's control name, "scrn_txb(1)".
std::string ElementName(ElementArray array, int index);
// Whether the array's elements lie on the dialog area rather than the screen area.
bool OnDialogArea(ElementArray array);

enum class TextAlignment { Left, Right, Centre };

// One imitation control. Places are pixels of the area it lies on; a text box's Text is its
// text, a label's or button's its caption.
struct ImitationElement {
    std::string Tag;
    PixelRect Place;
    std::string Text;
    std::string FontName = "MS Sans Serif";
    double FontSize = 9.75;
    bool Bold = true;
    TextAlignment Alignment = TextAlignment::Left;
    RgbColour ForeColor = Rgb(0, 0, 0);
    RgbColour BackColor = Rgb(255, 255, 255);
    bool Visible = true;
    bool Enabled = true;
    std::vector<std::string> Items;  // a list's or combo box's items
    int ListIndex = -1;              // the chosen item, -1 for none
    int SelStart = 0;                // a text box's selection, in characters
    int SelLength = 0;
    int ZOrder = 0;  // the higher in front

    bool operator==(const ImitationElement&) const = default;
};

// The screen area `scrn` or the dialog area `dlg`: its place on the window, the picture it
// shows (a file name of the course, empty for none) and whether it shows.
struct ImitationArea {
    PixelRect Place;
    std::string Picture;
    bool Visible = false;

    bool operator==(const ImitationArea&) const = default;
};

enum class AreaId { Screen, Dialog };

// One item of the environment's menus as the window is designed: "-" is a separator; the
// shortcut is written as "Ctrl+D", "F5" or "Shift+F3"; the marks are the design's own.
struct MenuItemSpec {
    std::string_view Caption;
    std::string_view Shortcut;
    bool DesignDisabled = false;
    bool DesignHidden = false;
    bool DesignChecked = false;
};

// A top-level menu: its caption, the control name of its items ("Menu_File" ...) and its items,
// numbered from 1.
struct MenuSpec {
    std::string_view Caption;
    std::string_view ItemName;
    std::span<const MenuItemSpec> Items;
};

inline constexpr int kMenuCount = 8;
enum class MenuId { File, Edit, View, Run, Debug, Options, Window, Help };

// The menu bar, top-level items 0 to 7.
std::span<const MenuSpec, kMenuCount> MenuTree();

// Run's items.
inline constexpr int kRunStart = 1;
inline constexpr int kRunBreak = 2;
inline constexpr int kRunEnd = 3;
inline constexpr int kRunRestart = 4;

// The top-level menus the scripts answer, by their number on the menu bar.
inline constexpr int kFileMenu = static_cast<int>(MenuId::File);
inline constexpr int kEditMenu = static_cast<int>(MenuId::Edit);
inline constexpr int kRunMenu = static_cast<int>(MenuId::Run);

// View's items.
inline constexpr int kViewCode = 1;
inline constexpr int kViewNewProcedure = 3;
inline constexpr int kViewNext = 4;
inline constexpr int kViewPrevious = 5;

struct MenuItemState {
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;

    bool operator==(const MenuItemState&) const = default;
};

// The two menu states the scripts set.
enum class MenuMode { Design, Running };

// The sizing handles around a selected control (1 to 8, each 5 x 5 pixels, clockwise from
// the top left corner) and the four frame lines (top, right, bottom, left) that a control
// being drawn shows, in pixels of the screen area.
struct SizingHandles {
    bool HandlesVisible = false;
    std::array<PixelRect, 8> Handles{};
    bool FrameVisible = false;
    std::array<PixelRect, 4> FrameLines{};

    bool operator==(const SizingHandles&) const = default;
};

// Told of every change of the imitation, so that a window can show it. Each notice does
// nothing unless overridden.
class ImitationObserver {
  public:
    virtual ~ImitationObserver() = default;
    // The element was created, changed or removed (Element() then answers nullptr).
    virtual void ElementChanged(ElementArray /*array*/, int /*index*/) {}
    virtual void AreaChanged(AreaId /*area*/) {}
    virtual void ToolbarChanged() {}
    virtual void MenusChanged() {}
    // The control menu's items were created or recaptioned.
    virtual void ControlMenuChanged() {}
    // The control menu pops up at that place of the window.
    virtual void PopupRequested(PixelPoint /*at*/) {}
    virtual void HandlesChanged() {}
    // Another element (or none) has the focus.
    virtual void FocusChanged() {}
};

// A reference to one element.
struct ElementRef {
    ElementArray Array = ElementArray::ScrnTxb;
    int Index = 0;

    bool operator==(const ElementRef&) const = default;
};

// The imitated environment as the scripts change it and the simulation window shows it:
// the screen and dialog areas, their controls, the toolbar's picture, the menus, the control
// menu's items and the sizing handles. Changes to an element that does not exist do nothing.
class Imitation {
  public:
    Imitation();

    void SetObserver(ImitationObserver* observer) { observer_ = observer; }

    // The areas.
    const ImitationArea& Area(AreaId area) const;
    void SetAreaPlace(AreaId area, const PixelRect& place);
    void SetAreaPicture(AreaId area, std::string picture);
    void SetAreaVisible(AreaId area, bool visible);

    // The elements.
    const ImitationElement* Element(ElementArray array, int index) const;
    bool Exists(ElementArray array, int index) const { return Element(array, index) != nullptr; }
    // The element's text, empty when it does not exist.
    std::string Text(ElementArray array, int index) const;
    // The array's elements by index, element 0 first.
    const std::map<int, ImitationElement>& Elements(ElementArray array) const;
    // Marks an element as created for this screen ("Zap"), loading it (hidden, with element
    // 0's look) when it does not exist yet; an existing element is only tagged.
    void TagAsTransient(ElementArray array, int index);
    // Removes a created element; element 0 stays.
    void Remove(ElementArray array, int index);
    // Changes an existing element in one step, then tells the observer.
    template <typename Change>
    void ChangeElement(ElementArray array, int index, Change change) {
        if (ImitationElement* element = Find(array, index)) {
            change(*element);
            Changed(array, index);
        }
    }
    void SetText(ElementArray array, int index, std::string text);
    void SetVisible(ElementArray array, int index, bool visible);
    // Selects characters of a text box (clamped to its text).
    void Select(ElementArray array, int index, int start, int length);
    // A character typed into a text box as the box takes it: it replaces the selection, a
    // backspace (8) removes the selection or the character before it; the caret goes to the
    // end of the text.
    void TypeCharacter(ElementArray array, int index, int character);
    void BringToFront(ElementArray array, int index);
    void SetFocus(ElementArray array, int index);
    std::optional<ElementRef> Focus() const { return focus_; }

    // Hides the screen area and removes every element tagged "Zap" (in any case), in one pass
    // over the elements as they were; element 0, which cannot go, is hidden and untagged.
    void ClearScreenControls();

    // The toolbar's picture.
    const std::string& Toolbar() const { return toolbar_; }
    void SetToolbar(std::string_view picture);

    // The menus: top-level item `menu` (0 to 7), item from 1. An item that is not there is
    // skipped without a word.
    MenuItemState MenuItem(int menu, int item) const;
    void SetMenuItem(int menu, int item, MenuItemState state);
    // Design: Start shows, Break hides, End and Restart are disabled, every item of the other
    // seven menus is enabled (whatever the design's marks). Running: the other way round, and
    // every item of the seven menus disabled.
    void SimMenusDesign();
    void SimMenusRun();
    MenuMode Menus() const { return menu_mode_; }

    // The control menu `useful_menu`: element 0 exists with no caption; setting a caption
    // creates the element when it is missing.
    const std::vector<std::string>& ControlMenuItems() const { return control_menu_; }
    void SetControlMenuItem(int index, std::string caption);
    // The control menu pops up at a place of the window; the last place asked stays until
    // the popup is closed.
    void PopUpControlMenu(PixelPoint at);
    std::optional<PixelPoint> Popup() const { return popup_; }
    void ClosePopup() { popup_.reset(); }

    const SizingHandles& Handles() const { return handles_; }
    void ShowHandlesAround(const PixelRect& control);
    void HideHandles();
    void ShowFrameAround(const PixelRect& control);
    void HideFrame();

  private:
    ImitationElement* Find(ElementArray array, int index);
    void Changed(ElementArray array, int index);
    void AreaNotice(AreaId area);
    bool HasMenuItem(int menu, int item) const;
    void SetMenuItemQuietly(int menu, int item, MenuItemState state);
    void SetMenuMode(MenuMode mode);

    ImitationObserver* observer_ = nullptr;
    std::array<ImitationArea, 2> areas_{};
    std::array<std::map<int, ImitationElement>, kElementArrayCount> elements_{};
    std::optional<ElementRef> focus_;
    int front_ = 0;
    std::string toolbar_;
    std::array<std::vector<MenuItemState>, kMenuCount> menus_{};
    MenuMode menu_mode_ = MenuMode::Design;
    std::vector<std::string> control_menu_;
    std::optional<PixelPoint> popup_;
    SizingHandles handles_;
};

}  // namespace tessaline
