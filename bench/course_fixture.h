#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tessaline::bench {

// The shape of a generated course: every unit has the same number of conceptual screens, and
// every screen the same events (a first picture and a pasted one, a text box, a grown chain,
// an erasure, a screen window opened and closed, a note, a removed text box, a footnote)
// with prose of its own, so that no search finds its key at the start of a file.
struct CourseShape {
    int Units = 1;
    int ScreensPerUnit = 1;
    int LinesPerBlock = 3;  // lines of prose in each text block
    // Whether unit 1's screen kSimulationScreen is a simulation screen instead: a text box,
    // then the four tasks of unit 1's script on that screen, from the unit's task file.
    bool SimulationScreen = false;
};

// The simulation screen's number: the one unit 1's script plays its form tasks on.
inline constexpr int kSimulationScreen = 13;

inline constexpr const char* kFixtureStub = "bk";

// Writes a course of that shape into the directory, which exists and is empty: the settings
// file, the unit titles, the unit and topic lists, the aims, summary, help and glossary files,
// and per unit its control, text, review and footnote files and its screens' pictures.
// The course passes the checker, with warnings of words past their boxes, when each unit has at
// most 49 screens (the course map lays out 51 panels, the aims and summary pages among them);
// longer units are for the loaders.
void WriteCourse(const std::filesystem::path& directory, const CourseShape& shape);

// The bytes of every file in the directory.
std::uintmax_t DirectoryBytes(const std::filesystem::path& directory);

}  // namespace tessaline::bench
