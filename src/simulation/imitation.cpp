/*
 * Holds the state of an imitated programming environment: its two areas, arrays of controls,
 * menus, toolbar picture, handles and frame. It draws nothing; the setters store the new state
 * first and then call the observer, if one is set, which can read the result back through the
 * const accessors. Controls live in one map per array, keyed by index, and their text, selection,
 * visibility and front order change through ChangeElement, which ignores an index that is not
 * there. Element 0 of every array is made by the constructor and never removed, because
 * TagAsTransient copies it to make further elements.
 */
#include "simulation/imitation.h"

#include <algorithm>
#include <cctype>

namespace tessaline {
namespace {

// TagAsTransient writes this tag and ClearScreenControls looks for it, so that created elements go
// when their screen is cleared.
constexpr std::string_view kTransientTag = "Zap";
constexpr int kHandleSize = 5;
constexpr int kBackspace = 8;

// Indexed through Slot(), so the names must stand in the order of ElementArray. A name left out
// would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kElementArrayCount> kArrayNames = {
    "scrn_txb", "scrn_txm", "scrn_txt", "scrn_lbl", "scrn_lbx", "scrn_clb", "scrn_pbt",
    "scrn_pic", "dlg_txb",  "dlg_txt",  "dlg_lbl",  "dlg_lbx",  "dlg_clb",  "dlg_pbt",
};

// A separator takes up an item number like any other entry. In View, the one after Code is item 2,
// which is why New Procedure is item 3 (kViewNewProcedure).
constexpr MenuItemSpec kSeparator{"-", ""};

constexpr MenuItemSpec kFileItems[] = {
    {"&New Project", ""},
    {"&Open Project", ""},
    {"Sa&ve Project", ""},
    {"Sav&e Project As...", ""},
    kSeparator,
    {"New &Form", ""},
    {"New MD&I Form", ""},
    {"New &Module", ""},
    kSeparator,
    {"A&dd File ...", "Ctrl+D"},
    {"Remove File", ""},
    {"&Save File", ""},
    {"Save File &As...", "Ctrl+A"},
    kSeparator,
    {"&Load Text", ""},
    {"Save &text", ""},
    kSeparator,
    {"&Print", "Ctrl+P"},
    kSeparator,
    {"Ma&ke EXE File...", ""},
    kSeparator,
    {"E&xit", ""},
};

constexpr MenuItemSpec kEditItems[] = {
    {"&Undo", "Ctrl+Z"},
    {"R&edo", ""},
    kSeparator,
    {"Cu&t", "Ctrl+X"},
    {"&Copy", "Ctrl+C"},
    {"&Paste", "Ctrl+V"},
    {"Paste &Link", ""},
    {"&Delete", "Del"},
    kSeparator,
    {"&Find", "Ctrl+F"},
    {"Find &Next", "F3"},
    {"Find &Previous", "Shift+F3"},
    {"&Replace", "Ctrl+R"},
    kSeparator,
    {"&Bring to Front ", ""},
    {"&Send to Back", ""},
    {"&Align to Grid", ""},
};

constexpr MenuItemSpec kViewItems[] = {
    {"&Code", "F7"},
    kSeparator,
    {"&New Procedure...", ""},
    {"Ne&xt Procedure", ""},
    {"Pre&vious Procedure", ""},
    {"&Procedure Definition", "Shift+F2", true},
    kSeparator,
    {"&Toolbar", "", false, false, true},
};

// SetMenuMode reaches these items by position through kRunStart to kRunRestart (1 to 4), so their
// order must match those constants.
constexpr MenuItemSpec kRunItems[] = {
    {"&Start", "F5"},
    {"&Break", "", false, true},
    {"&End", ""},
    {"&Restart", "Shift+F5"},
};

constexpr MenuItemSpec kDebugItems[] = {
    {"&Add Watch...", ""},
    {"&Instant Watch...", "Shift+F9"},
    {"&Edit Watch...", "Ctrl+W"},
    {"&Calls", "Ctrl+L"},
    kSeparator,
    {"&Single Step", "F8"},
    {"&Procedure Step", "Shift+F8"},
    kSeparator,
    {"&Toggle Breakpoint", "F9"},
    {"C&lear All Breakpoints", ""},
    kSeparator,
    {"Set &Next Statement", ""},
    {"Sho&w Next Statement", ""},
};

constexpr MenuItemSpec kOptionsItems[] = {
    {"&Environment...", ""},
    {"&Project...", ""},
};

constexpr MenuItemSpec kWindowItems[] = {
    {"&Color Palette", ""},
    {"&Debug", "Ctrl+B", true},
    {"&Menu Design", "Ctrl+M", true},
    {"&Procedures", "F2", true},
    {"P&roject", ""},
    {"Pr&operties", "F4", true},
    {"&Toolbox", ""},
};

constexpr MenuItemSpec kHelpItems[] = {
    {"&Contents", ""},
    {"&Search For Help On...", ""},
    {"&Obtaining Technical Support...", ""},
    kSeparator,
    {"Learning Tessaline Studio", ""},
    kSeparator,
    {"About Tessaline Studio", ""},
};

// In the order of MenuId, whose values index both this table and menus_; kRunMenu, for one, relies
// on Run standing at 3. The Items spans only point at the tables above and do not copy them.
constexpr std::array<MenuSpec, kMenuCount> kMenuTree = {{
    {"&File", "Menu_File", kFileItems},
    {"&Edit", "Menu_edit", kEditItems},
    {"&View", "menu_view", kViewItems},
    {"&Run", "Menu_run", kRunItems},
    {"&Debug", "menu_debug", kDebugItems},
    {"&Options", "menu_options", kOptionsItems},
    {"&Window", "menu_window", kWindowItems},
    {"&Help", "menu_help", kHelpItems},
}};

std::size_t Slot(ElementArray array) {
    return static_cast<std::size_t>(array);
}

// Compares without regard to case but over the whole length: "ZAP" matches, "Zap1" does not. The
// casts keep characters above 127 from reaching toupper as negative values, which it does not
// allow.
bool IsTransientTag(std::string_view tag) {
    return std::ranges::equal(tag, kTransientTag, [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) ==
               std::toupper(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string_view ElementArrayName(ElementArray array) {
    return kArrayNames[Slot(array)];
}

std::string ElementName(ElementArray array, int index) {
    return std::string(ElementArrayName(array)) + "(" + std::to_string(index) + ")";
}

// Relies on all Dlg arrays coming after all Scrn arrays in ElementArray, with DlgTxb the first of
// them.
bool OnDialogArea(ElementArray array) {
    return array >= ElementArray::DlgTxb;
}

std::span<const MenuSpec, kMenuCount> MenuTree() {
    return kMenuTree;
}

// Gives each array its hidden element 0 and the control menu its one item without a caption. No
// observer can be set yet, so nobody is told.
Imitation::Imitation() : toolbar_(kToolbarDesign), control_menu_(1) {
    for (auto& elements : elements_) {
        ImitationElement first;
        first.Visible = false;
        elements.emplace(0, first);
    }
    // The states start from the design's own marks, not from SetMenuMode, so an item marked
    // disabled stays so until a mode or SetMenuItem changes it. The marks for hidden and disabled
    // are negated because MenuItemState stores the opposite.
    for (std::size_t menu = 0; menu < kMenuTree.size(); ++menu) {
        for (const MenuItemSpec& item : kMenuTree[menu].Items) {
            menus_[menu].push_back({!item.DesignHidden, !item.DesignDisabled, item.DesignChecked});
        }
    }
}

const ImitationArea& Imitation::Area(AreaId area) const {
    return areas_[static_cast<std::size_t>(area)];
}

void Imitation::SetAreaPlace(AreaId area, const PixelRect& place) {
    areas_[static_cast<std::size_t>(area)].Place = place;
    AreaNotice(area);
}

void Imitation::SetAreaPicture(AreaId area, std::string picture) {
    areas_[static_cast<std::size_t>(area)].Picture = std::move(picture);
    AreaNotice(area);
}

void Imitation::SetAreaVisible(AreaId area, bool visible) {
    areas_[static_cast<std::size_t>(area)].Visible = visible;
    AreaNotice(area);
}

void Imitation::AreaNotice(AreaId area) {
    if (observer_ != nullptr) {
        observer_->AreaChanged(area);
    }
}

// The pointer stays good while other elements come and go, as map entries do not move; it ends
// when this element is removed.
const ImitationElement* Imitation::Element(ElementArray array, int index) const {
    const auto& elements = elements_[Slot(array)];
    const auto found = elements.find(index);
    return found == elements.end() ? nullptr : &found->second;
}

ImitationElement* Imitation::Find(ElementArray array, int index) {
    auto& elements = elements_[Slot(array)];
    const auto found = elements.find(index);
    return found == elements.end() ? nullptr : &found->second;
}

std::string Imitation::Text(ElementArray array, int index) const {
    const ImitationElement* element = Element(array, index);
    return element != nullptr ? element->Text : std::string();
}

const std::map<int, ImitationElement>& Imitation::Elements(ElementArray array) const {
    return elements_[Slot(array)];
}

void Imitation::Changed(ElementArray array, int index) {
    if (observer_ != nullptr) {
        observer_->ElementChanged(array, index);
    }
}

// A negative index is ignored. Otherwise the observer is told even when the element already had
// the tag.
void Imitation::TagAsTransient(ElementArray array, int index) {
    if (index < 0) {
        return;
    }
    auto& elements = elements_[Slot(array)];
    auto found = elements.find(index);
    if (found == elements.end()) {
        // A loaded element looks like element 0 and stays hidden until it is shown.
        ImitationElement loaded = elements.at(0);
        // The copy takes over the place, text, font and colours of element 0, which may be showing
        // by now, but not its list entries or its choice.
        loaded.Visible = false;
        loaded.Items.clear();
        loaded.ListIndex = -1;
        found = elements.emplace(index, std::move(loaded)).first;
    }
    found->second.Tag = kTransientTag;
    Changed(array, index);
}

// Index 0 is turned away before the erase is tried, which keeps the element that TagAsTransient
// copies. When nothing was erased, no notice goes out.
void Imitation::Remove(ElementArray array, int index) {
    if (index == 0 || elements_[Slot(array)].erase(index) == 0) {
        return;
    }
    // The focus is dropped before the removal is announced, so an observer that asks for Focus()
    // never gets the element that has just gone.
    if (focus_ == ElementRef{array, index}) {
        focus_.reset();
        if (observer_ != nullptr) {
            observer_->FocusChanged();
        }
    }
    Changed(array, index);
}

void Imitation::SetText(ElementArray array, int index, std::string text) {
    ChangeElement(array, index, [&](ImitationElement& element) { element.Text = std::move(text); });
}

void Imitation::SetVisible(ElementArray array, int index, bool visible) {
    ChangeElement(array, index, [&](ImitationElement& element) { element.Visible = visible; });
}

// The start is clamped first, as the room left for the length depends on it: in a text of 5
// characters, start 3 and length 10 select the last 2.
void Imitation::Select(ElementArray array, int index, int start, int length) {
    ChangeElement(array, index, [&](ImitationElement& element) {
        const int size = static_cast<int>(element.Text.size());
        element.SelStart = std::clamp(start, 0, size);
        element.SelLength = std::clamp(length, 0, size - element.SelStart);
    });
}

void Imitation::TypeCharacter(ElementArray array, int index, int character) {
    ChangeElement(array, index, [&](ImitationElement& element) {
        const int size = static_cast<int>(element.Text.size());
        // SetText leaves the selection alone, so it can lie beyond a text that has become shorter.
        // Without the clamp, erase or replace would throw for a start past the end.
        const int start = std::clamp(element.SelStart, 0, size);
        int length = std::clamp(element.SelLength, 0, size - start);
        int at = start;
        if (character == kBackspace) {
            // With nothing selected, a backspace takes the character before the caret: in "abc"
            // with the caret at 2, one character goes from place 1 and "ac" is left. At place 0
            // the length stays 0 and nothing is erased.
            if (length == 0 && start > 0) {
                at = start - 1;
                length = 1;
            }
            element.Text.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(length));
        } else {
            // One character takes the place of the selection, or is inserted when the length is 0:
            // typing X over the "b" of "abc" gives "aXc", with the caret at 2.
            element.Text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length),
                                 1, static_cast<char>(character));
            at = start + 1;
        }
        element.SelStart = at;
        element.SelLength = 0;
    });
}

// The counter only rises, so the latest caller gets a number above all those it gave before. It
// does not move when the element is missing, since the change is then not run.
void Imitation::BringToFront(ElementArray array, int index) {
    ChangeElement(array, index, [&](ImitationElement& element) { element.ZOrder = ++front_; });
}

// A missing element leaves the focus where it was. Setting the focus to the element that already
// has it still sends a notice.
void Imitation::SetFocus(ElementArray array, int index) {
    if (!Exists(array, index)) {
        return;
    }
    focus_ = ElementRef{array, index};
    if (observer_ != nullptr) {
        observer_->FocusChanged();
    }
}

// Goes through the dialog arrays as well as the screen ones, although only the screen area is
// hidden. The focus is lost if its element is removed; handles, frame and menus stay as they are.
void Imitation::ClearScreenControls() {
    SetAreaVisible(AreaId::Screen, false);
    for (std::size_t slot = 0; slot < elements_.size(); ++slot) {
        const auto array = static_cast<ElementArray>(slot);
        // The indexes are gathered first because Remove erases from the same map, which would
        // break the loop running over it.
        std::vector<int> tagged;
        for (const auto& [index, element] : elements_[slot]) {
            if (IsTransientTag(element.Tag)) {
                tagged.push_back(index);
            }
        }
        for (int index : tagged) {
            if (index == 0) {
                // Untagged as well as hidden, so that the next clearing passes over element 0
                // unless it has been tagged again.
                ChangeElement(array, 0, [](ImitationElement& element) {
                    element.Visible = false;
                    element.Tag.clear();
                });
            } else {
                Remove(array, index);
            }
        }
    }
}

void Imitation::SetToolbar(std::string_view picture) {
    toolbar_ = picture;
    if (observer_ != nullptr) {
        observer_->ToolbarChanged();
    }
}

// Menus count from 0 but items from 1, so item 0 is refused and the callers subtract 1 to reach
// the stored state.
bool Imitation::HasMenuItem(int menu, int item) const {
    return menu >= 0 && menu < kMenuCount && item >= 1 &&
           item <= static_cast<int>(menus_[static_cast<std::size_t>(menu)].size());
}

MenuItemState Imitation::MenuItem(int menu, int item) const {
    if (!HasMenuItem(menu, item)) {
        return {false, false, false};
    }
    return menus_[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item - 1)];
}

