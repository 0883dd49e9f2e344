#pragma once
// One injectable clock for every wait given in milliseconds (splash steps, polling,
// pacing, printer cuts), so tests run fast and still see the order of things.
#include <QDateTime>

namespace zunfo {

class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime Now() const = 0;
    virtual void Sleep(int milliseconds) = 0;
    // Monotonic milliseconds, for deadlines.
    virtual qint64 Ticks() const = 0;
};

class Clock {
public:
    static IClock& Instance();
    // Installs another clock (tests); nullptr restores the system clock. Not owned.
    static void Set(IClock* clock);
    static QDateTime Now() { return Instance().Now(); }
    static void Sleep(int milliseconds) { Instance().Sleep(milliseconds); }
    static qint64 Ticks() { return Instance().Ticks(); }
};

}  // namespace zunfo
