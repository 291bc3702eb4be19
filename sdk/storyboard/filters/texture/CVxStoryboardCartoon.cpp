#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A cartoon look; its lookup table is a resource path, not a file of the description.
class CVxStoryboardCartoon final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardCartoon(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "cartoon")
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setBool(100, "grayScale");
        values.setBool(200, "strokeOnly");
        values.setText(300, "lutFilePath");
    }
};

const CVxStoryboardFilterRegistration kCartoonRegistration("cartoon", VxMakeStoryboardFilter<CVxStoryboardCartoon>);

} // namespace
