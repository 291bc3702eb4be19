/*
 * Builds the object that places laid-out text in the scene, and maps layout rectangles through it.
 */
#include "VxTextTrackPositioner.h"

#include "CVxStoryboardTextDesc.h"

#include <array>

CVxRefPtr<CVxZelvanTextLayoutPositioner> CreateTextTrackPositioner(
    const CVxStoryboardTextDesc& track, float layoutFontSize, const CVxRectF& layoutTextRect, float renderScale)
{
    // Text of size 64 laid out at 256 gets a scale of 0.25. The layout size must not be zero.
    const float scale = float(track.fontSize) / layoutFontSize;
    if (track.frameCaption) {
        const float frame[4] = { track.frameLeft, track.frameTop, track.frameRight, track.frameBottom };
        return CVxRefPtr<CVxZelvanTextLayoutPositioner>(new CVxZelvanTextLayoutPositioner(frame, scale * renderScale));
    }
    // This array holds a corner and a size, whereas the frame above holds four edges.
    const float bounds[4] = { layoutTextRect.x, layoutTextRect.y, layoutTextRect.width, layoutTextRect.height };
    const float anchor[2] = { track.posX, track.posY };
    return CVxRefPtr<CVxZelvanTextLayoutPositioner>(
        new CVxZelvanTextLayoutPositioner(bounds, anchor, track.alignX, track.alignY, scale));
}

SVxRectF MapRectThroughPositioner(const CVxZelvanTextLayoutPositioner& positioner, const CVxRectF& rect)
{
    const std::array<float, 4> corners = positioner.mapRect(rect);
    return { corners[0], corners[1], corners[2], corners[3] };
}
