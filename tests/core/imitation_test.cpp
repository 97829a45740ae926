/*
 * Drives a model of a simulated window, with its arrays of elements, two areas, toolbar, menus and
 * sizing handles, and checks either the state read back or the notices that reached a NoticeLog.
 * Element 0 of an array is there from the start and outlives a clearing; other elements exist once
 * TagAsTransient has loaded them, so tests tag an element before they change it. Notices arrive
 * from the moment SetObserver is called, which lets a test prepare its elements first and then
 * compare the notices as an exact list.
 */
#include "simulation/imitation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {
namespace {

// Writes down each notice, one line each.
class NoticeLog : public ImitationObserver {
  public:
    // Kept in the order of arrival; tests compare the whole list, so a notice too many, one too
    // few or a changed order fails them.
    std::vector<std::string> Notices;

    void ElementChanged(ElementArray array, int index) override {
        Notices.push_back(ElementName(array, index));
    }
    void AreaChanged(AreaId area) override {
        Notices.push_back(area == AreaId::Screen ? "scrn" : "dlg");
    }
    void ToolbarChanged() override { Notices.push_back("toolbar"); }
    void MenusChanged() override { Notices.push_back("menus"); }
    void HandlesChanged() override { Notices.push_back("handles"); }
};

TEST(Imitation, TaggingAnExistingElementOnlyTagsItAndAMissingOneIsLoadedHidden) {
    Imitation model;
    model.TagAsTransient(ElementArray::ScrnLbl, 2);
    model.ChangeElement(ElementArray::ScrnLbl, 2, [](ImitationElement& label) {
        label.Text = "Form1";
        label.Place = {1, 2, 3, 4};
        label.Visible = true;
    });
    // A copy, not the pointer that Element returns: a second tagging that changed the element
    // would change what the pointer shows too, and the comparison below would prove nothing.
    const ImitationElement before = *model.Element(ElementArray::ScrnLbl, 2);

    model.TagAsTransient(ElementArray::ScrnLbl, 2);
    EXPECT_EQ(*model.Element(ElementArray::ScrnLbl, 2), before);
    EXPECT_EQ(before.Tag, "Zap");

    model.TagAsTransient(ElementArray::DlgTxb, 3);
    const ImitationElement* loaded = model.Element(ElementArray::DlgTxb, 3);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->Visible);
    EXPECT_EQ(loaded->Place, DesignPlace(ElementArray::DlgTxb));
    EXPECT_EQ(loaded->Tag, "Zap");
    // Loading index 3 does not fill the gap below it: index 2 stays absent, so an array may have
    // holes.
    EXPECT_FALSE(model.Exists(ElementArray::DlgTxb, 2));
}

// Every element 0 has a size from the start, so that a script that places one by its left,
// top and width alone still shows it; a text box, label or combo box is a line high.
TEST(Imitation, EveryElementZeroStartsWithTheSizeItIsDesignedWith) {
    const Imitation model;
    for (int slot = 0; slot < kElementArrayCount; ++slot) {
        const auto array = static_cast<ElementArray>(slot);
        const ImitationElement* zero = model.Element(array, 0);
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->Place, DesignPlace(array)) << ElementArrayName(array);
        EXPECT_GT(zero->Place.Width, 0) << ElementArrayName(array);
        EXPECT_GE(zero->Place.Height, 16) << ElementArrayName(array);
    }
}

