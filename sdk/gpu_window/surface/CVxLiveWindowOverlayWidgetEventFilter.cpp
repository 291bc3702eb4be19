/*
 * Asks the target window for a redraw when the overlay is shown or hidden and lets those events
 * through, but swallows the overlay's update requests, so that it does not repaint itself.
 */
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
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && m_target)
        m_target->requestUpdate();
    const bool update = type == QEvent::UpdateRequest || type == QEvent::UpdateLater;
    if (!update || !m_target)
        return QObject::eventFilter(watched, event);
    m_target->requestUpdate();
    return true;
}
