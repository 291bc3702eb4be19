// Reads arbitrary bytes as the JSON form of a Bezier path and, from the same bytes, a list of multi
// mask entries over that path, and flattens and outlines every shape as the Bezier masks do: every
// point finite, every blend mode named only within the modes.
#include "CVxBezierPathInfo.h"
#include "CVxMessageLogger.h"
#include "CVxMultiBezierMaskInfo.h"
#include "VxFlattenBezierPath_p.h"
#include "VxMaskBlendModes_p.h"
#include "VxParseMaskJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void requireFinitePath(CVxGraphicsPath* path)
{
    if (!path)
        return;
    for (const CVxPointF& p : path->points()) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            std::abort();
    }
}

// Entries whose fields come from the bytes in turn: blend mode, expansion and opacity.
CVxRefPtr<CVxMultiBezierMaskInfo> entriesOf(const VxBezierPathNodes& nodes, const std::uint8_t* data, std::size_t size)
{
    CVxRefPtr<CVxMultiBezierMaskInfo> info(new CVxMultiBezierMaskInfo);
    for (std::size_t i = 0; i + 4 <= size && info->masks().size() < 8; i += 4) {
        SVxBezierMaskEntry mask;
        mask.nodes = nodes;
        std::memcpy(&mask.mode, data + i, sizeof(mask.mode));
        mask.expansion = float(data[i] % 64) - 32.0f;
        mask.opacity = float(data[i + 1]) / 255.0f;
        info->masks().push_back(mask);
    }
    return info;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Each node becomes up to 80 points and each outline many more; a few kilobytes reach every path.
    if (size > 1 << 13)
        return 0;
    const CVxByteArray input(reinterpret_cast<const char*>(data), int(size));
    CVxRefPtr<CVxFxArbitraryData> value;
    parseBezierPathInfoJson(input, &value);
    const auto* path = dynamic_cast<const CVxBezierPathInfo*>(value.get());
    const VxBezierPathNodes none;
    const CVxRefPtr<CVxMultiBezierMaskInfo> info = entriesOf(path ? path->nodes() : none, data, size);
    for (const SVxBezierMaskEntry& mask : info->masks()) {
        const char* name = VxMaskBlendModeName(mask.mode);
        if ((name != nullptr) != (mask.mode >= VxMaskBlendNone && mask.mode <= VxMaskBlendDifference))
            std::abort();
        const CVxRefPtr<CVxGraphicsPath> polygon = VxFlattenBezierPath(mask.nodes);
        requireFinitePath(polygon.get());
        if (polygon && std::fabs(mask.expansion) > 0.00001f) {
            const CVxRefPtr<CVxGraphicsPath> band = polygon->stroke(std::fabs(2 * mask.expansion), VxStrokeRoundJoin);
            requireFinitePath(band.get());
        }
    }
    return 0;
}
