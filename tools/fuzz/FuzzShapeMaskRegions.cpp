// Reads arbitrary bytes as the JSON form of mask regions and meshes them as the shape mask does, in
// both coordinate systems and with and without a fixed feather: every vertex finite, every index
// naming a vertex of its own mesh, whole triangles only.
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"
#include "VxParseMaskJson.h"
#include "VxShapeMaskGeometry_p.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void requireSoundMeshes(const SVxShapeMaskRenderParams& params, std::size_t regions)
{
    if (params.meshes.size() != regions)
        std::abort();
    for (const SVxMaskMesh& mesh : params.meshes) {
        if (mesh.vertices.size() % 3 != 0 || mesh.indices.size() % 3 != 0)
            std::abort();
        for (const float v : mesh.vertices) {
            if (!std::isfinite(v))
                std::abort();
        }
        for (const std::uint32_t index : mesh.indices) {
            if (index >= mesh.VertexCount())
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Outlines cost per point, and the concave splitter more; a few kilobytes reach every path.
    if (size > 1 << 13)
        return 0;
    const CVxByteArray input(reinterpret_cast<const char*>(data), int(size));
    CVxRefPtr<CVxFxArbitraryData> value;
    parseMaskRegionInfoJson(input, &value);
    const auto* info = dynamic_cast<const CVxMaskGeneratorRegionInfo*>(value.get());
    if (!info)
        return 0;
    for (const std::int32_t mode : { 0, 1 }) {
        for (const bool fixed : { false, true }) {
            SVxShapeMaskRenderParams params;
            params.imagePosition = { 320, 180, 0, 0 };
            params.proxyScale = { 1, 2 };
            params.featherWidth = 120;
            params.coordinateMode = mode;
            params.fixedFeatherWidth = fixed;
            params.regionInfo = info;
            CVxShapeMaskGeometry::BuildMeshes(params);
            requireSoundMeshes(params, info->regions().size());
        }
    }
    return 0;
}
