// Reads arbitrary bytes as the JSON forms of a mask region value and of a Bezier path, then
// interpolates whatever was made with itself and with an empty value of its kind, and splits a path.
#include "CVxBezierPathInfo.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "VxParseMaskJson.h"

#include <cstdint>
#include <cstdlib>

namespace {

void interpolate(CVxFxArbitraryData* value, CVxFxArbitraryData* empty)
{
    CVxRefPtr<CVxFxArbitraryData> out;
    for (const float t : { 0.0f, 0.5f, 1.0f }) {
        value->Interpolate(value, t, &out);
        value->Interpolate(empty, t, &out);
        empty->Interpolate(value, t, &out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray input(reinterpret_cast<const char*>(data), int(size));
    CVxRefPtr<CVxFxArbitraryData> regions;
    parseMaskRegionInfoJson(input, &regions);
    if (regions) {
        if (!dynamic_cast<CVxMaskGeneratorRegionInfo*>(regions.get()))
            std::abort();
        CVxRefPtr<CVxMaskGeneratorRegionInfo> empty(new CVxMaskGeneratorRegionInfo);
        interpolate(regions.get(), empty.get());
    }
    CVxRefPtr<CVxFxArbitraryData> path;
    parseBezierPathInfoJson(input, &path);
    if (path) {
        auto* nodes = dynamic_cast<CVxBezierPathInfo*>(path.get());
        if (!nodes)
            std::abort();
        CVxRefPtr<CVxBezierPathInfo> empty(new CVxBezierPathInfo);
        interpolate(path.get(), empty.get());
        nodes->subdivideSegment(0, 0.5f);
    }
    return 0;
}
