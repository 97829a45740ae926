#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "shell/encoding.h"
#include "ui/platform/accessible.h"
#include "ui/platform/display.h"
#include "ui/platform/heap.h"
#include "ui/platform/qt_dialogs.h"
#include "ui/player.h"

int main(int argc, char** argv) {
    using namespace tessaline;
    const ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok) {
        return UsageProblem(std::cerr, "tessaline", parsed.Error);
    }
    const CommandLine& options = parsed.Options;
    if (options.Help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.Version) {
        std::cout << VersionText();
        return 0;
    }
    const Directories directories =
        FindDirectories(options, ProcessEnvironment(TESSALINE_BUILD_COURSE));
    // Without records the guest can still enter: the logon says why nobody else can.
    if (!directories.CourseProblem.empty()) {
        std::cerr << "tessaline: " << VisibleControls(directories.CourseProblem) << "\n";
        return kUsageStatus;
    }

    SetWindowScale(options.Scale);
    ReturnLargeBlocksToTheSystem();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessaline"));
    // The desktop entry's id, by which a desktop shows the windows with the installed icon.
    QApplication::setDesktopFileName(QStringLiteral("org.tessaline.Player"));
    // The program ends through its own exit paths (Exit, a window's close), never because a
    // window closed while the next one is about to show.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first window: a screen reader hears the program's own controls by their roles.
    InstallAccessibleControls();
    QtDialogs dialogs;
    Player player(directories.Course, directories.Records, options.Colours, dialogs,
                  directories.RecordsProblem, options.Seed);
    dialogs.SetWindowInFront([&player] { return player.WindowInFront(); });
    if (!options.Unit) {
        player.Start();
        return QApplication::exec();
    }
    player.StartEngine();
    const LessonStartResult start = player.LocateStart(*options.Unit, options.Screen.value_or(1));
    if (!start.Start) {
        std::cerr << "tessaline: " << VisibleControls(start.Problem) << "\n";
        return kUsageStatus;
    }
    player.StartLesson(*start.Start);
    return QApplication::exec();
}
