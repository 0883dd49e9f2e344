// Test main: a Qt application object (offscreen widgets for screen tests), a private
// program folder, and the per-executable database dropped at exit.
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if ZUNFO_TEST_GUI
#include <QApplication>
#endif

int main(int argc, char** argv) {
#if ZUNFO_TEST_GUI
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    // Nothing of a test may land in the real program folder.
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("ZUNFO_HOME")) qputenv("ZUNFO_HOME", home.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    zunfo::test::TestDatabase::DropAll();
    return rc;
}
