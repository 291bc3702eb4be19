/*
 * Makes the pipeline key usable in hash containers and turns a layer's blending mode into the
 * numbering the key stores. Equality and hash read the same eight fields; a field left out of
 * equality would let pipelines of different state share one entry.
 */
#include "SVxStoryboard3DProgramKey.h"

#include "CVxMessageLogger.h"

#include <functional>

bool SVxStoryboard3DProgramKey::operator==(const SVxStoryboard3DProgramKey& other) const
{
    return multisample == other.multisample && depthTest == other.depthTest
        && polygonOffsetFactor == other.polygonOffsetFactor && polygonOffsetUnits == other.polygonOffsetUnits
        && blendMode == other.blendMode && topology == other.topology && colorFormat == other.colorFormat
        && vertexStreams == other.vertexStreams;
}

std::size_t SVxStoryboard3DProgramKeyHash::operator()(const SVxStoryboard3DProgramKey& key) const
{
    std::size_t hash = std::hash<float>()(key.polygonOffsetFactor);
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<float>()(key.polygonOffsetUnits));
    // The two flags take bits 0 and 1, so both set mix in as 3.
    mix(std::size_t(key.multisample) | std::size_t(key.depthTest) << 1);
    mix(std::size_t(std::uint32_t(key.blendMode)));
    mix(std::size_t(std::uint32_t(key.topology)));
    mix(std::size_t(std::uint32_t(key.colorFormat)));
    mix(std::size_t(key.vertexStreams));
    return hash;
}

std::int32_t VxStoryboard3DBlendMode(std::int32_t blendingMode)
{
    // Shifted by one because 0 is kept for blending off: 0 gives 1, 5 gives 6, and 6 or -1 gives
    // 0.
    if (blendingMode >= 0 && blendingMode <= 5)
        return blendingMode + 1;
    CVxMessageLogger().error("Can't support blend mode type = %d in storyboard3d.", blendingMode);
    return 0;
}
