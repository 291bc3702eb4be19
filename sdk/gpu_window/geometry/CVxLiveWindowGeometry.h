#pragma once

#include "CVxPointF.h"
#include "CVxTransform.h"
#include "SVxRect.h"

class IVxVideoFrame;

// Where a point of the picture lies in a live window widget and back, so that editing handles can
// be put over the preview. It places the picture as the frame drawer does for the fill modes, the
// image scale and the image translation, and keeps the transform until one of its inputs changes.
//
// Spaces: view (widget pixels, origin top-left, y down), canvas (the picture's units, origin at
// the centre, y up) and normalised (-1..1 across the reference rectangle, y up). The reference
// rectangle is the current frame's when there is one, else the timeline's canvas.
//
// Threads: GUI thread only.
class CVxLiveWindowGeometry {
public:
    // The fill modes of the live window widget.
    enum EFillMode : int {
        FillModePreserveAspectCrop = 0,
        FillModePreserveAspectFit = 1,
        FillModeStretch = 2,
        FillModeFreestyle = 3,
    };

    void setFillMode(int mode);
    void setImageScale(float scale);
    // View pixels, y down.
    void setImageTranslation(const CVxPointF& translation);
    // Device-independent pixels.
    void setViewSize(float width, float height);
    // The frame's placement in canvas units, turned by its display rotation; null clears it.
    void setImageRectFromFrame(IVxVideoFrame* frame);
    void setCanvasRect(const SVxRectF& rect);

    SVxRectF imageRect() const { return m_imageRect; }
    SVxRectF canvasRect() const { return m_canvasRect; }

    // Before any rectangle exists the mappings are the identity.
    CVxPointF mapCanvasToView(const CVxPointF& point);
    CVxPointF mapViewToCanvas(const CVxPointF& point);
    // Without a reference rectangle and a positive view size they log "Live window size is empty!"
    // and answer the point unchanged.
    CVxPointF mapNormalizedToView(const CVxPointF& point);
    CVxPointF mapViewToNormalized(const CVxPointF& point);

private:
    // False when neither rectangle is usable.
    bool referenceRect(SVxRectF* out) const;
    bool hasViewSize() const { return m_viewWidth > 0 && m_viewHeight > 0; }
    void ensureTransforms();

    CVxTransform m_viewTransform;
    CVxTransform m_inverseTransform;
    bool m_valid = false;
    int m_fillMode = FillModePreserveAspectCrop;
    float m_imageScale = 1;
    CVxPointF m_imageTranslation;
    float m_viewWidth = -1;
    float m_viewHeight = -1;
    SVxRectF m_imageRect {};
    SVxRectF m_canvasRect {};
};
