// Test main: a Qt application object (offscreen widgets for screen tests), a private
// program folder, and the per-executable database dropped at exit.
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

#if ZUNFO_TEST_GUI
#include <QApplication>
#endif

namespace {

// The Firebird client keeps threads of its own until its exit handler stops them; the leak
// check at exit then sometimes ran while they were being torn down and crashed. Its
// connections are closed and the client shut down while the program still runs.
void ParaClienteFirebird() {
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        if (QSqlDatabase::database(nome, false).driverName() != QLatin1String("QIBASE")) continue;
        QSqlDatabase::database(nome, false).close();
        QSqlDatabase::removeDatabase(nome);
    }
    void* cliente = ::dlopen("libfbclient.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cliente) return;
    using TShutdown = int (*)(unsigned int, int);
    if (auto shutdown = reinterpret_cast<TShutdown>(::dlsym(cliente, "fb_shutdown"))) shutdown(5000, -3);  // fb_shutrsn_app_stopped
    ::dlclose(cliente);
}

}  // namespace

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
    ParaClienteFirebird();
    return rc;
}
