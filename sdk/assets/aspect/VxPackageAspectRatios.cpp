/*
 * Translates aspect ratios between flags, names in meta data and file-name suffixes, and picks the
 * best supported one for a request. One constant table serves all three functions, so a new ratio
 * needs its flag, value and name there.
 */
#include "EVxAspectRatio.h"

#include "CVxLatin1String.h"
#include "CVxStringList.h"

#include <cmath>

namespace {

struct SAspectRatioEntry {
    int flag;
    // Width over height, in the single precision in which distances are compared.
    float ratio;
    const char* name;
};

// The order decides ties between equally near ratios.
constexpr SAspectRatioEntry kAspectRatios[] = {
    { VxAspectRatio16v9, 16.0f / 9.0f, "16v9" },
    { VxAspectRatio9v16, 9.0f / 16.0f, "9v16" },
    { VxAspectRatio1v1, 1.0f, "1v1" },
    { VxAspectRatio4v3, 4.0f / 3.0f, "4v3" },
    { VxAspectRatio3v4, 3.0f / 4.0f, "3v4" },
    { VxAspectRatio18v9, 2.0f, "18v9" },
    { VxAspectRatio9v18, 0.5f, "9v18" },
    { VxAspectRatio2d39v1, 2.39f, "2d39v1" },
    { VxAspectRatio2d55v1, 2.55f, "2d55v1" },
    { VxAspectRatio21v9, 21.0f / 9.0f, "21v9" },
    { VxAspectRatio9v21, 9.0f / 21.0f, "9v21" },
    { VxAspectRatio6v7, 6.0f / 7.0f, "6v7" },
    { VxAspectRatio7v6, 7.0f / 6.0f, "7v6" },
};

// Matches the whole value, not single bits: 0x5, which is 16v9 and 9v16 together, finds no entry.
const SAspectRatioEntry* entryOf(int flag)
{
    for (const SAspectRatioEntry& entry : kAspectRatios) {
        if (entry.flag == flag)
            return &entry;
    }
    return nullptr;
}

} // namespace

int parseSupportedAspectRatios(const CVxString& text)
{
    if (text.isEmpty())
        return VxAspectRatio16v9;
    int mask = 0;
    // "16v9|9v16" gives 0x1 | 0x4 = 0x5, while "16v9| 9v16" gives 0x1 because the space spoils the
    // second name.
    for (const CVxString& part : text.split(CVxChar('|'))) {
        for (const SAspectRatioEntry& entry : kAspectRatios) {
            if (part == CVxLatin1String(entry.name))
                mask |= entry.flag;
        }
    }
    return mask;
}

CVxString aspectRatioFileSuffix(int flag)
{
    const SAspectRatioEntry* entry = entryOf(flag);
    if (!entry || flag == VxAspectRatio16v9)
        return CVxString();
    return CVxString(CVxLatin1String(entry->name));
}

int VxNearestAspectRatio(int requested, int supported)
{
    if (requested & supported)
        return requested;
    const SAspectRatioEntry* wanted = entryOf(requested);
    // The fallback relies on 16:9 staying first in the table.
    const float ratio = wanted ? wanted->ratio : kAspectRatios[0].ratio;
    const SAspectRatioEntry* best = nullptr;
    float bestDistance = 0;
    for (const SAspectRatioEntry& entry : kAspectRatios) {
        if (!(entry.flag & supported))
            continue;
        const float distance = std::fabs(ratio - entry.ratio);
        // The strict comparison keeps the earlier entry on a tie. For a 3v4 request (0.75) with
        // 1v1 and 9v18 supported, both distances are 0.25 and 1v1 wins.
        if (!best || distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    return best ? best->flag : VxAspectRatio16v9;
}
