/*
 * Runs a real drag by starting a detached xdotool script first and then entering the blocking drag
 * loop, in which the script's pointer events arrive.
 */
#include "TNRegistrationDrag.h"

#include "CTNDragRegistry.h"

#include <QDrag>
#include <QMimeData>
#include <QProcess>
#include <QStringList>
#include <QTimer>

Qt::DropAction dragRegistrationWithPointer(
    QObject* source, const CTNDragRegistration& registration, const QPoint& from, const QPoint& to)
{
    QStringList steps { "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1" };
    for (int step = 1; step <= 5; ++step) {
        // From x 10 to x 60 the steps give 20, 30, 40, 50 and 60, so the last one lands on the
        // target.
        const QPoint at = from + (to - from) * step / 5;
        steps << "sleep"
              << "0.1"
              << "mousemove" << QString::number(at.x()) << QString::number(at.y());
    }
    steps << "sleep"
          << "0.2"
          << "mouseup"
          << "1";
    // Queued before exec(), which blocks until the drag ends.
    QTimer::singleShot(200, [steps] { QProcess::startDetached(QStringLiteral("xdotool"), steps); });
    QTimer::singleShot(15000, [] { QDrag::cancel(); });
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CTNDragRegistry::kMimeFormat), registration.payload());
    // The drag deletes itself once it ended.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    return drag->exec(Qt::MoveAction);
}
