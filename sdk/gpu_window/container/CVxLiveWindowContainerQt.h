#pragma once

#include "CVxLiveWindowContainer.h"
#include "CVxPointF.h"

#include <QSize>

#include <memory>

class IVxLiveWindowWidget;

// The container of a live window widget in Qt: ready frames go to the widget, geometry questions to
// the widget's geometry. The widget learns the container's context and forgets it when the
// container goes.
//
// Threads: as CVxLiveWindowContainer; the widget is touched on the GUI thread only.
class CVxLiveWindowContainerQt : public CVxLiveWindowContainer {
public:
    CVxLiveWindowContainerQt(CVxStreamingContext* context, int mode, IVxLiveWindowWidget* widget);
    ~CVxLiveWindowContainerQt() override;

    QWidget* widget() const override;
    // The widget's size in device pixels.
    SVxVideoSize liveWindowSize() const override;
    void setCanonicalBounds(const SVxRectF& bounds) override;
    void clearVideoFrame() override;

    CVxPointF mapCanvasToView(const CVxPointF& point) const;
    CVxPointF mapViewToCanvas(const CVxPointF& point) const;
    CVxPointF mapNormalizedToView(const CVxPointF& point) const;
    CVxPointF mapViewToNormalized(const CVxPointF& point) const;

protected:
    void showFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;

private:
    IVxLiveWindowWidget* const m_widget;
};

// A container for the widget, which must be a live window widget; null otherwise.
std::unique_ptr<CVxLiveWindowContainerQt> VxCreateLiveWindowContainerQt(
    CVxStreamingContext* context, int mode, QWidget* widget);

// A size in device-independent pixels as device pixels: each side times the ratio, halves rounded
// up.
SVxVideoSize VxSizeInDevicePixels(const QSize& size, double devicePixelRatio);