TEST(Imitation, ClearingTheScreenRemovesEveryTaggedElementInOnePassAndKeepsElementZero) {
    Imitation model;
    NoticeLog log;
    model.SetAreaVisible(AreaId::Screen, true);
    for (int index : {1, 2, 5}) {
        model.TagAsTransient(ElementArray::ScrnTxb, index);
    }
    model.TagAsTransient(ElementArray::DlgPbt, 1);
    // Element 0 is not removed, so clearing has to undo it another way: it is hidden and loses its
    // tag, which the checks on scrn_pic(0) below look for.
    model.TagAsTransient(ElementArray::ScrnPic, 0);
    model.SetVisible(ElementArray::ScrnPic, 0, true);
    // An element tagged in another case goes too; one left untagged stays.
    model.TagAsTransient(ElementArray::ScrnLbl, 1);
    model.ChangeElement(ElementArray::ScrnLbl, 1,
                        [](ImitationElement& label) { label.Tag = "zAp"; });
    model.TagAsTransient(ElementArray::ScrnLbx, 1);
    model.ChangeElement(ElementArray::ScrnLbx, 1, [](ImitationElement& list) { list.Tag.clear(); });
    // The focus is put on an element about to be removed, so that clearing must drop it rather
    // than leave it naming an absent element.
    model.SetFocus(ElementArray::ScrnTxb, 2);
    // Set after the preparation, so that the list compared below holds the notices of the clearing
    // alone.
    model.SetObserver(&log);

    model.ClearScreenControls();

    EXPECT_FALSE(model.Area(AreaId::Screen).Visible);
    for (ElementArray array :
         {ElementArray::ScrnTxb, ElementArray::DlgPbt, ElementArray::ScrnLbl}) {
        EXPECT_EQ(model.Elements(array).size(), 1u) << ElementArrayName(array);
    }
    EXPECT_TRUE(model.Exists(ElementArray::ScrnLbx, 1));
    const ImitationElement* zero = model.Element(ElementArray::ScrnPic, 0);
    ASSERT_NE(zero, nullptr);
    EXPECT_FALSE(zero->Visible);
    EXPECT_EQ(zero->Tag, "");
    EXPECT_FALSE(model.Focus().has_value());
    // Each removal is told once, and a second clearing finds nothing more to do.
    EXPECT_EQ(log.Notices,
              (std::vector<std::string>{"scrn", "scrn_txb(1)", "scrn_txb(2)", "scrn_txb(5)",
                                        "scrn_lbl(1)", "scrn_pic(0)", "dlg_pbt(1)"}));
    log.Notices.clear();
    model.ClearScreenControls();
    // The area sends its notice again although it is hidden already; the elements send none, as no
    // tagged one is left.
    EXPECT_EQ(log.Notices, (std::vector<std::string>{"scrn"}));
}

TEST(Imitation, ChangesToAnElementThatIsNotThereDoNothing) {
    Imitation model;
    NoticeLog log;
    model.SetObserver(&log);
    model.SetText(ElementArray::ScrnTxb, 1, "Hello");
    model.SetVisible(ElementArray::ScrnLbl, 4, true);
    model.Select(ElementArray::ScrnTxb, 1, 0, 3);
    model.TypeCharacter(ElementArray::ScrnTxb, 1, 'H');
    model.BringToFront(ElementArray::ScrnPic, 2);
    model.SetFocus(ElementArray::ScrnTxb, 1);
    model.Remove(ElementArray::ScrnLbl, 1);
    // Element 0 exists, yet Remove leaves it alone and sends nothing. The negative index after it
    // is refused by TagAsTransient instead of being loaded.
    model.Remove(ElementArray::ScrnLbl, 0);
    model.TagAsTransient(ElementArray::ScrnLbl, -1);

    EXPECT_TRUE(log.Notices.empty());
    EXPECT_FALSE(model.Exists(ElementArray::ScrnTxb, 1));
    EXPECT_TRUE(model.Exists(ElementArray::ScrnLbl, 0));
    EXPECT_EQ(model.Text(ElementArray::ScrnTxb, 1), "");
    EXPECT_FALSE(model.Focus().has_value());
}

