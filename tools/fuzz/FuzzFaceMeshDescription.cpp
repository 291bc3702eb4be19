// Reads arbitrary text as a "faceMesh" description. Whatever control points it names, the model
// keeps its 119 points with finite offsets and lock words of 0 or 1, and points outside the mesh
// read as zero.
#include "CVxFaceMeshModel.h"
#include "CVxMessageLogger.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    if (size > 1 << 16)
        return 0;
    const auto model = CVxFaceMeshModel::loadText(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    if (!model)
        return 0;
    if (model->pointCount() != SVxFaceMeshPointData::kPoints)
        std::abort();
    for (const float value : model->pointData().values) {
        if (!std::isfinite(value))
            std::abort();
    }
    for (const std::uint32_t lock : model->pointData().locks) {
        if (lock > 1)
            std::abort();
    }
    for (const int outside : { -1, SVxFaceMeshPointData::kPoints, 1 << 30 }) {
        const CVxPointF offset = model->pointOffset(outside);
        if (offset.x != 0 || offset.y != 0 || model->pointLocked(outside))
            std::abort();
    }
    CVxFaceMeshModel sum;
    sum.addWeighted(model.get(), 0.5f);
    return 0;
}
