#include "VxMaskBlendModes_p.h"

const char* VxMaskBlendModeName(std::int32_t mode)
{
    static const char* const kNames[] = { "None", "Add", "Subtract", "Intersection", "Lighten", "Darken", "Difference" };
    if (mode < VxMaskBlendNone || mode > VxMaskBlendDifference)
        return nullptr;
    return kNames[mode + 1];
}
