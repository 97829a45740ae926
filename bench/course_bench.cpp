// Loading and playing a screen and a simulation screen, and checking a course, each beside
// reading the same files raw, so that the ratio shows what the readers add to the bytes. The
// courses are generated at start into temporary directories; --small generates short ones for a
// quick run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "collecting_dialogs.h"
#include "course_check.h"
#include "course_data/screen_loader.h"
#include "course_data/unit_files.h"
#include "course_fixture.h"
#include "lesson/lesson_view.h"
#include "question_font.h"
#include "session/course_session.h"
#include "shell/course_directory.h"
#include "shell/text_lines.h"
#include "simulation/simulation_session.h"
#include "temp_dir.h"

namespace tessaline::bench {
namespace {

// The sizes of a run: the unit whose last screen loads and plays, and the course to check.
struct RunSizes {
    int UnitScreens = 0;
    std::uintmax_t CourseBytes = 0;
};

constexpr RunSizes kFullSizes{500, 10'000'000};
constexpr RunSizes kSmallSizes{20, 200'000};
// Checked units stay within what the course map lays out, so the course is clean.
constexpr CourseShape kCheckedUnit{1, 49, 8};
constexpr int kMostUnits = 40;
// The tasks the simulation screen plays.
constexpr int kSimulationTaskCount = 4;

// A course of one unit of that many screens, one of them a simulation screen, written into the
// directory.
SessionStart WrittenCourse(const std::filesystem::path& directory, int screens) {
    WriteCourse(directory, {1, screens, kCheckedUnit.LinesPerBlock, true});
    SessionStart start;
    start.Course = directory;
    start.Records = directory;
    start.DisplayColours = kTrueColourDisplay;
    return start;
}

// A view that draws nothing and does each task the right way, as the unit's script lists it,
// counting the tasks that the right action ended.
class TaskDoingView : public NullLessonView {
  public:
    void WaitForTask(SimulationSession& session) override {
        const TaskCatalogue* entry =
            session.Script() == nullptr
                ? nullptr
                : FindCatalogueTask(session.Script()->Catalogue(), session.TaskInProgress());
        if (entry == nullptr) {
            return;
        }
        for (const SimEvent& event : entry->Right.Events) {
            session.Act(event);
        }
        if (session.TaskInProgress() == 0) {
            ++done_;
        }
    }

    // The tasks done since the last TakeDone, which counts them again from 0.
    int Done() const { return done_; }
    int TakeDone() { return std::exchange(done_, 0); }

  private:
    int done_ = 0;
};

// The unit of screens that loads and plays: one unit, its last screen the one measured, and
// its simulation screen. The session is built once; playing a screen costs what playback does.
class LoadFixture {
  public:
    explicit LoadFixture(int screens)
        : screens_(screens),
          session_(WrittenCourse(directory_.Path(), screens), dialogs_, clock_,
                   [this](const CourseDirectory&, const CourseSetup&) {
                       return SessionViews{view_.Views(), map_view_, measure_};
                   }) {
        control_file_ = ControlFilePath(Course(), Engine(), 1);
        text_file_ = Course().PathOf(TextFileName(PathText(control_file_.filename())));
        task_file_ = Course().PathOf(TaskFileName(kFixtureStub, 1));
    }

    std::int16_t LastScreen() const { return static_cast<std::int16_t>(screens_); }
    const CourseDirectory& Course() const { return session_.Course(); }
    const LessonEngine& Engine() const { return session_.Engine(); }
    Palette& ScreenPalette() { return palette_; }
    CourseSession& Session() { return session_; }
    const std::filesystem::path& ControlFile() const { return control_file_; }
    const std::filesystem::path& TextFile() const { return text_file_; }
    const std::filesystem::path& TaskFile() const { return task_file_; }
    TaskDoingView& View() { return view_; }
    // What the readers have reported since the last call; nothing while the course is sound.
    std::vector<check::CollectedMessage> Messages() { return dialogs_.Take(); }

  private:
    int screens_;
    testing::TempDir directory_;
    check::CollectingDialogs dialogs_;
    SystemClock clock_;
    TaskDoingView view_;
    NullCourseMapView map_view_;
    // The fixture's screens call no question, so nothing is measured.
    check::QuestionFontMeasure measure_{directory_.Path()};
    CourseSession session_;
    Palette palette_;
    std::filesystem::path control_file_;
    std::filesystem::path text_file_;
    std::filesystem::path task_file_;
};

// A clean course of units like kCheckedUnit, as many as make the bytes asked for.
class CheckFixture {
  public:
    explicit CheckFixture(std::uintmax_t bytes) {
        std::uintmax_t unit_bytes = 0;
        {
            testing::TempDir one_unit;
            WriteCourse(one_unit.Path(), kCheckedUnit);
            unit_bytes = DirectoryBytes(one_unit.Path());
        }
        CourseShape shape = kCheckedUnit;
        shape.Units = static_cast<int>(
            std::clamp<std::uintmax_t>((bytes + unit_bytes - 1) / unit_bytes, 1, kMostUnits));
        WriteCourse(directory_.Path(), shape);
        for (const auto& entry : std::filesystem::directory_iterator(directory_.Path())) {
            files_.push_back(entry.path());
        }
    }

    const std::filesystem::path& Directory() const { return directory_.Path(); }
    const std::vector<std::filesystem::path>& Files() const { return files_; }

  private:
    testing::TempDir directory_;
    std::vector<std::filesystem::path> files_;
};

// The floor under every reader: each file's bytes in one read into a buffer of its size.
std::string ReadInOneGo(const std::filesystem::path& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Reads every file with the project's raw reader (ReadFileBytes), or all in one go.
void ReadFiles(benchmark::State& state, const std::vector<std::filesystem::path>& files,
               bool in_one_go) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::filesystem::path& file : files) {
            const std::string read = in_one_go ? ReadInOneGo(file) : ReadFileBytes(file).Text;
            bytes += static_cast<std::int64_t>(read.size());
            benchmark::DoNotOptimize(read);
        }
    }
    state.SetBytesProcessed(bytes);
}

bool LoadUnitScreen(LoadFixture& fixture, std::int16_t screen, ScreenKind kind) {
    ScreenModel model;
    const LoadReport report =
        LoadScreen(fixture.Course(), fixture.Engine(), fixture.ScreenPalette(),
                   fixture.ControlFile(), screen, model);
    benchmark::DoNotOptimize(model);
    return report.Ok() && report.Warnings.empty() && model.Data.Kind == kind;
}

bool LoadLastScreen(LoadFixture& fixture) {
    return LoadUnitScreen(fixture, fixture.LastScreen(), ScreenKind::Conceptual);
}

bool LoadSimulationScreen(LoadFixture& fixture) {
    return LoadUnitScreen(fixture, kSimulationScreen, ScreenKind::Simulation);
}

// Plays the unit's last screen from its start to its end, where the summary page shows.
bool PlayLastScreen(LoadFixture& fixture) {
    CourseSession& session = fixture.Session();
    Playback& playback = session.Play();
    const int screens = fixture.LastScreen();
    if (!playback.StartUnit(1, 1, screens, screens + 2, session.Map().TopicFirstScreens().Row(1))) {
        return false;
    }
    while (playback.Page() == ShownPage::Screen) {
        playback.PlayNextMainEvent();
    }
    return playback.Page() == ShownPage::Summary;
}

// Plays the simulation screen from its start until its tasks are done, each the right way;
// the next screen is not started.
bool PlaySimulationScreen(LoadFixture& fixture) {
    CourseSession& session = fixture.Session();
    Playback& playback = session.Play();
    const int screens = fixture.LastScreen();
    TaskDoingView& view = fixture.View();
    view.TakeDone();
    if (!playback.StartUnit(1, 1, kSimulationScreen, screens + 2,
                            session.Map().TopicFirstScreens().Row(1))) {
        return false;
    }
    while (playback.OnSimulationScreen() && view.Done() < kSimulationTaskCount) {
        playback.PlayNextMainEvent();
    }
    return view.TakeDone() == kSimulationTaskCount;
}

// The mean real time of an iteration of each benchmark, kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so that a log stays plain text.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the mean of them follows the repetitions and replaces them.
        for (const Run& run : runs) {
            const bool counts = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (counts && !run.error_occurred) {
                seconds_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    // "Name against Base: 1.23 ms / 0.45 ms = 2.73x (goal 2x): missed", the goal when there
    // is one; nothing when either was not run.
    void PrintRatio(const std::string& name, const std::string& base, double goal = 0) const {
        const auto measured = seconds_.find(name);
        const auto baseline = seconds_.find(base);
        if (measured == seconds_.end() || baseline == seconds_.end()) {
            return;
        }
        const double ratio = measured->second / baseline->second;
        std::array<char, 160> line{};
        std::snprintf(line.data(), line.size(), "%-48s %10.3f ms / %8.3f ms = %7.2fx",
                      (name + " against " + base).c_str(), measured->second * 1e3,
                      baseline->second * 1e3, ratio);
        std::cout << line.data();
        if (goal > 0) {
            std::cout << " (goal " << goal << "x): " << (ratio <= goal ? "met" : "missed");
        }
        std::cout << "\n";
    }

  private:
    std::map<std::string, double> seconds_;
};

// The fixtures must be sound before anything is timed: a load that fails or a course with
// problems would measure the error paths.
bool FixturesAreSound(LoadFixture& load, const CheckFixture& check) {
    bool sound = true;
    const auto expect = [&sound](bool done, const char* what) {
        if (!done) {
            std::cerr << "course_bench: " << what << "\n";
            sound = false;
        }
    };
    expect(LoadLastScreen(load), "the unit's last screen does not load");
    expect(PlayLastScreen(load), "the unit's last screen does not play to the summary");
    expect(LoadSimulationScreen(load), "the simulation screen does not load");
    expect(PlaySimulationScreen(load), "the simulation screen's tasks are not all done");
    for (const check::CollectedMessage& message : load.Messages()) {
        std::cerr << "course_bench: the generated unit reports: " << message.Text << "\n";
        sound = false;
    }
    // Warnings leave a course clean, and the generated prose runs on past its boxes' feet.
    for (const check::Problem& problem : check::CheckCourse(check.Directory())) {
        if (problem.Warning) {
            continue;
        }
        std::cerr << "course_bench: the generated course has a problem: "
                  << check::ProblemLine(problem) << "\n";
        sound = false;
    }
    return sound;
}

int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize leaves the arguments it does not know; --small is ours, any other an error.
    bool small = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0) {
            small = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    if (benchmark::ReportUnrecognizedArguments(kept, argv)) {
        return 2;
    }
    const RunSizes sizes = small ? kSmallSizes : kFullSizes;
    LoadFixture load(sizes.UnitScreens);
    const CheckFixture check(sizes.CourseBytes);
    if (!FixturesAreSound(load, check)) {
        return 1;
    }
    const std::vector<std::filesystem::path> unit_files = {load.ControlFile(), load.TextFile()};
    const std::vector<std::filesystem::path> simulation_files = {load.ControlFile(),
                                                                 load.TextFile(), load.TaskFile()};
    std::cout << "Unit of" << NumberText(sizes.UnitScreens) << " screens: "
              << std::filesystem::file_size(load.ControlFile()) +
                     std::filesystem::file_size(load.TextFile())
              << " bytes of control and text files; course: " << check.Files().size() << " files, "
              << DirectoryBytes(check.Directory()) << " bytes\n";

    // The screens' loads and plays, each with what a run that fails did not do.
    struct ScreenRun {
        const char* Name;
        bool (*Run)(LoadFixture&);
        const char* Failure;
    };
    constexpr std::array<ScreenRun, 4> kScreenRuns = {{
        {"LoadScreen", &LoadLastScreen, "the screen did not load"},
        {"PlayScreen", &PlayLastScreen, "the screen did not play to its end"},
        {"LoadSimulationScreen", &LoadSimulationScreen, "the simulation screen did not load"},
        {"PlaySimulationScreen", &PlaySimulationScreen,
         "the simulation screen's tasks were not all done"},
    }};
    for (const ScreenRun& run : kScreenRuns) {
        benchmark::RegisterBenchmark(run.Name, [&load, run](benchmark::State& state) {
            for (auto _ : state) {
                if (!run.Run(load)) {
                    state.SkipWithError(run.Failure);
                }
            }
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("ReadSimulationRaw", [&simulation_files](benchmark::State& state) {
        ReadFiles(state, simulation_files, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadUnitRaw", [&unit_files](benchmark::State& state) {
        ReadFiles(state, unit_files, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadUnitInOneGo", [&unit_files](benchmark::State& state) {
        ReadFiles(state, unit_files, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CheckCourse", [&check](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(check::CheckCourse(check.Directory()));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadCourseRaw", [&check](benchmark::State& state) {
        ReadFiles(state, check.Files(), false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadCourseInOneGo", [&check](benchmark::State& state) {
        ReadFiles(state, check.Files(), true);
    })->Unit(benchmark::kMillisecond);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << "\nThe unit's last screen, its simulation screen and the course against their "
                 "files read raw:\n";
    reporter.PrintRatio("LoadScreen", "ReadUnitRaw", 2);
    reporter.PrintRatio("PlayScreen", "ReadUnitRaw", 2);
    reporter.PrintRatio("LoadSimulationScreen", "ReadSimulationRaw", 2);
    reporter.PrintRatio("PlaySimulationScreen", "ReadSimulationRaw", 2);
    reporter.PrintRatio("CheckCourse", "ReadCourseRaw", 3);
    std::cout << "The raw reader against reading each file in one go:\n";
    reporter.PrintRatio("ReadUnitRaw", "ReadUnitInOneGo");
    reporter.PrintRatio("ReadCourseRaw", "ReadCourseInOneGo");
    return 0;
}

}  // namespace
}  // namespace tessaline::bench

int main(int argc, char** argv) {
    return tessaline::bench::Run(argc, argv);
}
