/*
 * Fills the whole output with repeats of one picture by working backwards: the output's corners
 * are taken through the inverse of the clip transform, which gives texture coordinates that may
 * lie outside 0 to 1, and a wrapping sampler turns the excess into tiles. VxDrawTiledClip puts
 * these coordinates on a mesh covering the output and records it as one pass.
 */
#include "VxPositionerTiling_p.h"

#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxPositionerGpuObjects_p.h"
#include "CVxTransform.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"

#include <cmath>

namespace {

// The output corner each of the twelve mesh vertices belongs to (0 top-left, 1 bottom-left,
// 2 top-right, 3 bottom-right).
constexpr int kVertexCorner[12] = { 0, 1, 2, 3, 0, 0, 1, 1, 2, 2, 3, 3 };

} // namespace

std::array<CVxPointF, 4> VxPositionerTileCoordinates(
    const SVxPositionerTransform& clip, float aspect, float width, float height, bool bottomUp)
{
    // Output pixels become texture-space units: the picture spans aspect across and 1 up. The anchor
    // is scaled across like the translation, so that a picture wider than high turns and scales
    // about the anchor's own pixel, as the untiled draw does.
    const float unitX = aspect / width;
    const float unitY = 1 / height;
    // A mapped point meets the steps below from the last to the first: the anchor moves to the
    // origin, the picture is scaled and turned there, then put back with the translation added.
    // Another order would shift the pivot.
    CVxTransform placement;
    placement.translate((clip.translateX + clip.anchorX) * unitX, (clip.translateY + clip.anchorY) * unitY);
    if (std::fabs(clip.rotation) > 0.001f)
        placement.rotate(clip.rotation);
    placement.scale(clip.scaleX, clip.scaleY);
    placement.translate(-clip.anchorX * unitX, -clip.anchorY * unitY);
    // With aspect 2, scale 0.5 and no anchor, translation or rotation, the top-left corner (-1,
    // 0.5) maps back to (-2, 1), so x becomes (-2 + 1) / 2 = -0.5 and v becomes 1.5. The corners
    // then span -0.5 to 1.5, which is two tiles' worth each way.
    const CVxTransform back = placement.inverted();

    const float half = aspect / 2;
    const CVxPointF corners[4] = { { -half, 0.5f }, { -half, -0.5f }, { half, 0.5f }, { half, -0.5f } };
    std::array<CVxPointF, 4> coordinates;
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        const CVxPointF p = back.map(corners[i]);
        const float v = p.y + 0.5f;
        coordinates[i] = { (p.x + half) / aspect, bottomUp ? v : 1 - v };
    }
    return coordinates;
}

VxResult VxDrawTiledClip(CVxPositionerGpuObjects& gpu, IVxVideoEffectResourceManager* manager,
    const SVxPositionerDraw& draw, EVxPositionerTiling tiling)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || !manager || !manager->GetDrawingPrograms())
        return VxResultSuccess;
    CQelTexture* source = draw.source->GetTexture();
    if (!source)
        return VxResultFailure;

    const SVxInputGeometry sourceGeometry = VxInputGeometryOfFrame(draw.source);
    const SVxInputGeometry destinationGeometry = VxInputGeometryOfFrame(draw.destination);
    const SVxRectF& out = destinationGeometry.displayRect;
    const float aspect = float(sourceGeometry.pixelAspectRatio.num) / float(sourceGeometry.pixelAspectRatio.den)
        * float(sourceGeometry.imagePosition.width) / float(sourceGeometry.imagePosition.height);
    // The aspect comes from the source but the width and height from the destination; they agree
    // only because the picture already has the destination's geometry.
    const std::array<CVxPointF, 4> coordinates = VxPositionerTileCoordinates(
        draw.clip, aspect, out.right - out.left, out.top - out.bottom, source->IsFlipped() == 1);

    SVxPositionerMeshPass pass;
    pass.destination = draw.destination;
    pass.source = source;
    const EVxPositionerSampler wrap
        = tiling == VxPositionerMirroredTiling ? VxPositionerLinearMirroredRepeat : VxPositionerLinearRepeat;
    pass.sampler = gpu.Sampler(gpu.Device().tilingWrap ? wrap : VxPositionerLinearClamp);
    // The quad covers the whole output; the ring lies outside it.
    VxPositionerMeshVertices({ -1, 1, 1, -1 }, 0, float(destinationGeometry.imagePosition.width),
        float(destinationGeometry.imagePosition.height), pass.vertices);
    // Entries 4 and 5 of a vertex are its texture coordinates. The eight ring vertices take those
    // of their corner, two vertices to each.
    for (std::size_t vertex = 0; vertex < 12; ++vertex) {
        pass.vertices[vertex][4] = coordinates[std::size_t(kVertexCorner[vertex])].x;
        pass.vertices[vertex][5] = coordinates[std::size_t(kVertexCorner[vertex])].y;
    }
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    if (correction)
        pass.mvp = *correction;
    pass.opacity = draw.clip.opacity;
    pass.blending = true;
    pass.clearColor = VxPositionerClearColor(draw);
    return VxRecordPositionerMesh(gpu, pass);
}