// A typed character replaces the selection and the caret goes behind it; character 8 removes the
// selection or, with nothing selected, the character before the caret. For Hello with 3 characters
// selected from position 1 it takes out ell and leaves Ho with the caret at 1. In an empty text it
// does nothing.
TEST(Imitation, ATextBoxTakesTypedCharactersOverItsSelection) {
    struct Case {
        const char* text;
        int start;
        int length;
        int character;
        const char* after;
        int caret;
    };
    const Case cases[] = {
        {"Form1", 0, 6, 'H', "H", 1},  // the whole text selected, one past its end
        {"Hell", 4, 0, 'o', "Hello", 5}, {"Hello", 5, 0, 8, "Hell", 4},
        {"Hello", 1, 3, 8, "Ho", 1},     {"", 0, 0, 8, "", 0},
    };
    for (const Case& c : cases) {
        Imitation model;
        model.TagAsTransient(ElementArray::ScrnTxb, 1);
        model.SetText(ElementArray::ScrnTxb, 1, c.text);
        model.Select(ElementArray::ScrnTxb, 1, c.start, c.length);
        model.TypeCharacter(ElementArray::ScrnTxb, 1, c.character);
        const ImitationElement& box = *model.Element(ElementArray::ScrnTxb, 1);
        EXPECT_EQ(box.Text, c.after) << c.text << " " << c.character;
        EXPECT_EQ(box.SelStart, c.caret) << c.text << " " << c.character;
        EXPECT_EQ(box.SelLength, 0);
    }
}

TEST(Imitation, TheMenuTreeHasTheEnvironmentsCaptionsAndShortcuts) {
    const auto tree = MenuTree();
    std::vector<std::size_t> sizes;
    for (const MenuSpec& menu : tree) {
        sizes.push_back(menu.Items.size());
    }
    // The counts include separators, whose caption is a lone hyphen, and positions count from 0:
    // the first menu has 22 items, so Items[21] is its last. Adding or dropping an item shifts the
    // positions used below and in the next test.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{22, 17, 8, 4, 13, 2, 7, 7}));
    EXPECT_EQ(tree[0].ItemName, "Menu_File");
    EXPECT_EQ(tree[0].Items[9].Caption, "A&dd File ...");
    EXPECT_EQ(tree[0].Items[9].Shortcut, "Ctrl+D");
    EXPECT_EQ(tree[0].Items[21].Caption, "E&xit");
    EXPECT_EQ(tree[1].Items[14].Caption, "&Bring to Front ");
    EXPECT_EQ(tree[1].Items[11].Shortcut, "Shift+F3");
    EXPECT_EQ(tree[2].Items[5].Shortcut, "Shift+F2");
    EXPECT_EQ(tree[3].Caption, "&Run");
    EXPECT_EQ(tree[7].Items[4].Caption, "Learning Tessaline Studio");
    EXPECT_EQ(tree[7].Items[6].Caption, "About Tessaline Studio");
    EXPECT_EQ(tree[7].Items[3].Caption, "-");
}

