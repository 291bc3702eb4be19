#include "TNDisplayPointer.h"

#include <QProcess>
#include <QStringList>
#include <QTest>

bool dragOnDisplay(QPoint from, QPoint to)
{
    QStringList steps { "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1" };
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        steps << "sleep" << "0.1" << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    steps << "sleep" << "0.3" << "mouseup" << "1";
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    if (!xdotool.waitForStarted())
        return false;
    // The drag runs its own event loop inside this wait while the pointer takes its steps.
    const bool ended = QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 15000);
    QTest::qWait(100);
    return ended && xdotool.exitCode() == 0;
}
