#include "CVxLiveWindowOverlayWidgetEventFilter.h"

#include <QEvent>
#include <QWindow>

CVxLiveWindowOverlayWidgetEventFilter::CVxLiveWindowOverlayWidgetEventFilter(QObject* overlay, QWindow* target)
    : QObject(overlay)
    , m_target(target)
{
}

bool CVxLiveWindowOverlayWidgetEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    const bool update = event->type() == QEvent::UpdateRequest || event->type() == QEvent::UpdateLater;
    if (!update || !m_target)
        return QObject::eventFilter(watched, event);
    m_target->requestUpdate();
    return true;
}
