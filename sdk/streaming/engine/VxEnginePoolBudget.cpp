#include "VxEnginePoolBudget.h"

#include <algorithm>
#include <cmath>

namespace {

struct SFrameClass {
    std::uint32_t flag;
    std::int64_t width;
    std::int64_t height;
    std::int64_t extraFrames; // d of the default budgets
};

// Largest first: the first flag that is set decides.
constexpr SFrameClass kFrameClasses[] = {
    { 0x100, 15360, 8640, 1 },
    { 0x10, 7680, 4320, 2 },
    { 0x4, 3840, 2160, 4 },
};
constexpr SFrameClass kDefaultFrameClass { 0, 1920, 1080, 6 };

const SFrameClass& frameClassOf(std::uint32_t engineFlags)
{
    for (const SFrameClass& frameClass : kFrameClasses) {
        if (engineFlags & frameClass.flag)
            return frameClass;
    }
    return kDefaultFrameClass;
}

std::int64_t sharedFrames(double frames, double share, std::int64_t minimum)
{
    return std::max<std::int64_t>(minimum, static_cast<std::int64_t>(std::floor(frames / share + 0.5)));
}

} // namespace

SVxEnginePoolBudget VxEnginePoolBudget(std::uint32_t engineFlags, std::int64_t poolSize, std::int32_t kind)
{
    const SFrameClass& frameClass = frameClassOf(engineFlags);
    const std::int64_t frame = frameClass.width * frameClass.height * 4;
    SVxEnginePoolBudget budget;
    if (frame * 10 >= poolSize) {
        const std::int64_t d = frameClass.extraFrames;
        const std::int64_t processorBase = frameClass.flag ? 4 : 8;
        switch (kind) {
        case 1:
            budget.primary = (d + 5) * frame;
            break;
        case 4:
            budget.primary = (processorBase + d) * frame;
            budget.secondary = 4 * frame;
            break;
        case 8:
            budget.primary = frame;
            break;
        default:
            break;
        }
        return budget;
    }
    const double frames = static_cast<double>(poolSize) / static_cast<double>(frame);
    switch (kind) {
    case 1:
        budget.primary = sharedFrames(frames, 3, 2) * frame;
        break;
    case 4:
        budget.primary = sharedFrames(frames, 2, 3) * frame;
        budget.secondary = 4 * frame;
        break;
    case 8:
        budget.primary = sharedFrames(frames, 6, 1) * frame;
        break;
    default:
        break;
    }
    return budget;
}
