#pragma once

// What the renderer's draws share: the plan of one draw and the small steps of recording it.
#include "CQelBuffer.h"
#include "CQelCommandBuffer.h"
#include "CQelStd140Writer.h"
#include "CVxPathRenderer.h"

#include <algorithm>

struct CVxPathRenderer::SDraw {
    CQelTexture* target = nullptr;
    SVxPathViewport viewport;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 0 RGBA8, 1 RGBA16F.
    std::int32_t format = 0;
    std::int32_t blendMode = 0;
    std::uint32_t flags = 0;
    bool aa = false;
    // The mode replaces the target even where the source is transparent.
    bool replacing = false;
    // Multisampled into the pool's colour buffer, then resolved and composited.
    bool composite = false;
    // The composite covers the whole viewport: the blend mode changes the target even where the
    // path leaves the intermediate texture transparent.
    bool compositeViewport = false;
    CVxMatrix4x4 mvp;
    const SVxPathPaint* paint = nullptr;
    // The clip-space y of the target's top row (+1 or -1, by back end).
    float topClipY = 1;
    // The pixels that the stencil and cover passes (and mostly the composite) are limited to.
    SVxPathViewport area;
    // The cover pass draws this box in path coordinates instead of the fans: it holds every
    // counted sample and is rasterised once per pixel, where the fans overlap.
    bool coverBox = false;
    CVxPointF boxMinimum;
    CVxPointF boxMaximum;
};

namespace VxPathDrawSteps {

inline void setViewport(CQelCommandBuffer& commands, const SVxPathViewport& viewport)
{
    const float values[6]
        = { float(viewport.x), float(viewport.y), float(viewport.width), float(viewport.height), 0, 1 };
    commands.SetViewport(values);
}

inline void setScissor(CQelCommandBuffer& commands, const SVxPathViewport& area)
{
    const std::int32_t rectangle[4] = { area.x, area.y, area.width, area.height };
    commands.SetScissor(rectangle);
}

// All of the target but its outermost row and column on each side.
inline SVxPathViewport borderArea(std::int32_t width, std::int32_t height)
{
    return { 1, 1, std::max(width - 2, 0), std::max(height - 2, 0) };
}

inline bool upload(CQelBuffer* buffer, const CQelStd140Writer& writer)
{
    return buffer && buffer->UploadData(0, writer.Data(), std::int32_t(writer.Offset() - writer.BaseOffset()));
}

// Clears the whole target to transparent in a pass of its own.
void clearTarget(CQelContext& context, CQelTexture* target);

} // namespace VxPathDrawSteps
