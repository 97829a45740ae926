#include <gtest/gtest.h>

#include <QApplication>

#include "ui/platform/accessible.h"

// The windows need an application object; without a display they draw off screen. Their
// controls are heard as the player's are.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    tessaline::InstallAccessibleControls();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
