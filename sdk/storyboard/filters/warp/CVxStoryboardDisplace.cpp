#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Displaces pixels by a texture file.
class CVxStoryboardDisplace final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardDisplace(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "displace", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPath(100, "texFilePath");
        values.setBool(200, "grayscalePreprocess");
        values.setReal(300, "horizontalScale");
        values.setReal(400, "verticalScale");
        values.setChoice(500, "wrapMode", { { "repeat", 1 }, { "mirror", 2 } }, 0);
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kDisplaceRegistration("displace", VxMakeStoryboardFilter<CVxStoryboardDisplace>);

} // namespace
