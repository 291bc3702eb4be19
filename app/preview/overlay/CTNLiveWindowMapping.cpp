/*
 * Converts points by asking the live window on each call; nothing is cached here, so a resize
 * needs no notice.
 */
#include "CTNLiveWindowMapping.h"

#include "CVxLiveWindowWidget.h"

CTNLiveWindowMapping::CTNLiveWindowMapping(CVxLiveWindowWidget* liveWindow)
    : m_liveWindow(liveWindow)
{
}

QPointF CTNLiveWindowMapping::canvasToView(const QPointF& canvas) const
{
    if (!m_liveWindow)
        return canvas;
    // The live window takes float coordinates, so double precision is lost on the way through.
    const CVxPointF view = m_liveWindow->mapCanonicalToView(
        CVxPointF { static_cast<float>(canvas.x()), static_cast<float>(canvas.y()) });
    return QPointF(view.x, view.y);
}

QPointF CTNLiveWindowMapping::viewToCanvas(const QPointF& view) const
{
    if (!m_liveWindow)
        return view;
    const CVxPointF canvas
        = m_liveWindow->mapViewToCanonical(CVxPointF { static_cast<float>(view.x()), static_cast<float>(view.y()) });
    return QPointF(canvas.x, canvas.y);
}
