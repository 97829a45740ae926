/*
 * Checks a table of Qt keys against the key codes the program's shell uses: Tab and Backtab share
 * one code, the A key gives the character 'A', and Shift, Control or Alt pressed alone gives 0.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <vector>

#include "shell/key_codes.h"
#include "ui/platform/key_codes.h"

namespace tessaline {
namespace {

TEST(OldKeyCode, GivesTheTasksKeysTheirCodesAndModifiersAloneNone) {
    struct Case {
        Qt::Key key;
        int code;
    };
    const std::vector<Case> cases = {
        {Qt::Key_Tab, keys::Tab},
        {Qt::Key_Backtab, keys::Tab},
        {Qt::Key_Delete, keys::Delete},
        {Qt::Key_Return, keys::Enter},
        {Qt::Key_A, 'A'},
        {Qt::Key_Shift, 0},
        {Qt::Key_Control, 0},
        {Qt::Key_Alt, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(OldKeyCode(event), c.code) << c.key;
    }
}

}  // namespace
}  // namespace tessaline
