#include "CVxStoryboardFastBlur.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// The fast blur's mapping over the gaussian blur, which is not skipped when it cannot be had.
class CVxStoryboardGaussianBlur final : public CVxStoryboardFastBlur {
public:
    CVxStoryboardGaussianBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardFastBlur(definition, resourceManager, "gaussian blur", NotIdentityWithoutEffect)
    {
    }
};

const CVxStoryboardFilterRegistration kGaussianBlurRegistration(
    "gaussianBlur", VxMakeStoryboardFilter<CVxStoryboardGaussianBlur>);

} // namespace
