#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Names an effect that does not exist, so it finds no sub-effect and sets nothing.
class CVxStoryboardBroken final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardBroken(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "broken", NoContext, KeepsInputGeometry)
    {
    }
};

const CVxStoryboardFilterRegistration kBrokenRegistration("broken", VxMakeStoryboardFilter<CVxStoryboardBroken>);

} // namespace
