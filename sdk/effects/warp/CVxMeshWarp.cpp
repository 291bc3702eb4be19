/*
 * Deforms the input through the Bezier patches of a CVxMeshWarpInfo, leaving the drawing itself to
 * CVxPatchWarpEffect. IsPassThrough and GetOutputGeometry both ask for uniform buffers and a
 * usable info, so the output grows only when the warp can be drawn. RenderEffect fetches the info
 * again and hands DrawPatch a callback that fills the uniform block byte by byte.
 */
#include "CVxMeshWarp_p.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "CQelTexture.h"
#include "CVxMeshWarpInfo.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxRectF.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kMeshWarpCells = 50;
// The twelve point arrays take 12 * 1024 = 12288 bytes. The tail adds 64 for the matrix, 32 for
// eight floats, 8 for a vec2 and 4 for an int, 108 in total, which makes 12396.
constexpr std::int32_t kMeshWarpUniformBytes = 12396;
// Each point array holds 64 vec2 at a 16-byte stride; the rest of the block follows the twelve.
constexpr std::size_t kArrayBytes = 1024;
constexpr std::size_t kTailOffset = 12288;
constexpr const char* kMeshWarpStage = "MeshWarp.vert.zvc";
constexpr std::int32_t kFeatureUniformBuffers = 26;

constexpr std::int32_t kMeshWarpInfo = 100;
constexpr std::int32_t kMeshWarpAntialiasing = 200;

// The info of the settings when it can be drawn, else null.
CVxRefPtr<CVxMeshWarpInfo> UsableInfo(IVxEffectSettings* settings)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(kMeshWarpInfo, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    // The cast yields null both for a missing object and for one of another type, so the two cases
    // end in the same empty result.
    auto* info = dynamic_cast<CVxMeshWarpInfo*>(object);
    if (!info || !info->IsUsable())
        return {};
    // The local reference goes away on return, so the caller is given one of its own.
    return VxShareRef(info);
}

bool HasUniformBuffers()
{
    const CQelContext* context = CQelContext::GetCurrent();
    return context && context->IsFeatureSupported(kFeatureUniformBuffers);
}

// The block: point k of unit u at byte 1024 k + 16 u, then the projection and the placement.
void WriteBlock(unsigned char* block, const CVxMeshWarpInfo& info, const SVxRectF& image, IVxVideoFrame* output,
    bool uploaded)
{
    // A usable info has at most 64 units, which keeps each array inside its 1024 bytes; a 65th
    // unit would write into the next point's array. Point 2 of unit 3 lands at 2 * 1024 + 3 * 16 =
    // 2096. Each copy fills 8 bytes of the 16-byte slot.
    for (std::size_t u = 0; u < info.units.size(); ++u) {
        for (std::size_t k = 0; k < SVxMeshWarpUnit::kPointCount; ++k)
            std::memcpy(block + kArrayBytes * k + 16 * u, &info.units[u].points[2 * k], 2 * sizeof(float));
    }
    CQelStd140Writer writer(block + kTailOffset);
    writer.WriteMat4(CVxPatchWarpMesh::Projection(output).constData());
    writer.WriteFloat(image.right - image.left);
    // Heights are taken as top minus bottom because y points up in these rectangles.
    writer.WriteFloat(image.top - image.bottom);
    writer.WriteFloat(info.right - info.left);
    writer.WriteFloat(info.top - info.bottom);
    writer.WriteFloat(info.left);
    writer.WriteFloat(info.right);
    writer.WriteFloat(info.top);
    writer.WriteFloat(info.bottom);
    const float unitSize[2] = { float(info.columns), float(info.rows) };
    writer.WriteVec2(unitSize);
    writer.WriteInt(uploaded ? 1 : 0);
}

} // namespace

CVxMeshWarp::CVxMeshWarp()
    : CVxPatchWarpEffect(kMeshWarpCells, kMeshWarpUniformBytes, { kMeshWarpStage })
{
}

bool CVxMeshWarp::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return !HasUniformBuffers() || !UsableInfo(settings);
}

VxResult CVxMeshWarp::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const CVxRefPtr<CVxMeshWarpInfo> info = HasUniformBuffers() ? UsableInfo(settings) : nullptr;
    const auto overhang = [&info](const SVxInputGeometry& input, SVxRectF& grown) {
        if (!info)
            return false;
        // Starting from the reference rectangle means points inside it cannot shrink the output.
        float minX = info->left;
        float maxX = info->right;
        float minY = info->bottom;
        float maxY = info->top;
        for (const SVxMeshWarpUnit& unit : info->units) {
            for (std::size_t point = 0; point < SVxMeshWarpUnit::kPointCount; ++point) {
                minX = std::min(minX, unit.points[2 * point]);
                maxX = std::max(maxX, unit.points[2 * point]);
                minY = std::min(minY, unit.points[2 * point + 1]);
                maxY = std::max(maxY, unit.points[2 * point + 1]);
            }
        }
        // Each side moves out by how far the points pass the reference rectangle. With left 0 and
        // right 100, points at x = -20 and x = 110 move the left edge by -20 and the right edge by
        // +10.
        VxOffsetRectF(input.displayRect, -(info->left - minX), maxX - info->right, -(info->bottom - minY),
            maxY - info->top, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, overhang))
        return VxResultSuccess;
    // Reached when the helper could not give a geometry; the base class then answers.
    return CVxPatchWarpEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxMeshWarp::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const SVxRectF image = VxInputGeometryOfFrame(inputs[0]).displayRect;
    CVxRefPtr<CVxMeshWarpInfo> info = UsableInfo(settings);
    // A regular 1 by 1 grid of the image's own size stands in, because the callback below
    // dereferences the info.
    if (!info)
        info = CVxMeshWarpInfo::CreateRegular(1, 1, image.right - image.left, image.top - image.bottom);
    // The shader is told about the row order of the texture; an input without a texture counts as
    // not uploaded.
    const bool uploaded = inputs[0]->GetTexture() && inputs[0]->GetTexture()->IsFlipped() != 1;
    return DrawPatch(kMeshWarpStage, inputs[0], output, settings->GetBooleanParam(kMeshWarpAntialiasing),
        [&](unsigned char* block) { WriteBlock(block, *info, image, output, uploaded); });
}
