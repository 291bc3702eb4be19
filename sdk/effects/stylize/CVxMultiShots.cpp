/*
 * Computes the part of the picture that every tile shows and writes it, with the grid's counts, as
 * the uniforms of a single pass.
 */
#include "CVxMultiShots_p.h"

#include "IVxEffectSettings.h"

namespace {

constexpr std::int32_t kMultiShotsUniformBytes = 24;

} // namespace

SVxMultiShotsCrop VxMultiShotsCrop(std::int32_t across, std::int32_t down)
{
    // The longer side of the grid decides which axis is cropped. Three across and two down keep
    // the full height and 1/6 to 5/6 of the width; equal counts keep everything.
    const double h = across;
    const double n = down;
    if (across < down)
        return { float(0.5 - h * 0.5 / n), float(h * 0.5 / n + 0.5), 0.0f, 1.0f };
    return { 0.0f, 1.0f, float(0.5 - n * 0.5 / h), float(n * 0.5 / h + 0.5) };
}

// A pipeline that cannot be built leaves the copy of the input and still succeeds.
CVxMultiShots::CVxMultiShots()
    : CVxSinglePassGpuEffect("MultiShots.frag.zvc", kMultiShotsUniformBytes, VxResultSuccess)
{
}

void CVxMultiShots::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    const std::int32_t across = settings->GetIntParam(100);
    const std::int32_t down = settings->GetIntParam(200);
    const SVxMultiShotsCrop crop = VxMultiShotsCrop(across, down);
    writer.WriteFloat(crop.top);
    writer.WriteFloat(crop.bottom);
    writer.WriteFloat(crop.left);
    writer.WriteFloat(crop.right);
    writer.WriteInt(across);
    writer.WriteInt(down);
}
