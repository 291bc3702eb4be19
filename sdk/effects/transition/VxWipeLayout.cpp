#include "VxWipeLayout_p.h"

#include "VxStoryboardScene.h"

SVxRectF VxWipeSceneWindow(const SVxRectF& ro, double sceneWidth, double sceneHeight, std::int32_t fillMode)
{
    const bool area = sceneWidth > 0 && sceneHeight > 0;
    const SVxRectF fitted = fillMode == 2 || !area ? ro : VxAspectRectInBox(ro, sceneWidth / sceneHeight, fillMode == 0);
    const double fw = double(fitted.right) - fitted.left;
    const double fh = double(fitted.top) - fitted.bottom;
    if (!(fw > 0) || !(fh > 0))
        return { 0, 0, 0, 0 };
    const auto sceneX = [&](float x) { return float((x - fitted.left) / fw * sceneWidth - sceneWidth / 2); };
    const auto sceneY = [&](float y) { return float((y - fitted.bottom) / fh * sceneHeight - sceneHeight / 2); };
    return { sceneX(ro.left), sceneY(ro.top), sceneX(ro.right), sceneY(ro.bottom) };
}

double VxWipeDescriptionTime(std::int64_t current, std::int64_t start, std::int64_t end, bool stretch, double duration)
{
    const double time = double(current - start) * 0.001;
    if (!stretch || end == kVxUnsetTime || end <= start)
        return time;
    return time * duration / (double(end - start) * 0.001);
}