// Sends no notice, which lets SetMenuMode set several items and tell the observer once at the end.
void Imitation::SetMenuItemQuietly(int menu, int item, MenuItemState state) {
    if (HasMenuItem(menu, item)) {
        menus_[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item - 1)] = state;
    }
}

void Imitation::SetMenuItem(int menu, int item, MenuItemState state) {
    SetMenuItemQuietly(menu, item, state);
    if (observer_ != nullptr) {
        observer_->MenusChanged();
    }
}

void Imitation::SimMenusDesign() {
    SetMenuMode(MenuMode::Design);
}

void Imitation::SimMenusRun() {
    SetMenuMode(MenuMode::Running);
}

// Run is left out of the loop because its items do not follow the common rule; they are set one by
// one below.
void Imitation::SetMenuMode(MenuMode mode) {
    const bool design = mode == MenuMode::Design;
    for (int menu = 0; menu < kMenuCount; ++menu) {
        if (menu == kRunMenu) {
            continue;
        }
        // Only Enabled is overwritten, so an item's visibility and check mark survive a change of
        // mode.
        for (MenuItemState& state : menus_[static_cast<std::size_t>(menu)]) {
            state.Enabled = design;
        }
    }
    // Run's items keep no marks of the design: Start and Break take turns, End and Restart
    // act only while the program runs.
    SetMenuItemQuietly(kRunMenu, kRunStart, {design, true, false});
    SetMenuItemQuietly(kRunMenu, kRunBreak, {!design, true, false});
    SetMenuItemQuietly(kRunMenu, kRunEnd, {true, !design, false});
    SetMenuItemQuietly(kRunMenu, kRunRestart, {true, !design, false});
    menu_mode_ = mode;
    if (observer_ != nullptr) {
        observer_->MenusChanged();
    }
}

