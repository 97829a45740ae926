#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "ui/platform/display.h"
#include "ui/platform/qt_dialogs.h"
#include "ui/player.h"

int main(int argc, char** argv) {
    using namespace tessaline;
    const ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Ok) {
        std::cerr << "tessaline: " << parsed.Error << "\n" << UsageText();
        return kUsageStatus;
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
    const StartEnvironment environment = ProcessEnvironment(TESSALINE_BUILD_COURSE);
    const std::filesystem::path course = ResolveCourseDirectory(options, environment);
    if (const std::string problem = CourseDirectoryProblem(course); !problem.empty()) {
        std::cerr << "tessaline: " << problem << "\n";
        return kUsageStatus;
    }
    const std::filesystem::path records = ResolveRecordsDirectory(options, environment, course);

    SetWindowScale(options.Scale);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessaline"));
    // The program ends through its own exit paths (Exit, a window's close), never because a
    // window closed while the next one is about to show.
    QApplication::setQuitOnLastWindowClosed(false);
    QtDialogs dialogs;
    Player player(course, records, options, dialogs);
    if (!options.Unit) {
        player.Start();
        return QApplication::exec();
    }
    player.StartEngine();
    const LessonStartResult start = player.LocateStart(*options.Unit, options.Screen.value_or(1));
    if (!start.Start) {
        std::cerr << "tessaline: " << start.Problem << "\n";
        return kUsageStatus;
    }
    player.StartLesson(*start.Start);
    return QApplication::exec();
}
