/*
 * Checks the file names a course gets for its display and the list of fixed files that goes with a
 * course code. The first test builds one full set of names, derives the sets for fewer colours
 * from it by copying and changing members, and compares them with the result at colour counts on
 * both sides of each limit. The second test compares the whole list, where the variants for
 * different displays stand together, each with the use that needs it.
 */
#include "course_data/course_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaline {
namespace {

TEST(CourseFiles, FollowTheDisplay) {
    // The strings fill the members by position, so they must keep the order in which CourseFiles
    // declares them; two swapped names of the same type would still compile.
    const CourseFiles full = {"Loadup.dib",
                              "copyrite.dib",
                              "bc_icon.ico",
                              "iconmdi1.dib",
                              "iconmdi2.dib",
                              "newmap.dib",
                              {"zz_aim.dib", "zz_abt.Dib", "AimBox.bmp"},
                              {"zz_sum.dib", "zz_sbt.Dib", "SumBox.bmp"},
                              "aimsum.dib",
                              "revbox.dib",
                              "glossary.dib",
                              "cmd11.dib",
                              "cmd10.dib",
                              "textpal.dib",
                              {"taskpal.dib", "ticon.dib", "tword.dib"},
                              "tbakad1a.dib"};
    // Only above 256 colours do the text boxes lie on their texture.
    CourseFiles at_256 = full;
    at_256.TextBoxTexture = "";
    // Below 256 colours only the notes pages' text holders take their 16-colour variants.
    CourseFiles below_256 = at_256;
    // This set starts as a copy of at_256, so it keeps that set's texture value as well.
    below_256.Aims.TextHolder = "AimBox16.bmp";
    below_256.Summary.TextHolder = "SumBox16.bmp";
    const CourseFiles sixteen = {"Loadup16.dib",
                                 "copyrite.dib",
                                 "bc_icon.ico",
                                 "iconmdi1.dib",
                                 "iconmdi2.dib",
                                 "newmap16.dib",
                                 {"zz_Aim16.dib", "zz_abt16.Dib", "AimBox16.bmp"},
                                 {"zz_sum16.dib", "zz_sbt16.Dib", "SumBox16.bmp"},
                                 "aimsum.dib",
                                 "revbox.dib",
                                 "glossary.dib",
                                 "cmd1116.dib",
                                 "cmd1016.dib",
                                 "",
                                 {"", "ticon16.dib", "tword16.dib"},
                                 "tbakad1a.dib"};
    struct Case {
        int colours;
        // Refers to the sets above, which outlive the loop, so several colour counts can share one
        // set.
        const CourseFiles& files;
    };
    // The counts sit at the edges of each range: 16 and 17 part the first two sets, while 255, 256
    // and 257 show that 256 has a set of its own.
    for (const Case& c :
         {Case{2, sixteen}, Case{16, sixteen}, Case{17, below_256}, Case{255, below_256},
          Case{256, at_256}, Case{257, full}, Case{kTrueColourDisplay, full}}) {
        const CourseFiles files = CourseFilesFor("bc", c.colours);
        EXPECT_EQ(files, c.files) << c.colours;
        // Comparing addresses proves that NotesPage hands out the member of this very object and
        // not an equal copy.
        EXPECT_EQ(&files.NotesPage(NotesFile::Aims), &files.Aims);
        EXPECT_EQ(&files.NotesPage(NotesFile::Summary), &files.Summary);
    }
    EXPECT_EQ(CourseFilesFor("tq", 16).Icon, "tq_icon.ico");
}

TEST(CourseFiles, AllOfThemOnceWithTheScreensThatNeedThem) {
    using enum FixedFileUse;
    // Vectors compare element by element, so order counts too. A name shared by several displays,
    // such as copyrite.dib or AimBox16.bmp, stands here once.
    const std::vector<FixedFile> expected = {
        {"Loadup.dib", EveryCourse},        {"Loadup16.dib", EveryCourse},
        {"copyrite.dib", EveryCourse},      {"ck_icon.ico", EveryCourse},
        {"iconmdi1.dib", EveryCourse},      {"iconmdi2.dib", EveryCourse},
        {"newmap.dib", EveryCourse},        {"newmap16.dib", EveryCourse},
        {"zz_aim.dib", EveryCourse},        {"zz_Aim16.dib", EveryCourse},
        {"zz_abt.Dib", EveryCourse},        {"zz_abt16.Dib", EveryCourse},
        {"AimBox.bmp", EveryCourse},        {"AimBox16.bmp", EveryCourse},
        {"zz_sum.dib", EveryCourse},        {"zz_sum16.dib", EveryCourse},
        {"zz_sbt.Dib", EveryCourse},        {"zz_sbt16.Dib", EveryCourse},
        {"SumBox.bmp", EveryCourse},        {"SumBox16.bmp", EveryCourse},
        {"aimsum.dib", EveryCourse},        {"revbox.dib", EveryCourse},
        {"glossary.dib", EveryCourse},      {"cmd11.dib", EveryCourse},
        {"cmd1116.dib", EveryCourse},       {"textpal.dib", EveryCourse},
        {"cmd10.dib", SimulationScreens},   {"cmd1016.dib", SimulationScreens},
        {"taskpal.dib", SimulationScreens}, {"ticon.dib", SimulationScreens},
        {"ticon16.dib", SimulationScreens}, {"tword.dib", SimulationScreens},
        {"tword16.dib", SimulationScreens}, {"tbakad1a.dib", Tests},
    };
    // The course code shows only in the icon's name, here ck_icon.ico.
    EXPECT_EQ(AllFixedFiles("ck"), expected);
}

}  // namespace
}  // namespace tessaline
