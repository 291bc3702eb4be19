#include "VxcSegmentFacade.h"

#include "SegmentContext.h"
#include "VxcEntryGuard_p.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kSegmentSlotInUse = 12;
constexpr int kSegmentNotReady = 13;
constexpr int kSegmentException = 11;
constexpr int kSegmentImageFailure = 9;

} // namespace

int VxcSegmentCreate(SegmentContext** slot, const std::uint8_t* data, std::size_t size, int threadCount)
{
    return VxcGuardEntry("VxcSegmentCreate", kSegmentException, [&] {
        if (*slot)
            return kSegmentSlotInUse;
        *slot = new SegmentContext;
        return (*slot)->load(data, size, threadCount);
    });
}

void VxcSegmentDestroy(SegmentContext** slot)
{
    VxcGuardEntry("VxcSegmentDestroy", [&] {
        delete *slot;
        *slot = nullptr;
    });
}

int VxcSegmentRun(SegmentContext** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation,
    bool altPortrait)
{
    return VxcGuardEntry("VxcSegmentRun", kSegmentException, [&] {
        if (!*slot || !(*slot)->ready())
            return kSegmentNotReady;
        if (!image || !result)
            return kSegmentImageFailure;
        return (*slot)->run(*image, width, height, pixelFormat, rotationCode, result, maskAtFrameSize, complement,
            frameOrientation, altPortrait);
    });
}

int VxcSegmentRotate(SegmentContext** slot, const SVxcSegmentResult* source, SVxcSegmentResult* destination,
    int rotationCode, bool mirrorHorizontal, bool flipVertical)
{
    return VxcGuardEntry("VxcSegmentRotate", kSegmentException, [&] {
        if (!*slot || !(*slot)->ready())
            return kSegmentNotReady;
        if (!source || !destination)
            return kSegmentImageFailure;
        return (*slot)->rotate(*source, destination, rotationCode, mirrorHorizontal, flipVertical);
    });
}

void VxcSegmentSetParam(SegmentContext** slot, int value)
{
    VxcGuardEntry("VxcSegmentSetParam", [&] {
        if (*slot && (*slot)->ready())
            (*slot)->setReuseInterval(std::max(value, 0));
    });
}
