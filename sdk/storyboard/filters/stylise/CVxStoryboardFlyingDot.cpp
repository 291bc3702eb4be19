#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Names an effect that does not exist, so it finds no sub-effect and sets nothing.
class CVxStoryboardFlyingDot final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardFlyingDot(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "flying dot", NoContext, KeepsInputGeometry)
    {
    }
};

const CVxStoryboardFilterRegistration kFlyingDotRegistration(
    "flyingDot", VxMakeStoryboardFilter<CVxStoryboardFlyingDot>);

} // namespace
