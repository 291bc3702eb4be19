#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Film grain, optionally from a texture file; it moves by itself.
class CVxStoryboardNoise final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardNoise(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "noise", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "intensity");
        values.setReal(200, "density");
        values.setBool(300, "grayscale");
        values.setPathIfSet(400, "texFilePath");
        values.setReal(500, "texIntensity");
        values.setReal(600, "texScale");
        values.setReal(700, "rGain");
        values.setReal(800, "gGain");
        values.setReal(900, "bGain");
        values.setReal(1000, "blurRadius");
        values.setReal(1100, "noiseSize");
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kNoiseRegistration("noise", VxMakeStoryboardFilter<CVxStoryboardNoise>);

} // namespace
