#include "TNPointerArrival.h"

#include <QCoreApplication>
#include <QMouseEvent>

CPointerArrival::CPointerArrival(QPoint at)
    : m_at(at)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool CPointerArrival::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWindowType()
        && static_cast<QMouseEvent*>(event)->globalPos() == m_at)
        m_arrived = true;
    return false;
}
