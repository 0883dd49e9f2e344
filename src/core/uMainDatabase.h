#pragma once
// The process's main database connection: the one the connection module opens for the
// user-interface thread. Engines reach it here; tests point it at their own database.
#include <QSqlDatabase>
#include <QString>

namespace zunfo {

inline constexpr const char* kMainDatabaseName = "zunfo_main";

// The connection registered under MainDatabaseName(); it is not opened here.
QSqlDatabase MainDatabase();
QString MainDatabaseName();
// Empty restores the default name.
void SetMainDatabaseName(const QString& name);
// The connection MainDatabase() answers on the calling thread only, for a thread that runs the
// engines on a connection of its own (a second station in the tests); empty goes back to the
// process's name.
void SetMainDatabaseNameDaThread(const QString& name);

// Points MainDatabase() of the calling thread at the named connection while it lives, so the
// shared routines run on a worker's own connection; the thread's previous choice comes back.
class TMainDatabaseDaThread {
public:
    explicit TMainDatabaseDaThread(const QString& name);
    ~TMainDatabaseDaThread();
    TMainDatabaseDaThread(const TMainDatabaseDaThread&) = delete;
    TMainDatabaseDaThread& operator=(const TMainDatabaseDaThread&) = delete;

private:
    QString m_anterior;
};

}  // namespace zunfo
