/*
 * Binds the container to a Qt live window widget by forwarding calls to it. Frames reach the
 * widget through showFrame, and the mapping calls use the geometry kept in the widget's own state,
 * so the container holds no copy of it. The factory at the end accepts a plain QWidget and finds
 * out whether it is a live window widget.
 */
#include "CVxLiveWindowContainerQt.h"

#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"

#include <QWidget>

#include <cmath>

CVxLiveWindowContainerQt::CVxLiveWindowContainerQt(CVxStreamingContext* context, int mode, IVxLiveWindowWidget* widget)
    : CVxLiveWindowContainer(context, PlatformKindQtWidget, mode)
    , m_widget(widget)
{
    m_widget->setStreamingContext(context);
}

CVxLiveWindowContainerQt::~CVxLiveWindowContainerQt()
{
    // The widget is called here through a raw pointer, so it must still exist when the container
    // is destroyed.
    m_widget->setStreamingContext(nullptr);
}

QWidget* CVxLiveWindowContainerQt::widget() const
{
    return m_widget->liveWidget();
}

SVxVideoSize CVxLiveWindowContainerQt::liveWindowSize() const
{
    const QWidget* widget = m_widget->liveWidget();
    return VxSizeInDevicePixels(widget->size(), widget->devicePixelRatioF());
}

void CVxLiveWindowContainerQt::setCanonicalBounds(const SVxRectF& bounds)
{
    m_widget->liveWindowState().geometry.setCanvasRect(bounds);
}

void CVxLiveWindowContainerQt::clearVideoFrame()
{
    m_widget->clearVideoFrame();
}

CVxPointF CVxLiveWindowContainerQt::mapCanvasToView(const CVxPointF& point) const
{
    return m_widget->liveWindowState().geometry.mapCanvasToView(point);
}

CVxPointF CVxLiveWindowContainerQt::mapViewToCanvas(const CVxPointF& point) const
{
    return m_widget->liveWindowState().geometry.mapViewToCanvas(point);
}

CVxPointF CVxLiveWindowContainerQt::mapNormalizedToView(const CVxPointF& point) const
{
    return m_widget->liveWindowState().geometry.mapNormalizedToView(point);
}

CVxPointF CVxLiveWindowContainerQt::mapViewToNormalized(const CVxPointF& point) const
{
    return m_widget->liveWindowState().geometry.mapViewToNormalized(point);
}

void CVxLiveWindowContainerQt::showFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    m_widget->setVideoFrame(frame, streamTime);
}

std::unique_ptr<CVxLiveWindowContainerQt> VxCreateLiveWindowContainerQt(
    CVxStreamingContext* context, int mode, QWidget* widget)
{
    // The cast goes sideways from QWidget to the interface, which needs the object's run-time
    // type; a null widget also yields null.
    auto* liveWidget = dynamic_cast<IVxLiveWindowWidget*>(widget);
    if (!liveWidget)
        return nullptr;
    return std::make_unique<CVxLiveWindowContainerQt>(context, mode, liveWidget);
}

SVxVideoSize VxSizeInDevicePixels(const QSize& size, double devicePixelRatio)
{
    // A side of 101 at ratio 1.5 gives 151.5 and becomes 152; at 1.25 it gives 126.25 and becomes
    // 126.
    const auto scaled = [devicePixelRatio](int side) { return int(std::floor(side * devicePixelRatio + 0.5)); };
    return { scaled(size.width()), scaled(size.height()) };
}
