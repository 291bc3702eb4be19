#include "TNDisplayPointer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// How long a loaded machine may take to start the drag after the pointer came to rest.
constexpr int kDragStartMs = 10000;

bool pressMoveRelease(QPoint from, QPoint to, bool windowSystemDrag, const std::function<void()>& whileHeld)
{
    QStringList steps { "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1" };
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        steps << "sleep" << "0.1" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    // The drag runs an event loop of its own, one level above this wait's.
    const int waitLevel = QThread::currentThread()->loopLevel();
    QProcess moves;
    QProcess nudge;
    QProcess release;
    bool released = false;
    const auto releaseAfterRest = [&] {
        QTimer::singleShot(300, &moves, [&] {
            if (whileHeld)
                whileHeld();
            release.start(QStringLiteral("xdotool"), { "mouseup", "1" });
            released = true;
        });
    };
    QObject::connect(&nudge, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), releaseAfterRest);
    // A slow program starts its drag after the pointer's last step, and a drag only learns where the
    // pointer is when it moves: once the drag runs, the pointer steps aside and back before the
    // release. Without a drag in time the button is released as it rests.
    QTimer dragStarted;
    QElapsedTimer resting;
    dragStarted.setInterval(50);
    QObject::connect(&dragStarted, &QTimer::timeout, [&] {
        if (QThread::currentThread()->loopLevel() > waitLevel) {
            dragStarted.stop();
            nudge.start(QStringLiteral("xdotool"),
                { "mousemove", QString::number(to.x() + 1), QString::number(to.y()), "sleep", "0.1", "mousemove",
                    QString::number(to.x()), QString::number(to.y()) });
        } else if (resting.hasExpired(kDragStartMs)) {
            dragStarted.stop();
            releaseAfterRest();
        }
    });
    QObject::connect(&moves, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), [&] {
        if (!windowSystemDrag) {
            releaseAfterRest();
            return;
        }
        resting.start();
        dragStarted.start();
    });
    moves.start(QStringLiteral("xdotool"), steps);
    if (!moves.waitForStarted())
        return false;
    // The drag runs its own event loop inside this wait while the pointer takes its steps.
    const bool ended = QTest::qWaitFor(
        [&] { return released && release.state() == QProcess::NotRunning; }, 15000 + kDragStartMs);
    QTest::qWait(100);
    return ended && moves.exitCode() == 0 && release.exitCode() == 0;
}

} // namespace

bool dragOnDisplay(QPoint from, QPoint to, const std::function<void()>& whileHeld)
{
    return pressMoveRelease(from, to, true, whileHeld);
}

bool slideOnDisplay(QPoint from, QPoint to)
{
    return pressMoveRelease(from, to, false, {});
}

bool movePointerOnDisplay(QPoint to)
{
    QProcess move;
    move.start(QStringLiteral("xdotool"), { "mousemove", QString::number(to.x()), QString::number(to.y()) });
    if (!move.waitForStarted())
        return false;
    const bool ended = QTest::qWaitFor([&] { return move.state() == QProcess::NotRunning; }, 10000);
    return ended && move.exitCode() == 0;
}
