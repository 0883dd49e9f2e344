/*
 * Keeps a wall time and a tick count behind one mutex, and registers itself as the clock in its
 * constructor. Sleep() with a positive wait and Advance() move both values together, while
 * SetNow() changes the wall time alone.
 */
#pragma once
// A clock that only moves when asked: Sleep() advances it at once and records the wait.
#include "core/uClock.h"

#include <QList>
#include <QMutex>

namespace zunfo::test {

class FakeClock : public IClock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0)))
        : m_now(std::move(start)) { Clock::Set(this); }
    ~FakeClock() override { Clock::Set(nullptr); }

    QDateTime Now() const override { QMutexLocker l(&m_mutex); return m_now; }
    void Sleep(int ms) override {
        QMutexLocker l(&m_mutex);
        m_sleeps.append(ms);
        // Calling Advance() here would lock the non-recursive mutex twice and hang. Zero or
        // negative waits are recorded but move nothing.
        if (ms > 0) { m_now = m_now.addMSecs(ms); m_ticks += ms; }
    }
    qint64 Ticks() const override { QMutexLocker l(&m_mutex); return m_ticks; }

    void Advance(qint64 ms) { QMutexLocker l(&m_mutex); m_now = m_now.addMSecs(ms); m_ticks += ms; }
    void SetNow(const QDateTime& t) { QMutexLocker l(&m_mutex); m_now = t; }
    QList<int> Sleeps() const { QMutexLocker l(&m_mutex); return m_sleeps; }

private:
    mutable QMutex m_mutex;
    QDateTime m_now;
    qint64 m_ticks = 0;
    QList<int> m_sleeps;
};

}  // namespace zunfo::test
