#include "VxPackageRatioClasses.h"

#include "CVxLatin1String.h"
#include "CVxStringList.h"

namespace {

struct SAspectRatioName {
    int flag;
    const char* name;
};

constexpr SAspectRatioName kNames[] = {
    { VxAspectRatio16v9, "16v9" },
    { VxAspectRatio1v1, "1v1" },
    { VxAspectRatio9v16, "9v16" },
    { VxAspectRatio4v3, "4v3" },
    { VxAspectRatio3v4, "3v4" },
    { VxAspectRatio18v9, "18v9" },
    { VxAspectRatio9v18, "9v18" },
    { VxAspectRatio239v100, "2d39v1" },
    { VxAspectRatio255v100, "2d55v1" },
    { VxAspectRatio21v9, "21v9" },
    { VxAspectRatio9v21, "9v21" },
    { VxAspectRatio6v7, "6v7" },
    { VxAspectRatio7v6, "7v6" },
};

} // namespace

int parseSupportedAspectRatios(const CVxString& text)
{
    if (text.isEmpty())
        return VxAspectRatio16v9;
    int mask = 0;
    for (const CVxString& part : text.split(CVxChar('|'))) {
        for (const SAspectRatioName& entry : kNames) {
            if (part == CVxLatin1String(entry.name))
                mask |= entry.flag;
        }
    }
    return mask;
}

CVxString aspectRatioFileSuffix(int flag)
{
    if (flag == VxAspectRatio16v9)
        return CVxString();
    for (const SAspectRatioName& entry : kNames) {
        if (entry.flag == flag)
            return CVxString(CVxLatin1String(entry.name));
    }
    return CVxString();
}

int VxNearestSupportedAspectRatio(int requested, int supported)
{
    if (requested & supported)
        return requested;
    const float ratio = VxAspectRatioValue(requested);
    const int nearest = VxNearestAspectRatioCode(ratio > 0 ? ratio : VxAspectRatioValue(VxAspectRatio16v9), supported);
    return nearest ? nearest : VxAspectRatio16v9;
}