TEST(Imitation, TheMenusStartAsDesignedAndTakeTheDesignAndRunningStates) {
    constexpr int file = static_cast<int>(MenuId::File);
    constexpr int view = static_cast<int>(MenuId::View);
    constexpr int run = static_cast<int>(MenuId::Run);
    constexpr int window = static_cast<int>(MenuId::Window);
    struct Item {
        int menu;
        int item;
    };
    // The order here is the order of the expected lists below; a new entry needs a state at the
    // same place in all three of them.
    const Item watched[] = {{view, 6},      {view, 8},          {window, 2},
                            {window, 5},    {run, kRunStart},   {run, kRunBreak},
                            {run, kRunEnd}, {run, kRunRestart}, {file, 1}};
    const auto states = [&](const Imitation& model) {
        std::vector<MenuItemState> found;
        for (const Item& item : watched) {
            found.push_back(model.MenuItem(item.menu, item.item));
        }
        return found;
    };
    // The three values are visible, enabled and ticked, in that order.
    const MenuItemState on{true, true, false};
    const MenuItemState off{true, false, false};
    const MenuItemState hidden{false, true, false};
    const MenuItemState ticked{true, true, true};
    const MenuItemState ticked_off{true, false, true};

    Imitation model;
    // The state at loading is not the one SimMenusDesign gives: items 6 of View and 2 of Window
    // are still off, while kRunEnd and kRunRestart are on. SimMenusDesign turns these four the
    // other way round.
    EXPECT_EQ(states(model),
              (std::vector<MenuItemState>{off, ticked, off, on, on, hidden, on, on, on}));
    model.SimMenusRun();
    EXPECT_EQ(model.Menus(), MenuMode::Running);
    // kRunStart and kRunBreak change places: the one that does not apply is hidden rather than
    // disabled. Item 8 of View keeps its tick while it is disabled.
    EXPECT_EQ(states(model),
              (std::vector<MenuItemState>{off, ticked_off, off, off, hidden, on, on, on, off}));
    model.SimMenusDesign();
    EXPECT_EQ(model.Menus(), MenuMode::Design);
    EXPECT_EQ(states(model),
              (std::vector<MenuItemState>{on, ticked, on, on, on, hidden, off, off, on}));

    // An item that is not there is skipped without a word.
    model.SetMenuItem(run, 5, on);
    model.SetMenuItem(8, 1, on);
    EXPECT_EQ(model.MenuItem(run, 5), (MenuItemState{false, false, false}));
}

TEST(Imitation, TheSizingHandlesAndFrameLinesSurroundTheControl) {
    Imitation model;
    // The handles are 5 pixels square and centred on the control's edge pixels. With left 100 and
    // width 41 the last column is 140, so the right handles start at 140 - 2 = 138 and the middle
    // ones at 120 - 2 = 118; with top 50 and height 21 the rows are 48, 58 and 68. Numbering runs
    // clockwise from the top left.
    model.ShowHandlesAround({100, 50, 41, 21});
    // The reference is read again after later calls, so it must go on showing the model's present
    // state.
    const SizingHandles& handles = model.Handles();
    EXPECT_TRUE(handles.HandlesVisible);
    EXPECT_EQ(handles.Handles[0], (PixelRect{98, 48, 5, 5}));
    EXPECT_EQ(handles.Handles[1], (PixelRect{118, 48, 5, 5}));
    EXPECT_EQ(handles.Handles[4], (PixelRect{138, 68, 5, 5}));
    EXPECT_EQ(handles.Handles[7], (PixelRect{98, 58, 5, 5}));
    // The frame lines are one pixel thick and lie inside the rectangle: the right one at 10 + 30 -
    // 1 = 39, the lower one at 20 + 40 - 1 = 59.
    model.ShowFrameAround({10, 20, 30, 40});
    EXPECT_EQ(handles.FrameLines[0], (PixelRect{10, 20, 30, 1}));
    EXPECT_EQ(handles.FrameLines[1], (PixelRect{39, 20, 1, 40}));
    EXPECT_EQ(handles.FrameLines[2], (PixelRect{10, 59, 30, 1}));
    EXPECT_EQ(handles.FrameLines[3], (PixelRect{10, 20, 1, 40}));
    model.HideHandles();
    EXPECT_FALSE(handles.HandlesVisible);
    // The frame has a visible flag of its own, which HideHandles leaves as it was.
    EXPECT_TRUE(handles.FrameVisible);
}

TEST(Imitation, TheWindowLoadsWithTheDesignToolbarAndOneEmptyControlMenuItem) {
    Imitation model;
    EXPECT_EQ(model.Toolbar(), "smarta.dib");
    EXPECT_EQ(model.ControlMenuItems(), (std::vector<std::string>{""}));
    EXPECT_EQ(ElementName(ElementArray::DlgClb, 12), "dlg_clb(12)");
    EXPECT_FALSE(model.Area(AreaId::Screen).Visible);
    EXPECT_FALSE(model.Area(AreaId::Dialog).Visible);
}

}  // namespace
}  // namespace tessaline
