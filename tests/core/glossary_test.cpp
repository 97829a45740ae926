/*
 * Checks how a glossary text is read: lines that start with "@@" name the terms, and the lines
 * after a term, joined with blanks, are its definition. The first tests give the text directly to
 * the two readers. The last ones go through a CourseDirectory and scripted dialogs, to see that
 * the file is found in any case and that its absence is handed back instead of shown.
 */
#include "course_data/glossary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_dialogs.h"
#include "shell/course_directory.h"
#include "shell/dialogs.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// One text holds the awkward cases together: a bare separator, a term with no lines, an empty line
// before and within a definition, two terms that differ only in case, and a last term without a
// line end.
const std::string kGlossary =
    "Lines before the first term are no definition.\r\n"
    "@@\r\n"
    "@@Alpha\r\n"
    "The first letter.\r\n"
    "@@Beta\r\n"
    "one\r\n"
    "two\r\n"
    "three\r\n"
    "@@Gamma\r\n"
    "@@Delta\r\n"
    "\r\n"
    "swallowed\r\n"
    "kept\r\n"
    "@@Epsilon\r\n"
    "before\r\n"
    "@@\r\n"
    "after a bare separator\r\n"
    "@@alpha\r\n"
    "first\r\n"
    "\r\n"
    "after an empty line\r\n"
    "@@Last";

TEST(ReadGlossaryTerms, TermLinesInFileOrder) {
    const std::vector<std::string> terms = {"Alpha",   "Beta",  "Gamma", "Delta",
                                            "Epsilon", "alpha", "Last"};
    EXPECT_EQ(ReadGlossaryTerms(kGlossary), terms);
    // The marker counts only at the start of a line and with a name after it. Blanks in the name
    // are kept, so a lookup needs them too.
    EXPECT_EQ(ReadGlossaryTerms("@\n@@\nx@@y\n@@ spaced \n"), std::vector<std::string>{" spaced "});
}

TEST(GetDefinition, LinesUpToTheNextTermJoinedWithBlanks) {
    struct Case {
        std::string term;
        std::string definition;
    };
    // "alpha" has two blanks in its result because the empty line between is joined like any
    // other. The bare separator after "before" ends Epsilon's definition, although it names no
    // term.
    const std::vector<Case> cases = {
        {"Alpha", "The first letter."},
        {"Beta", "one two three"},
        {"Gamma", ""},
        // While the definition is still empty each step reads one line more: the empty
        // line swallows the one after it.
        {"Delta", "kept"},
        {"Epsilon", "before"},
        {"alpha", "first  after an empty line"},
        {"Last", ""},
        {"Missing", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDefinition(kGlossary, c.term), c.definition) << c.term;
    }
}

TEST(GetDefinition, EndsAtTheEndOfTheFile) {
    struct Case {
        std::string text;
        std::string definition;
    };
    // Running out of lines ends a definition quietly, even while it is still empty. Where a term
    // appears twice, the first one answers: "x", not "y".
    const std::vector<Case> cases = {
        {"@@A", ""},
        {"@@A\n", ""},
        {"@@A\n\n", ""},
        {"@@A\n\n\n", ""},
        {"@@A\n\nswallowed\n", ""},
        {"@@A\nlast line", "last line"},
        {"@@A\nx\n@@A\ny\n", "x"},
        {"@@B\nx\n@@A\ny\nz", "y z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDefinition(c.text, "A"), c.definition) << c.text;
    }
}

TEST(GlossaryFile, FoundWithoutRegardToCase) {
    TempDir dir;
    dir.Write("GLOSSARY.TXT", "@@Form\nA window.\n@@Control\nA part of a form.\n");
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);

    const LoadResult<std::vector<std::string>> list = FillGlossaryList(course);
    EXPECT_TRUE(list.Ok());
    EXPECT_EQ(list.Value, (std::vector<std::string>{"Form", "Control"}));
    EXPECT_EQ(ReadDefinition(course, "Form"), "A window.");
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(GlossaryFile, MissingFileIsReportedByTheCaller) {
    TempDir dir;
    ScriptedDialogs dialogs;
    const CourseDirectory course(dir.Path(), dialogs);

    const LoadResult<std::vector<std::string>> list = FillGlossaryList(course);
    // The error carries its text and caption so that the caller can show it.
    ASSERT_TRUE(list.Error);
    EXPECT_EQ(list.Error->Message, "Glossary File not found.");
    EXPECT_EQ(list.Error->Caption, kApplicationTitle);
    EXPECT_TRUE(list.Value.empty());
    // A missing file gives the same empty text as an unknown term, so this result alone does not
    // tell them apart.
    EXPECT_EQ(ReadDefinition(course, "Form"), "");
    // No missing-file message of its own.
    EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
}  // namespace tessaline
