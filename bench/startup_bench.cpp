// The player's start-up and memory beside a front-screen anchor: the least a Qt Widgets front
// screen does, a 640 x 480 window showing the course's front picture with an "&OK" push
// button. Each run starts a fresh process of this program in one of its roles, on the
// offscreen platform unless another is named:
//   startup_bench [--runs N] [COURSE]    the measurement: anchor and player in turn, N runs
//                                        each (61 by default), the medians and their ratios
//   startup_bench --anchor COURSE        the anchor with the course's copyrite.dib, until its
//                                        window is shown
//   startup_bench --player COURSE RECORDS  the player, until its front screen is shown
//   startup_bench --unit N COURSE        the player's preview playing unit N three times
// A start-up role prints "shown PEAK_KB CPU_MS" when its window is first painted and "ready
// PEAK_KB CPU_MS" when its OK button is, the unit's "played PEAK1_KB PEAK2_KB PEAK3_KB"; then
// it ends.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "printing_dialogs.h"
#include "temp_dir.h"
#include "ui/platform/accessible.h"
#include "ui/platform/heap.h"
#include "ui/platform/text_conversion.h"
#include "ui/player.h"

extern char** environ;

namespace tessaline::bench {
namespace {

constexpr int kDefaultRuns = 61;
constexpr int kUnitRuns = 3;
// A screen of a unit is continued at most this often before the run counts as stuck.
constexpr int kMostContinues = 400;
// The question window's Cancel among its buttons.
constexpr int kCancelButton = 1;

// The process's peak resident memory so far, in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The processor time the process has taken so far, user and system, in milliseconds.
long ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) {
        return time.tv_sec * 1000L + time.tv_usec / 1000L;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

// Says the line on standard output and ends the process at once: what a window's teardown
// costs is no part of the measurement.
[[noreturn]] void SayAndEnd(const std::string& line) {
    std::cout << line << std::endl;
    std::_Exit(0);
}

// The peak memory and processor time so far, after the word.
std::string Figures(const char* word) {
    return std::string(word) + " " + std::to_string(PeakKilobytes()) + " " +
           std::to_string(ProcessorMilliseconds());
}

// Says "shown" when the window is first painted, on the screen, and "ready" when its OK button
// is, then ends the process.
class ShownWatch : public QObject {
  public:
    explicit ShownWatch(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        window.findChild<QPushButton*>()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        if (watched != &window_) {
            SayAndEnd(Figures("ready"));
        }
        if (!shown_) {
            shown_ = true;
            std::cout << Figures("shown") << std::endl;
        }
        return false;
    }

  private:
    QWidget& window_;
    bool shown_ = false;
};

// The anchor's window: the picture, the button in front of it.
class AnchorWindow : public QWidget {
  public:
    explicit AnchorWindow(QImage picture) : picture_(std::move(picture)) {
        setFixedSize(640, 480);
        auto* ok = new QPushButton(QStringLiteral("&OK"), this);
        ok->setGeometry(270, 340, 81, 33);
        ok->setDefault(true);
        ok->setFocus();
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

  private:
    QImage picture_;
};

int RunAnchor(int argc, char** argv, const std::filesystem::path& course) {
    QApplication application(argc, argv);
    AnchorWindow window(QImage(PathToQString(course / "copyrite.dib"), "BMP"));
    const ShownWatch watch(window);
    window.show();
    return QApplication::exec();
}

int RunPlayer(int argc, char** argv, const std::filesystem::path& course,
              const std::filesystem::path& records) {
    ReturnLargeBlocksToTheSystem();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibleControls();
    testing::PrintingDialogs dialogs;
    Player player(course, records, 0, dialogs);
    const ShownWatch watch(player.Front());
    player.Start();
    return QApplication::exec();
}

// Closes the modal window in front: a question by its Cancel, then its feedback by its OK;
// any other window as its Cancel would. A task in progress with no window in front is
// skipped by its button.
void ActAsLearner(CourseSession& session) {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr) {
        if (session.Simulation().TaskInProgress() != 0) {
            session.Click(LessonButton::SkipTask);
        }
        return;
    }
    if (modal->objectName() != QStringLiteral("frmQuestion")) {
        modal->reject();
        return;
    }
    auto* feedback_ok = modal->findChild<QAbstractButton*>(QStringLiteral("OkButton2"));
    if (feedback_ok != nullptr && feedback_ok->isVisible()) {
        feedback_ok->click();
        return;
    }
    for (auto* button : modal->findChildren<QAbstractButton*>(QStringLiteral("QuestionButton"))) {
        if (button->property("index").toInt() == kCancelButton && button->isEnabled()) {
            button->click();
        }
    }
}

// The unit from its aims to its summary, whose Continue brings the course map back.
bool PlayUnit(Player& player, int unit) {
    const LessonStartResult start = player.LocateStart(unit, 0);
    if (!start.Start || !player.StartLesson(*start.Start)) {
        std::cerr << "startup_bench: unit " << unit << " does not start: " << start.Problem << "\n";
        return false;
    }
    const Playback& playback = player.Session().Play();
    for (int step = 0; step < kMostContinues && playback.Page() != ShownPage::Summary; ++step) {
        player.Session().Commands().Run(LessonCommand::Continue);
    }
    if (playback.Page() != ShownPage::Summary) {
        std::cerr << "startup_bench: unit " << unit << " did not reach its summary\n";
        return false;
    }
    player.Session().Commands().Run(LessonCommand::Continue);
    return player.CourseMap().isVisible();
}

int RunUnit(int argc, char** argv, int unit, const std::filesystem::path& course) {
    ReturnLargeBlocksToTheSystem();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::PrintingDialogs dialogs;
    Player player(course, course, 0, dialogs);
    player.StartEngine();
    QTimer learner;
    QObject::connect(&learner, &QTimer::timeout, [&player] { ActAsLearner(player.Session()); });
    learner.start(5);
    std::string line = "played";
    for (int run = 0; run < kUnitRuns; ++run) {
        if (!PlayUnit(player, unit)) {
            return 1;
        }
        line += " " + std::to_string(PeakKilobytes());
    }
    SayAndEnd(line);
}

// A line a role said, and the seconds from its start to the line.
struct SaidLine {
    std::string Text;
    double Seconds = 0;
};

// The lines of one role run in a fresh process; nothing when it failed.
std::optional<std::vector<SaidLine>> RunRole(const std::vector<std::string>& arguments) {
    std::array<int, 2> pipe_ends{};
    if (pipe(pipe_ends.data()) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return std::nullopt;
    }
    std::vector<SaidLine> lines;
    std::string pending;
    std::array<char, 256> buffer{};
    ssize_t got = 0;
    while ((got = read(pipe_ends[0], buffer.data(), buffer.size())) > 0) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        pending.append(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n')) {
            lines.push_back({pending.substr(0, end), seconds});
            pending.erase(0, end + 1);
        }
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lines.empty()) {
        return std::nullopt;
    }
    return lines;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The numbers after the line's first word.
std::vector<double> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<double> numbers;
    double number = 0;
    while (in >> number) {
        numbers.push_back(number);
    }
    return numbers;
}

// "Name: 1.2 ms / 0.4 ms = 2.73x (goal 2.00x): met", the medians of the runs and the median of
// the ratios of the runs made one after the other, the goal when there is one.
void PrintRatio(const std::string& name, const std::vector<double>& measured,
                const std::vector<double>& base, const char* unit, double goal = 0) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < measured.size() && i < base.size(); ++i) {
        ratios.push_back(measured[i] / base[i]);
    }
    const double ratio = Median(ratios);
    std::array<char, 160> line{};
    std::snprintf(line.data(), line.size(), "%-36s %9.1f %s / %9.1f %s = %5.2fx", name.c_str(),
                  Median(measured), unit, Median(base), unit, ratio);
    std::cout << line.data();
    if (goal > 0) {
        std::snprintf(line.data(), line.size(), " (goal %.2fx): %s", goal,
                      ratio <= goal ? "met" : "missed");
        std::cout << line.data();
    }
    std::cout << "\n";
}

