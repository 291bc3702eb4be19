/*
 * Decides whether a positioner does more than a plain fit by filling temporary settings for time t
 * and comparing them with neutral values. VxPositionerChangesFit finds the positioner, then makes
 * and fills the settings; drawsPlainFit only reads them, and its answer is inverted for the
 * caller. One differing parameter is enough to end the comparison.
 */
#include "VxPositionerChangesFit.h"

#include "CVxEngineClip.h"
#include "CVxString.h"
#include "CVxVariant.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "SVxClipCallback.h"
#include "VxFindClipPositioner.h"

#include <cmath>

namespace {

// The positioner's parameters (the clip positioner's table) that a plain fit leaves at these
// values.
constexpr std::int32_t kFillMode = 100;
constexpr std::uint32_t kFit = 1;
// Pairs of parameter and neutral value.
constexpr std::int32_t kUnchangedFloats[][2] = { { 130, 1 }, { 200, 1 }, { 300, 0 }, { 600, 0 }, { 700, 0 }, { 800, 1 },
    { 900, 0 }, { 1000, 0 }, { 1100, 0 }, { 1200, 0 } };
constexpr std::int32_t kBackgroundMode = 1300;
constexpr std::int32_t kBackgroundColor = 1400;
constexpr std::int32_t kTiling = 1600;
// The description file and text of the four animation slots.
constexpr std::int32_t kAnimations[] = { 1900, 2000, 2300, 2400, 2900, 3000, 3300, 3400 };
constexpr std::int32_t kMaskRegion = 3800;
constexpr std::int32_t kKeepExactFit = 4200;
constexpr double kTolerance = 0.001;

// keepsFit: the clip's own switch that a plain fit follows where the shapes nearly match.
bool drawsPlainFit(IVxEffectSettings& settings, bool keepsFit)
{
    if (settings.GetMenuParam(kFillMode) != kFit || settings.GetBooleanParam(kKeepExactFit) != keepsFit
        || settings.GetMenuParam(kBackgroundMode) != 0 || settings.GetMenuParam(kTiling) != 0)
        return false;
    for (const auto& unchanged : kUnchangedFloats) {
        // With a neutral value of 1, a reading of 1.0005 still counts as unchanged and 1.002 does
        // not.
        if (std::fabs(settings.GetFloatParam(unchanged[0]) - unchanged[1]) > kTolerance)
            return false;
    }
    float color[4] = { 0, 0, 0, 0 };
    settings.GetColorParam(kBackgroundColor, color);
    // Only the fourth component decides: at zero the background passes whatever the other three
    // hold.
    if (color[3] > 0)
        return false;
    for (const std::int32_t animation : kAnimations) {
        if (!settings.GetStringParam(animation).isEmpty())
            return false;
    }
    // The positioner masks with any region it holds.
    CVxRefCountedObjBase* found = nullptr;
    settings.GetObjectParam(kMaskRegion, &found);
    const CVxRefPtr<CVxRefCountedObjBase> mask(found);
    return !mask;
}

} // namespace

bool VxPositionerChangesFit(const CVxEngineTimeline& timeline, std::int32_t sourceIndex, std::int64_t t)
{
    SVxClipPositioner found;
    if (VxFindClipPositioner(timeline, sourceIndex, t, &found) != VxPositionerFound || !found.info.descriptor)
        return false;
    IVxEffectSettings* made = nullptr;
    // Without settings nothing can be compared, so the positioner is reported as changing the fit,
    // whereas a missing one above is not.
    if (found.info.descriptor->CreateEffectSettings(&made) != VxResultSuccess || !made)
        return true;
    const CVxComPtr<IVxEffectSettings> settings(made);
    // Set before the clip fills the settings, so they already carry t and the range when its
    // values are applied.
    settings->SetTimes(t, found.start, found.end);
    SVxClipCallback* callback = found.clip->clipCallback;
    callback->applyFilterSettings(found.itemId, settings.get(), true);
    CVxVariant keepsFit;
    callback->getAttribute(&keepsFit, CVxString("videoclip-disable-ambiguous-crop"));
    return !drawsPlainFit(*settings, keepsFit.toBool());
}
