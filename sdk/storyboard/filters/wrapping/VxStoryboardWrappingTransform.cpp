#include "VxStoryboardWrappingTransform.h"

#include <cmath>

namespace {

bool isUnchanged(const SVxStoryboardWrapping& w)
{
    return w.scaleX == 1 && w.scaleY == 1 && w.rotationZ == 0 && w.transX == 0 && w.transY == 0;
}

} // namespace

std::array<std::array<float, 2>, 4> VxStoryboardWrappingCorners(
    const SVxStoryboardWrapping& w, float aspect, bool rendered)
{
    const float corners[4][2] = { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } };
    std::array<std::array<float, 2>, 4> uv {};
    if (isUnchanged(w)) {
        for (std::size_t i = 0; i < 4; ++i)
            uv[i] = { corners[i][0], rendered ? corners[i][1] : 1 - corners[i][1] };
        return uv;
    }
    const float bx = (w.anchorX - 0.5f) * aspect;
    const float by = w.anchorY - 0.5f;
    CVxTransform transform;
    transform.translate(aspect * w.transX + bx, by + w.transY);
    if (std::fabs(w.rotationZ) > 0.001f)
        transform.rotate(w.rotationZ);
    transform.scale(w.scaleX, w.scaleY);
    transform.translate(-bx, -by);
    const CVxTransform inverse = transform.inverted();
    for (std::size_t i = 0; i < 4; ++i) {
        const CVxPointF mapped = inverse.map({ (corners[i][0] - 0.5f) * aspect, corners[i][1] - 0.5f });
        const float y = mapped.y + 0.5f;
        uv[i] = { mapped.x / aspect + 0.5f, rendered ? y : 1 - y };
    }
    return uv;
}