// A negative index is ignored. An index past the end fills the gap with empty captions: with one
// item present, setting index 3 makes four, of which 1 and 2 are blank.
void Imitation::SetControlMenuItem(int index, std::string caption) {
    if (index < 0) {
        return;
    }
    if (static_cast<std::size_t>(index) >= control_menu_.size()) {
        control_menu_.resize(static_cast<std::size_t>(index) + 1);
    }
    control_menu_[static_cast<std::size_t>(index)] = std::move(caption);
    if (observer_ != nullptr) {
        observer_->ControlMenuChanged();
    }
}

// The place is stored before the notice, so Popup() already answers it while the observer is being
// told.
void Imitation::PopUpControlMenu(PixelPoint at) {
    popup_ = at;
    if (observer_ != nullptr) {
        observer_->PopupRequested(at);
    }
}

// Each handle is centred on an edge pixel or middle of the control, hence the shift by 5 / 2 = 2.
// With Left 100 and Width 50 the handles start at 98, 123 and 147; the last is centred on 149, the
// control's last column.
void Imitation::ShowHandlesAround(const PixelRect& control) {
    const int left = control.Left - kHandleSize / 2;
    const int middle_x = control.Left + control.Width / 2 - kHandleSize / 2;
    const int right = control.Left + control.Width - 1 - kHandleSize / 2;
    const int top = control.Top - kHandleSize / 2;
    const int middle_y = control.Top + control.Height / 2 - kHandleSize / 2;
    const int bottom = control.Top + control.Height - 1 - kHandleSize / 2;
    const std::array<PixelPoint, 8> corners = {{{left, top},
                                                {middle_x, top},
                                                {right, top},
                                                {right, middle_y},
                                                {right, bottom},
                                                {middle_x, bottom},
                                                {left, bottom},
                                                {left, middle_y}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        handles_.Handles[i] = {corners[i].X, corners[i].Y, kHandleSize, kHandleSize};
    }
    handles_.HandlesVisible = true;
    if (observer_ != nullptr) {
        observer_->HandlesChanged();
    }
}

void Imitation::HideHandles() {
    handles_.HandlesVisible = false;
    if (observer_ != nullptr) {
        observer_->HandlesChanged();
    }
}

// The lines are one pixel thick and lie inside the control's rectangle: with Left 100 and Width 50
// the right line stands at 149. Handles and frame have separate visibility flags but share one
// notice, so an observer must check both.
void Imitation::ShowFrameAround(const PixelRect& control) {
    const int right = control.Left + control.Width - 1;
    const int bottom = control.Top + control.Height - 1;
    handles_.FrameLines = {{{control.Left, control.Top, control.Width, 1},
                            {right, control.Top, 1, control.Height},
                            {control.Left, bottom, control.Width, 1},
                            {control.Left, control.Top, 1, control.Height}}};
    handles_.FrameVisible = true;
    if (observer_ != nullptr) {
        observer_->HandlesChanged();
    }
}

void Imitation::HideFrame() {
    handles_.FrameVisible = false;
    if (observer_ != nullptr) {
        observer_->HandlesChanged();
    }
}

}  // namespace tessaline
