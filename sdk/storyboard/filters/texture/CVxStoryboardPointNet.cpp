#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A net of points over the image; it moves by itself.
class CVxStoryboardPointNet final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardPointNet(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "point net", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPathIfSet(100, "texFilePath");
        values.setReal(200, "texScale");
        values.setReal(300, "intensity");
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kPointNetRegistration("pointNet", VxMakeStoryboardFilter<CVxStoryboardPointNet>);

} // namespace
