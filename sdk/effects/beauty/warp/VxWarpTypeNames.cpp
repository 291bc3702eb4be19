/*
 * Translates warp names into bit values through a table built on the first lookup and only read
 * afterwards; the language makes that first construction safe between threads.
 */
#include "VxWarpTypeNames.h"

#include "VxStringHash.h"

#include <unordered_map>

namespace {

const std::unordered_map<CVxString, std::int32_t>& warpTypesByName()
{
    static const std::unordered_map<CVxString, std::int32_t> types = [] {
        // The position in the list sets the bit: "mouthSizeWarp" at index 14 gets 1 << 14 =
        // 0x4000. Inserting or moving a name changes the values of those after it, so new names
        // belong at the end.
        const char* const names[] = { "general", "eyeSizeWarp", "eyeCornerStretch", "faceWidthWarp",
            "faceLengthWarp", "foreheadHeightWarp", "hairLineHeightWarp", "malarWidthWarp", "jawWidthWarp",
            "chinLengthWarp", "eyebrowWidthWarp", "eyeDistanceWarp", "noseLengthWarp", "noseWidthWarp",
            "mouthSizeWarp", "mouthWidthWarp", "mouthCornerLift", "faceSizeWarp", "templeWidthWarp",
            "headSizeWarp", "eyeAngleWarp", "noseBridgeWidthWarp", "philtrumLengthWarp" };
        std::unordered_map<CVxString, std::int32_t> byName;
        std::int32_t bit = 1;
        for (const char* name : names) {
            byName.emplace(CVxString(name), bit);
            bit <<= 1;
        }
        return byName;
    }();
    return types;
}

} // namespace

std::int32_t warpTypeFromName(const CVxString& name)
{
    const auto found = warpTypesByName().find(name);
    return found == warpTypesByName().end() ? 0 : found->second;
}
