#pragma once

#include "CVxPointF.h"
#include "VxPositionerMeshDraw_p.h"

#include <array>

enum EVxPositionerTiling : int {
    VxPositionerNoTiling = 0,
    VxPositionerMirroredTiling = 1,
    VxPositionerRepeatedTiling = 2
};

// The texture coordinates at the output's top-left, bottom-left, top-right and bottom-right corners
// when the clip transform places a picture of the output's own geometry: the picture's texture
// space (aspect units wide, 1 high) taken back through the transform. The anchor and translation are
// output pixels of an output width x height; bottomUp tells how the picture's texture stores its rows.
std::array<CVxPointF, 4> VxPositionerTileCoordinates(
    const SVxPositionerTransform& clip, float aspect, float width, float height, bool bottomUp);

// Draws the picture, which already has the destination's geometry, through the clip transform and
// repeats it, mirrored or not, over the whole destination. The pass clears to the colour when
// filling with it, else to transparent black; crop and multisampling do not apply. Tiles clamp to
// the picture's edge on a device that cannot wrap. VxResultFailure when the pipeline cannot be had;
// 0 without drawing when the manager has no drawing programs.
VxResult VxDrawTiledClip(CVxPositionerGpuObjects& gpu, IVxVideoEffectResourceManager* manager,
    const SVxPositionerDraw& draw, EVxPositionerTiling tiling);
