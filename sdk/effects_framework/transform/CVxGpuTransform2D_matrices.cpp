// The model transform of the picture and the transform of its texture coordinates.
#include "CVxGpuTransform2D_p.h"

#include "IVxEffectSettings.h"
#include "VxGpuTransform2DParams.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes smaller than this count as none.
constexpr float kNegligible = 0.001f;

float floatParam(IVxEffectSettings* settings, std::int32_t id)
{
    return float(settings->GetFloatParam(id));
}

bool significant(float value)
{
    return std::abs(value) > kNegligible;
}

} // namespace

// The calls are written in reverse of their effect: the last one acts first on a point. A vertex
// is thus moved so that the anchor is the origin, scaled, turned about z, y and x, and then
// translated. Reordering the calls changes the picture. Without settings the matrix stays as it
// came in.
void CVxGpuTransform2D::BuildModelMatrix(IVxEffectSettings* settings, const SVxRectF& rect, CVxMatrix4x4* matrix)
{
    if (!settings)
        return;
    const float sx = floatParam(settings, VxTransform2DScaleXParam);
    const float sy = floatParam(settings, VxTransform2DScaleYParam);
    const float rz = floatParam(settings, VxTransform2DRotationParam);
    const float rx = floatParam(settings, VxTransform2DRotationXParam);
    const float ry = floatParam(settings, VxTransform2DRotationYParam);
    float ax = floatParam(settings, VxTransform2DAnchorXParam);
    float ay = floatParam(settings, VxTransform2DAnchorYParam);
    float tx = floatParam(settings, VxTransform2DTransXParam);
    float ty = floatParam(settings, VxTransform2DTransYParam);
    const float width = rect.right - rect.left;
    // The y axis points up here, so top is the larger value and the height comes out positive.
    const float height = rect.top - rect.bottom;
    // Normalized values count in half picture sizes: at a width of 1920, a translation of 0.5
    // becomes 480.
    if (settings->GetBooleanParam(VxTransform2DNormalizedParam)) {
        ax *= width / 2;
        tx *= width / 2;
        ay *= height / 2;
        ty *= height / 2;
    }
    // Turned out of the plane, the picture's depth must stay within the clip volume.
    if (significant(rx) || significant(ry))
        matrix->scale(1, 1, std::min(2 / height, 2 / width));
    // With an anchor of 100 and a translation of 20, the anchor lands at 20 in the first case and
    // at 120 in the second.
    if (settings->GetBooleanParam(VxTransform2DRefImageCenterParam))
        matrix->translate(tx, ty);
    else
        matrix->translate(tx + ax, ty + ay);
    if (significant(rx))
        matrix->rotate(rx, 1, 0, 0);
    if (significant(ry))
        matrix->rotate(ry, 0, 1, 0);
    if (significant(rz))
        matrix->rotate(rz, 0, 0, 1);
    // Compared with 1, the neutral scale, so a scale of 0 or a mirroring -1 is still applied.
    if (significant(sx - 1) || significant(sy - 1))
        matrix->scale(sx, sy);
    matrix->translate(-ax, -ay);
}

// As in BuildModelMatrix, the last call acts first. The result maps the coordinates used for
// sampling, so a scale of 2 makes the picture content look half as large: about an anchor of 0.5,
// 0.75 is sampled at 1.0.
CVxTransform CVxGpuTransform2D::BuildTextureTransform(IVxEffectSettings* settings, const SVxRectF& rect, bool bottomUp)
{
    CVxTransform transform;
    // Turns v into 1 - v for rows stored top-down. Being called first it acts last, so the
    // settings keep their meaning with v from the bottom in both row orders.
    if (!bottomUp) {
        transform.translate(0, 1);
        transform.scale(1, -1);
    }
    const float anchorU = floatParam(settings, VxTransform2DTexAnchorXParam);
    const float anchorV = floatParam(settings, VxTransform2DTexAnchorYParam);
    transform.translate(floatParam(settings, VxTransform2DTexTransXParam) + anchorU,
        floatParam(settings, VxTransform2DTexTransYParam) + anchorV);
    const float rotation = floatParam(settings, VxTransform2DTexRotationParam);
    if (significant(rotation)) {
        // Rotated in display proportions, so that right angles stay right on screen.
        const float aspect = (rect.right - rect.left) / (rect.top - rect.bottom);
        // Read from below: u is stretched by the aspect ratio into units of the picture height,
        // rotated, and squeezed back.
        transform.scale(1 / aspect, 1);
        transform.rotate(rotation);
        transform.scale(aspect, 1);
    }
    const float su = floatParam(settings, VxTransform2DTexScaleXParam);
    const float sv = floatParam(settings, VxTransform2DTexScaleYParam);
    if (significant(su - 1) || significant(sv - 1))
        transform.scale(su, sv);
    // With an anchor of 0, 0 the rotation and scale are about a corner of the picture, not its
    // centre; 0.5, 0.5 is the centre.
    transform.translate(-anchorU, -anchorV);
    return transform;
}
