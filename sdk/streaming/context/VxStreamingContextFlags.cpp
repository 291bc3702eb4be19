#include "VxStreamingContextFlags.h"

#include <cstddef>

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

constexpr SFlagMapping kEngineCompileFlags[] = {
    { 0x1, 0x4 },
    { 0x2, 0x20 },
    { 0x4, 0x10 },
    { 0x8, 0x40 },
    { 0x10, 0x80 },
    { 0x20, 0x100 },
    { 0x40, 0x200 },
    { 0x80, 0x400 },
    { 0x400, 0x1000 },
    { 0x1000, 0x4000 },
    { 0x2000, 0x8000 },
    { 0x4000, 0x10000 },
};

constexpr SFlagMapping kEngineTimelineFlags[] = {
    { 0x4, 0x1 },
    { 0x8, 0x2 },
    { 0x20, 0x4 },
};

template <std::size_t N> int translateFlags(const SFlagMapping (&table)[N], int flags)
{
    int translated = 0;
    for (const SFlagMapping& mapping : table) {
        if (flags & mapping.context)
            translated |= mapping.engine;
    }
    return translated;
}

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
    return translateFlags(kEngineFlags, flags);
}

int VxEngineCompileFlagsFromContextFlags(int flags)
{
    return translateFlags(kEngineCompileFlags, flags);
}

int VxEngineTimelineFlagsFromTimelineFlags(int flags)
{
    return translateFlags(kEngineTimelineFlags, flags);
}
