#include "CVxStoryboardFastBlur.h"

#include "CVxStoryboardFilterValues.h"
#include "VxMakeStoryboardFilter.h"

CVxStoryboardFastBlur::CVxStoryboardFastBlur(
    const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
    : CVxStoryboardFastBlur(definition, resourceManager, "fast blur", PlainPattern)
{
}

CVxStoryboardFastBlur::CVxStoryboardFastBlur(const CVxStoryboardEffectDef* definition,
    IVxVideoEffectResourceManager* resourceManager, const char* effectName, unsigned behaviour)
    : CVxStoryboardWrappedEffectFilter(definition, resourceManager, effectName, NoContext, behaviour)
{
}

void CVxStoryboardFastBlur::FillSettings(
    CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxEffectSettings* settings)
{
    CVxStoryboardFilterValues(*this, ctx, info, settings).setLength(100, "radius");
}

namespace {

const CVxStoryboardFilterRegistration kFastBlurRegistration("fastBlur", VxMakeStoryboardFilter<CVxStoryboardFastBlur>);

} // namespace
