#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "course_data/unit_files.h"

namespace tessaline {

// The colours of a true-colour display: the author's tools load a course as the player does on
// such a display.
inline constexpr int kTrueColourDisplay = 1 << 24;

// The displays whose pictures differ: 16 colours or fewer, 256, and more.
inline constexpr std::array<int, 3> kDisplayDepths = {16, 256, kTrueColourDisplay};

// A course that holds this file has tests, and with them the test window.
inline constexpr const char* kTestInformationFileName = "testinfo.inf";

// The pictures of the aims or summary page: the page picture and the strip of its unfold
// button (16-colour variants on 16 colours or fewer), and the picture behind the body text
// (its 16-colour variant below 256 colours).
struct NotesPictures {
    std::string Page;
    std::string UnfoldStrip;
    std::string TextHolder;

    bool operator==(const NotesPictures&) const = default;
};

// The task box of a simulation screen: its texture (none on 16 colours or fewer, where the box
// is plain blue), the icon at its top right and the heading picture at its top left.
struct TaskBoxPictures {
    std::string Texture;
    std::string Icon;
    std::string Heading;

    bool operator==(const TaskBoxPictures&) const = default;
};

// The files that the windows name themselves, whatever the course's screens hold, on one
// display. An empty name is a picture that display does without.
struct CourseFiles {
    std::string Loading;  // the front screen while the course loads
    std::string Title;    // the front screen with its OK button
    std::string Icon;     // the course's icon: the file stub + "_icon.ico"
    // The course map's two hidden picture holders: read, so a missing one is said, never shown.
    std::string MapHolder1;
    std::string MapHolder2;
    std::string MapBackground;
    NotesPictures Aims;
    NotesPictures Summary;
    std::string NotesCloseStrip;  // the body panel's close button: cell 0 released, 6 pressed
    std::string TextWindow;       // the footnote, help and review window
    std::string Glossary;
    std::string LessonButtons;  // the button strips of the lesson and simulation windows
    std::string SimulationButtons;
    std::string TextBoxTexture;  // under the text boxes, on more than 256 colours only
    TaskBoxPictures TaskBox;
    std::string TestWindow;

    const NotesPictures& NotesPage(NotesFile page) const {
        return page == NotesFile::Aims ? Aims : Summary;
    }

    bool operator==(const CourseFiles&) const = default;
};

CourseFiles CourseFilesFor(std::string_view stub, int display_colours);

// The courses that need a fixed file: every one, one with a simulation screen, one with tests.
enum class FixedFileUse { EveryCourse, SimulationScreens, Tests };

struct FixedFile {
    std::string Name;
    FixedFileUse Use = FixedFileUse::EveryCourse;

    bool operator==(const FixedFile&) const = default;
};

// Every fixed file that one of the displays names, each name once, a picture's variants
// together.
std::vector<FixedFile> AllFixedFiles(std::string_view stub);

}  // namespace tessaline
