/*
 * Tiles the input over a canvas whose size is a percentage of the input. GetOutputGeometry
 * enlarges or shrinks the output rectangle, InputSampling makes the texture repeat or mirror, and
 * WriteUniforms passes the centre, sizes and phase to the shader. The canvas percentages are read
 * in both the geometry and the uniforms, and the two must agree or the tiles would come out at the
 * wrong scale.
 */
#include "CVxMotionTile_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxRectF.h"
#include "VxWarpWrap_p.h"

namespace {

// Three vec2 take 24 bytes, and a float and an int bring the block to 32.
constexpr std::int32_t kMotionTileUniformBytes = 32;

} // namespace

CVxMotionTile::CVxMotionTile()
    : CVxSinglePassGpuEffect(
        { { "MotionTile.frag.zvc", kMotionTileUniformBytes, nullptr, "MotionTile.vert.zvc" } }, VxResultFailure)
{
}

bool CVxMotionTile::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t*)
{
    // The pass runs even at the default values.
    return false;
}

VxResult CVxMotionTile::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // This is the share added to the input's size: 150 percent gives 0.5, 100 gives 0, and 50
    // gives -0.5, which pulls the edges in.
    const float widthShare = float(settings->GetFloatParam(500)) / 100.0f - 1.0f;
    const float heightShare = float(settings->GetFloatParam(600)) / 100.0f - 1.0f;
    const auto canvas = [&](const SVxInputGeometry& input, SVxRectF& grown) {
        const float scale = float(input.proxyScale.num) / float(input.proxyScale.den);
        // The image position counts proxy pixels and the display rectangle full-resolution ones,
        // hence the division. At half scale, 960 pixels and a share of 0.5 give 0.5 * 960 / 0.5 =
        // 960, so 480 on each side.
        const float ew = widthShare * float(input.imagePosition.width) / scale;
        const float eh = heightShare * float(input.imagePosition.height) / scale;
        VxOffsetRectF(input.displayRect, -ew / 2, ew / 2, -eh / 2, eh / 2, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, canvas))
        return VxResultSuccess;
    return CVxSinglePassGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

SVxInputSampling CVxMotionTile::InputSampling(IVxVideoFrame*, IVxEffectSettings* settings)
{
    const std::int32_t wrap = VxSupportedWrap(settings->GetBooleanParam(700) ? QelWrapMirroredRepeat : QelWrapRepeat);
    return { QelFilterLinear, wrap, wrap };
}

void CVxMotionTile::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame* input, IVxVideoFrame*, IVxEffectSettings* settings)
{
    SVxRational proxy { 1, 1 };
    input->GetProxyScale(&proxy);
    const float scale = float(proxy.num) / float(proxy.den);
    // The centre is given in full-resolution pixels, so it is scaled down to the pixels of the
    // texture it is divided by below.
    const float cx = float(settings->GetFloatParam(100)) * scale;
    const float cy = float(settings->GetFloatParam(200)) * scale;
    CQelTexture* texture = input->GetTexture();
    const float width = float(texture->GetSize().width);
    const float height = float(texture->GetSize().height);
    const bool rendered = texture->IsFlipped() == 1;
    const bool horizontal = settings->GetBooleanParam(900);
    // The centre counts from the middle of the picture, so that the defaults leave it in place.
    const float down = 0.5f + cy / height;
    // A rendered texture has its rows the other way up, so the vertical centre is mirrored. With a
    // height of 1000 and cy = 100, down is 0.6, and a rendered input gets 0.4.
    const float center[2] = { 0.5f + cx / width, rendered ? 1.0f - down : down };
    const float tileSize[2]
        = { float(settings->GetFloatParam(300)) / 100.0f, float(settings->GetFloatParam(400)) / 100.0f };
    const float outputSize[2]
        = { float(settings->GetFloatParam(500)) / 100.0f, float(settings->GetFloatParam(600)) / 100.0f };
    // The phase's sign follows the row order too, but only for vertical shifts; a horizontal one
    // is not affected by flipped rows.
    const float sign = horizontal || !rendered ? -1.0f : 1.0f;
    writer.WriteVec2(center);
    writer.WriteVec2(tileSize);
    writer.WriteVec2(outputSize);
    // Degrees become a fraction of a turn: 90 gives 0.25 before the sign.
    writer.WriteFloat(sign * float(settings->GetFloatParam(800)) / 360.0f);
    writer.WriteInt(horizontal ? 1 : 0);
}
