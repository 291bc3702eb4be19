/*
 * Collects a frame's position and ratios into a plain value and derives its display rectangle from
 * them.
 */
#include "SVxInputGeometry.h"

#include "IVxVideoFrame.h"

SVxInputGeometry VxInputGeometryOfFrame(IVxVideoFrame* frame)
{
    SVxInputGeometry geometry;
    if (frame) {
        frame->GetImagePosition(&geometry.imagePosition);
        frame->GetPixelAspectRatio(&geometry.pixelAspectRatio);
        frame->GetProxyScale(&geometry.proxyScale);
    }
    // Done outside the test, so a null frame's rectangle also comes from the defaults.
    geometry.displayRect
        = VxImageRectWithAspect(geometry.imagePosition, geometry.pixelAspectRatio, geometry.proxyScale);
    return geometry;
}