// What the runs of one role to its front screen measured, one entry a run: the times to the
// window shown and to its OK button, the peak memory and processor time when it showed.
struct StartUpSamples {
    std::vector<double> Milliseconds;
    std::vector<double> ReadyMilliseconds;
    std::vector<double> PeakKilobytes;
    std::vector<double> ProcessorMilliseconds;

    bool Add(const std::optional<std::vector<SaidLine>>& run) {
        if (!run || run->size() != 2 || Numbers((*run)[0].Text).size() != 2) {
            return false;
        }
        const SaidLine& shown = (*run)[0];
        Milliseconds.push_back(shown.Seconds * 1e3);
        ReadyMilliseconds.push_back((*run)[1].Seconds * 1e3);
        PeakKilobytes.push_back(Numbers(shown.Text)[0]);
        ProcessorMilliseconds.push_back(Numbers(shown.Text)[1]);
        return true;
    }
};

int Measure(const std::string& self, int runs, const std::filesystem::path& course) {
    StartUpSamples anchor;
    StartUpSamples player;
    testing::TempDir records;
    // In turn, so that a load on the machine weighs on both alike, and each first in every
    // other pair, so that neither always starts where the other has just warmed the caches.
    const auto run_anchor = [&] {
        return anchor.Add(RunRole({self, "--anchor", course.string()}));
    };
    const auto run_player = [&] {
        return player.Add(RunRole({self, "--player", course.string(), records.Path().string()}));
    };
    for (int run = 0; run < runs; ++run) {
        const bool ran = run % 2 == 0 ? run_anchor() && run_player() : run_player() && run_anchor();
        if (!ran) {
            std::cerr << "startup_bench: a start-up run failed\n";
            return 1;
        }
    }
    // A copy of the course, so that the unit's runs write nothing beside the course.
    testing::TempDir copy;
    std::filesystem::copy(course, copy.Path(), std::filesystem::copy_options::recursive);
    const auto unit = RunRole({self, "--unit", "1", copy.Path().string()});
    if (!unit || unit->size() != 1 || Numbers((*unit)[0].Text).size() != kUnitRuns) {
        std::cerr << "startup_bench: unit 1 did not play three times\n";
        return 1;
    }
    const std::vector<double> peaks = Numbers((*unit)[0].Text);
    std::cout << "The median of " << runs << " fresh processes each, from the process's start "
              << "to its front screen shown:\n";
    PrintRatio("start-up against the anchor", player.Milliseconds, anchor.Milliseconds, "ms", 1.10);
    PrintRatio("to the OK button against the anchor", player.ReadyMilliseconds,
               anchor.ReadyMilliseconds, "ms");
    PrintRatio("processor time against the anchor", player.ProcessorMilliseconds,
               anchor.ProcessorMilliseconds, "ms");
    PrintRatio("peak memory against the anchor", player.PeakKilobytes, anchor.PeakKilobytes, "KB",
               1.30);
    std::cout << "Unit 1 played three times in one run, the peak after each run:";
    for (const double peak : peaks) {
        std::cout << " " << peak << " KB";
    }
    std::cout << "\n";
    PrintRatio("third run's peak against the first", {peaks[2]}, {peaks[0]}, "KB", 1.05);
    return 0;
}

int Run(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--anchor") {
        return RunAnchor(argc, argv, arguments[1]);
    }
    if (arguments.size() == 3 && arguments[0] == "--player") {
        return RunPlayer(argc, argv, arguments[1], arguments[2]);
    }
    if (arguments.size() == 3 && arguments[0] == "--unit") {
        return RunUnit(argc, argv, std::atoi(arguments[1].c_str()), arguments[2]);
    }
    int runs = kDefaultRuns;
    std::filesystem::path course = TESSALINE_SAMPLE_COURSE;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--runs" && i + 1 < arguments.size()) {
            runs = std::max(1, std::atoi(arguments[++i].c_str()));
        } else if (arguments[i].starts_with("-")) {
            std::cerr << "usage: startup_bench [--runs N] [COURSE]\n";
            return 2;
        } else {
            course = arguments[i];
        }
    }
    return Measure(std::filesystem::canonical("/proc/self/exe").string(), runs, course);
}

}  // namespace
}  // namespace tessaline::bench

int main(int argc, char** argv) {
    return tessaline::bench::Run(argc, argv);
}
