/*
 * Supplies the process-wide clock: Instance() hands out the installed IClock or, while the pointer
 * is null, a system clock built on first use.
 */
#include "core/uClock.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace zunfo {
namespace {

class SystemClock final : public IClock {
public:
    SystemClock() { m_timer.start(); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    void Sleep(int milliseconds) override {
        if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
    qint64 Ticks() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

std::atomic<IClock*> g_clock{nullptr};

}  // namespace

IClock& Clock::Instance() {
    IClock* c = g_clock.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

// Pairs with the acquire load in Instance(): a thread that sees the new pointer also sees what was
// written to the clock before Set.
void Clock::Set(IClock* clock) { g_clock.store(clock, std::memory_order_release); }

}  // namespace zunfo
