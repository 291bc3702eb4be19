#include "TNDisplayPointer.h"

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>

bool dragOnDisplay(QPoint from, QPoint to, const std::function<void()>& whileHeld)
{
    QStringList steps { "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1" };
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        steps << "sleep" << "0.1" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    // The pointer reaches its place and rests there; the release is a second run, so that the
    // held step comes between them.
    QProcess moves;
    QProcess release;
    bool released = false;
    QObject::connect(&moves, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), [&] {
        QTimer::singleShot(300, &moves, [&] {
            if (whileHeld)
                whileHeld();
            release.start(QStringLiteral("xdotool"), { "mouseup", "1" });
            released = true;
        });
    });
    moves.start(QStringLiteral("xdotool"), steps);
    if (!moves.waitForStarted())
        return false;
    // The drag runs its own event loop inside this wait while the pointer takes its steps.
    const bool ended = QTest::qWaitFor([&] { return released && release.state() == QProcess::NotRunning; }, 15000);
    QTest::qWait(100);
    return ended && moves.exitCode() == 0 && release.exitCode() == 0;
}
