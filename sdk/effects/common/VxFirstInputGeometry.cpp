#include "VxFirstInputGeometry_p.h"

#include "IVxEffectSettings.h"
#include "SVxImagePosition.h"

bool VxFirstInputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale,
    const std::function<bool(const SVxInputGeometry& input, SVxRectF& rect)>& derive)
{
    if (inputs.empty())
        return false;
    const SVxInputGeometry& input = inputs[0];
    *pixelAspectRatio = input.pixelAspectRatio;
    *proxyScale = input.proxyScale;
    *position = input.imagePosition;
    SVxRectF rect {};
    if (settings->GetForceIdenticalPosition() || !derive(input, rect))
        return true;
    *position = VxImagePositionFromRectF(rect, input.pixelAspectRatio, input.proxyScale);
    return true;
}
