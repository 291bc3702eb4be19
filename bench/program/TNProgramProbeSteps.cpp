/*
 * Supplies the waits and clicks that probe steps are chained from. when() and whenSettled() return
 * at once, each leaving a timer on qApp whose lambda owns the callback and its clocks, so they
 * need a QApplication and a running event loop. Each timer is stopped before its callback runs, so
 * the callback is called once even if it opens an event loop of its own.
 */
#include "TNProgramProbeSteps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int kTickMs = 5;
// The window has settled once the GUI thread has been on time for this long...
constexpr int kSettledMs = 300;
// ... and late by no more than this meanwhile; it is given at most kSettleLimitMs.
constexpr int kSettledLatenessMs = 10;
constexpr int kSettleLimitMs = 5000;

} // namespace

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Meant for top-level widgets: an ordinary child has no windowHandle() and yields false.
bool exposed(QWidget* widget)
{
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

void when(std::function<bool()> condition, std::function<void()> done, const char* awaited, int limitMs)
{
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout,
        [poll, waited, awaited, limitMs, condition = std::move(condition), done = std::move(done)] {
            if (!condition()) {
                if (waited->elapsed() < limitMs)
                    return;
                std::fprintf(stderr, "probe: gave up after %d s waiting for %s\n", limitMs / 1000, awaited);
                std::fflush(stdout);
                // _Exit runs no destructors or exit handlers and need not flush stdio, hence the
                // flush of stdout before it.
                std::_Exit(3);
            }
            poll->stop();
            poll->deleteLater();
            done();
        });
    poll->start(0);
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        widget->mapTo(widget->window(), widget->rect().center()));
}

void whenSettled(std::function<void()> done)
{
    auto* tick = new QTimer(qApp);
    auto sinceStart = std::make_shared<QElapsedTimer>();
    auto sinceLate = std::make_shared<QElapsedTimer>();
    auto last = std::make_shared<qint64>(0);
    sinceStart->start();
    sinceLate->start();
    tick->setTimerType(Qt::PreciseTimer);
    QObject::connect(tick, &QTimer::timeout, [=] {
        const qint64 now = sinceStart->elapsed();
        // A gap above 5 + 10 = 15 ms counts as late: ticks at 100 and 116 ms restart the quiet
        // period, ticks at 100 and 115 do not.
        if (now - *last > kTickMs + kSettledLatenessMs)
            sinceLate->restart();
        *last = now;
        // Ends after 300 ms without a late tick, or at 5000 ms however busy the thread is.
        if (sinceLate->elapsed() < kSettledMs && now < kSettleLimitMs)
            return;
        tick->stop();
        tick->deleteLater();
        done();
    });
    tick->start(kTickMs);
}
