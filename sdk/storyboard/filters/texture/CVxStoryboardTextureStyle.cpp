#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Lays a texture file over the image.
class CVxStoryboardTextureStyle final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardTextureStyle(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "texture style", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "intensity");
        values.setPathIfSet(200, "texFilePath");
        values.setReal(300, "texScale");
    }
};

const CVxStoryboardFilterRegistration kTextureStyleRegistration(
    "textureStyle", VxMakeStoryboardFilter<CVxStoryboardTextureStyle>);

} // namespace
