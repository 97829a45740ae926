/*
 * Picks, by a display's number of colours, the names of the pictures that the windows load
 * whatever the course holds, and lists those names for a whole course. CourseFilesFor fills one
 * CourseFiles for one display. AllFixedFiles calls it for each depth of kDisplayDepths, flattens
 * the results with Entries and merges them, leaving out empty names and repeats. A picture added
 * to CourseFiles must be added to Entries too, or the merged list misses it.
 */
#include "course_data/course_files.h"

#include <algorithm>
#include <cstddef>

#include "course_data/settings.h"

namespace tessaline {
namespace {

// The catalogue's entries in one order, empty names included, so that the lists of two
// displays match entry by entry.
std::vector<FixedFile> Entries(const CourseFiles& files) {
    using enum FixedFileUse;
    return {{files.Loading, EveryCourse},
            {files.Title, EveryCourse},
            {files.Icon, EveryCourse},
            {files.MapHolder1, EveryCourse},
            {files.MapHolder2, EveryCourse},
            {files.MapBackground, EveryCourse},
            {files.Aims.Page, EveryCourse},
            {files.Aims.UnfoldStrip, EveryCourse},
            {files.Aims.TextHolder, EveryCourse},
            {files.Summary.Page, EveryCourse},
            {files.Summary.UnfoldStrip, EveryCourse},
            {files.Summary.TextHolder, EveryCourse},
            {files.NotesCloseStrip, EveryCourse},
            {files.TextWindow, EveryCourse},
            {files.Glossary, EveryCourse},
            {files.LessonButtons, EveryCourse},
            {files.TextBoxTexture, EveryCourse},
            {files.SimulationButtons, SimulationScreens},
            {files.TaskBox.Texture, SimulationScreens},
            {files.TaskBox.Icon, SimulationScreens},
            {files.TaskBox.Heading, SimulationScreens},
            {files.TestWindow, Tests}};
}

}  // namespace

CourseFiles CourseFilesFor(std::string_view stub, int display_colours) {
    // The two limits differ: a display of 16 colours sets both flags, one of 64 sets only
    // below_256, and one of 256 sets neither.
    const bool sixteen = display_colours <= 16;
    const bool below_256 = display_colours < 256;
    const auto for_display = [display_colours](std::string_view name) {
        return PictureForDisplay(name, display_colours);
    };
    CourseFiles files;
    files.Loading = for_display("Loadup.dib");
    files.Title = "copyrite.dib";
    files.Icon = std::string(stub) + "_icon.ico";
    files.MapHolder1 = "iconmdi1.dib";
    files.MapHolder2 = "iconmdi2.dib";
    files.MapBackground = for_display("newmap.dib");
    files.Aims = {sixteen ? "zz_Aim16.dib" : "zz_aim.dib", for_display("zz_abt.Dib"),
                  below_256 ? "AimBox16.bmp" : "AimBox.bmp"};
    files.Summary = {for_display("zz_sum.dib"), for_display("zz_sbt.Dib"),
                     below_256 ? "SumBox16.bmp" : "SumBox.bmp"};
    files.NotesCloseStrip = "aimsum.dib";
    files.TextWindow = "revbox.dib";
    files.Glossary = "glossary.dib";
    files.LessonButtons = for_display("cmd11.dib");
    files.SimulationButtons = for_display("cmd10.dib");
    // With exactly 256 colours the name stays empty, so AllFixedFiles gets this texture from the
    // true-colour display alone.
    if (display_colours > 256) {
        files.TextBoxTexture = "textpal.dib";
    }
    files.TaskBox = {sixteen ? "" : "taskpal.dib", for_display("ticon.dib"),
                     for_display("tword.dib")};
    files.TestWindow = "tbakad1a.dib";
    return files;
}

std::vector<FixedFile> AllFixedFiles(std::string_view stub) {
    std::vector<std::vector<FixedFile>> displays;
    // The fullest display first, so that a picture's own name comes before its variants.
    for (auto depth = kDisplayDepths.rbegin(); depth != kDisplayDepths.rend(); ++depth) {
        displays.push_back(Entries(CourseFilesFor(stub, *depth)));
    }
    std::vector<FixedFile> all;
    // Each list has the same length and order, so one index means the same picture on each
    // display. For the aims page the displays give zz_aim.dib, zz_aim.dib and zz_Aim16.dib in
    // turn, and two entries are added.
    for (std::size_t entry = 0; entry < displays.front().size(); ++entry) {
        for (const std::vector<FixedFile>& display : displays) {
            const FixedFile& file = display[entry];
            // Equality compares the exact spelling of the name together with the use.
            if (!file.Name.empty() && std::find(all.begin(), all.end(), file) == all.end()) {
                all.push_back(file);
            }
        }
    }
    return all;
}

}  // namespace tessaline
