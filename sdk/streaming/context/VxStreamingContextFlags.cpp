#include "VxStreamingContextFlags.h"

namespace {

struct SFlagMapping {
    int context;
    int engine;
};

// Bits that keep their value are listed too, so that the table is the whole rule.
constexpr SFlagMapping kEngineFlags[] = {
    { 0x1, 0x4 },
    { 0x2, 0x8 },
    { 0x4, 0x10 },
    { 0x8, 0x1 },
    { 0x10, 0x20 },
    { 0x20, 0x40 },
    { 0x40, 0x80 },
    { 0x80, 0x100 },
    { 0x200, 0x200 },
    { 0x400, 0x400 },
    { 0x800, 0x800 },
    { 0x1000, 0x1000 },
    { 0x4000, 0x4000 },
    { 0x8000, 0x8000 },
    { 0x10000, 0x10000 },
    { 0x40000, 0x20000 },
    { 0x80000, 0x40000 },
    { 0x100000, 0x80000 },
};

} // namespace

int VxApplyContextFlagImplications(int flags)
{
    if (flags & VxContextFlagTimeline132M)
        flags |= VxContextFlagTimeline33M | VxContextFlagTimeline8K4;
    if (flags & VxContextFlagTimeline33M)
        flags |= VxContextFlagTimeline8K4;
    return flags;
}

int VxEngineFlagsFromContextFlags(int flags)
{
    int engine = 0;
    for (const SFlagMapping& mapping : kEngineFlags) {
        if (flags & mapping.context)
            engine |= mapping.engine;
    }
    return engine;
}
