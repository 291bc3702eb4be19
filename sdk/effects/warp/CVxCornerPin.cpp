/*
 * Maps the first input onto a four-cornered or Bezier shape and sizes the output to the shape's
 * bounds. Geometry and drawing both take their points from VxCornerPinPointsOf with the input's
 * display rectangle, so the box and the picture agree. The Bezier switch is read in both steps and
 * chooses the kind of bounds, the vertex stage and how many points are written.
 */
#include "CVxCornerPin_p.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxCornerPinPoints_p.h"
#include "VxFirstInputGeometry_p.h"

namespace {

constexpr std::uint32_t kCornerPinCells = 20;
// The Bezier block holds a 64-byte matrix, twelve 8-byte points and two 4-byte integers: 64 + 96 +
// 8 = 168. The plain block fills the first 100 bytes.
constexpr std::int32_t kBezierUniformBytes = 168;
constexpr const char* kPlainStage = "CornerPin.vert.zvc";
constexpr const char* kBezierStage = "CornerPinBezier.vert.zvc";

constexpr std::int32_t kUseBezier = 2900;
constexpr std::int32_t kSmoothWarp = 3000;
constexpr std::int32_t kCornerPinAntialiasing = 3100;

} // namespace

CVxCornerPin::CVxCornerPin()
    : CVxPatchWarpEffect(kCornerPinCells, kBezierUniformBytes, { kPlainStage, kBezierStage })
{
}

bool CVxCornerPin::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings*, IVxEffectContext*, std::int32_t, std::uint32_t*)
{
    // The effect draws whatever the settings, even with the corners left where they were.
    return false;
}

VxResult CVxCornerPin::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const auto pinned = [settings](const SVxInputGeometry& input, SVxRectF& box) {
        const bool bezier = settings->GetBooleanParam(kUseBezier);
        box = VxCornerPinBounds(VxCornerPinPointsOf(settings, input.displayRect), bezier);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, pinned))
        return VxResultSuccess;
    return CVxPatchWarpEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxCornerPin::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const bool bezier = settings->GetBooleanParam(kUseBezier);
    const bool uploaded = inputs[0]->GetTexture() && inputs[0]->GetTexture()->IsFlipped() != 1;
    const VxCornerPinPoints points = VxCornerPinPointsOf(settings, VxInputGeometryOfFrame(inputs[0]).displayRect);
    return DrawPatch(bezier ? kBezierStage : kPlainStage, inputs[0], output,
        settings->GetBooleanParam(kCornerPinAntialiasing), [&](unsigned char* block) {
            CQelStd140Writer writer(block);
            writer.WriteMat4(CVxPatchWarpMesh::Projection(output).constData());
            for (std::size_t point = 0; point < 12; ++point) {
                // Every third point is a corner (0, 3, 6 and 9) and the two after it are its
                // handles, which the plain stage is not sent. Point 3 starts at points[6], x
                // before y.
                if (bezier || point % 3 == 0)
                    writer.WriteVec2(&points[2 * point]);
            }
            writer.WriteInt(uploaded ? 1 : 0);
            if (bezier)
                writer.WriteInt(settings->GetBooleanParam(kSmoothWarp) ? 1 : 0);
        });
}
