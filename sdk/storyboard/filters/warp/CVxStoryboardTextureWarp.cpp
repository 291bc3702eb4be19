#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Shifts pixels by the brightness of a texture file.
class CVxStoryboardTextureWarp final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardTextureWarp(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "texture warp", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPathIfSet(100, "texFilePath");
        values.setPair(200, "shiftXByLuma", "shiftYByLuma");
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kTextureWarpRegistration(
    "textureWarp", VxMakeStoryboardFilter<CVxStoryboardTextureWarp>);

} // namespace
