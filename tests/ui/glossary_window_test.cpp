/*
 * Opens the glossary from the course map as a learner does, and checks the list, the definitions
 * and what happens when the file is gone. The map settles whether its Glossary button is enabled
 * when ShowAfterLogon shows it, so the file must be written before that call. The window is modal
 * and the click waits until it closes, so the checks on it run in the action that WhileModal calls
 * meanwhile.
 */
#include "ui/windows/glossary_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "course_data/glossary.h"
#include "lesson_ui_course.h"
#include "ui/platform/button_3d.h"

namespace tessaline {
namespace {

using testing::LessonUiCourse;
using testing::WhileModal;

class GlossaryWindowTest : public ::testing::Test {
  protected:
    void WriteGlossary(const std::string& text) {
        // Binary mode keeps each line end as given. The temporary stream closes at the end of the
        // statement, so the file is complete on return, and a second call replaces the first text.
        std::ofstream(course_.Path() / kGlossaryFileName, std::ios::binary) << text;
    }

    // The map's Glossary button, with the action on the window it opens; how many opened.
    int OpenGlossary(const std::function<void(GlossaryWindow&)>& action) {
        CourseMapWindow& map = course_.Play().CourseMap();
        return WhileModal(
            [&] { QTest::mouseClick(map.Button(MapButton::Glossary), Qt::LeftButton); },
            [&](QDialog& window) { action(static_cast<GlossaryWindow&>(window)); });
    }

    static void Click(GlossaryWindow& window, int row) {
        QListWidget* list = window.List();
        // An item's rectangle is in the viewport's coordinates, so the click goes there and not to
        // the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }

    LessonUiCourse course_;
};

TEST_F(GlossaryWindowTest, ListsTheTermsAndShowsADefinitionReadOncePerNewTerm) {
    WriteGlossary(
        "@@Form\r\nA window of the program.\r\n@@Control\r\nA thing\r\nput on\r\na form.\r\n"
        "@@Empty\r\n@@Event\r\nWhat happens.\r\n");
    course_.Play().Session().Map().ShowAfterLogon();
    CourseMapWindow& map = course_.Play().CourseMap();
    ASSERT_TRUE(map.Button(MapButton::Glossary)->isEnabled());
    const int opened = OpenGlossary([&](GlossaryWindow& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Glossary"));
        ASSERT_EQ(window.List()->count(), 4);
        EXPECT_EQ(window.List()->item(0)->text(), QStringLiteral("Form"));
        EXPECT_EQ(window.List()->item(3)->text(), QStringLiteral("Event"));
        Click(window, 1);
        EXPECT_EQ(window.Term()->text(), QStringLiteral("Control"));
        // The three lines of the entry are joined with single spaces.
        EXPECT_EQ(window.Definition()->text(), QStringLiteral("A thing put on a form."));
        Click(window, 2);
        EXPECT_EQ(window.Definition()->text(), QString());
        // The term shown is not read again; another term is read afresh.
        WriteGlossary("@@Form\r\nChanged.\r\n@@Control\r\nChanged too.\r\n@@Empty\r\n@@Event\r\n");
        Click(window, 2);
        Click(window, 1);
        EXPECT_EQ(window.Definition()->text(), QStringLiteral("Changed too."));
        QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("CloseButton")),
                          Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    // Without a window the action would not run and its checks would pass unseen; the count rules
    // that out.
    EXPECT_EQ(opened, 1);
}

TEST_F(GlossaryWindowTest, WithoutAGlossaryFileTheButtonIsDisabledAndAGoneFileIsSaid) {
    course_.Play().Session().Map().ShowAfterLogon();
    CourseMapWindow& map = course_.Play().CourseMap();
    EXPECT_FALSE(map.Button(MapButton::Glossary)->isEnabled());

    WriteGlossary("@@Form\r\nA window.\r\n");
    course_.Play().Session().Map().ShowAfterLogon();
    // Removed after the map was shown, so the button is still enabled and the click meets an
    // absent file.
    std::filesystem::remove(course_.Path() / kGlossaryFileName);
    EXPECT_EQ(OpenGlossary([](GlossaryWindow&) {}), 0);
    ASSERT_EQ(course_.Dialogs().Messages.size(), 1u);
    EXPECT_EQ(course_.Dialogs().Messages[0].Text, kGlossaryNotFound);
    EXPECT_EQ(course_.Dialogs().Messages[0].Caption, kApplicationTitle);
}

}  // namespace
}  // namespace tessaline
