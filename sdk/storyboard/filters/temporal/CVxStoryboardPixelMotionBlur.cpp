#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

#include <array>
#include <cmath>

namespace {

// The step back to the previous transform is one over the frame rate with the render time in
// milliseconds, so a rate of 25 steps 0.04 ms rather than one frame period. Kept as written; a
// change of the unit (to 1000 / rate) is made here alone.
constexpr double kPreviousTransformStepNumerator = 1.0;

const char* const kTransform[] = { "anchorX", "anchorY", "transX", "transY", "scaleX", "scaleY", "rotation" };
using Transform = std::array<double, std::size(kTransform)>;

// A motion blur from the track's own movement: the transform now and one step earlier, the earlier
// one extrapolated from the later one near the start.
class CVxStoryboardPixelMotionBlur final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardPixelMotionBlur(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "pixel motion blur")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        const double framerate = values.real("framerate");
        const double shutterAngle = values.real("shutterAngle");
        const double shutterPhase = values.real("shutterPhase");
        const bool refImageCenter = ctx->GetBool(CVxString("refImageCenter"));
        const Transform current = transformAt(ctx, info->time);
        const double opacity = values.real("opacity");

        const double step = kPreviousTransformStepNumerator / framerate;
        const double previousTime = info->time - step;
        Transform previous = current;
        if (!std::isfinite(previousTime)) {
            // A rate of 0 or a non-finite one has no previous frame: no motion.
        } else if (previousTime >= 0) {
            previous = transformAt(ctx, previousTime);
        } else {
            const Transform next = transformAt(ctx, info->time + step);
            for (std::size_t i = 0; i < previous.size(); ++i)
                previous[i] = 2 * current[i] - next[i];
        }

        settings->SetFloatParam(100, framerate);
        settings->SetFloatParam(200, shutterAngle);
        settings->SetFloatParam(300, shutterPhase);
        settings->SetBooleanParam(400, refImageCenter);
        for (std::size_t i = 0; i < current.size(); ++i)
            settings->SetFloatParam(500 + std::int32_t(i) * 100, current[i]);
        settings->SetFloatParam(1200, opacity);
        for (std::size_t i = 0; i < previous.size(); ++i)
            settings->SetFloatParam(1300 + std::int32_t(i) * 100, previous[i]);
        values.stampWholeMilliseconds();
    }

private:
    static Transform transformAt(CVxStoryboardEffectInstanceContext* ctx, double time)
    {
        Transform transform;
        for (std::size_t i = 0; i < transform.size(); ++i)
            transform[i] = ctx->GetFloat(CVxString(kTransform[i]), time);
        return transform;
    }
};

const CVxStoryboardFilterRegistration kPixelMotionBlurRegistration(
    "pixelMotionBlur", VxMakeStoryboardFilter<CVxStoryboardPixelMotionBlur>);

} // namespace
