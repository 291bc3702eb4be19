#include "CVxStoryboardBaseFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A stylising effect of fixed behaviour: rendered without settings, never skipped.
class CVxStoryboardHorror final : public CVxStoryboardBaseFilter {
public:
    using CVxStoryboardBaseFilter::CVxStoryboardBaseFilter;

    bool Render(CVxStoryboardEffectInstanceContext*, IVxVideoFrame* input, const SVxStoryboardFilterRenderInfo*,
        IVxVideoFrame* output) override
    {
        const CVxComPtr<IVxVideoEffect> effect = GetSubEffect("horror");
        return effect && effect->Render(&input, 1, output, nullptr, nullptr, 0) >= 0;
    }
};

const CVxStoryboardFilterRegistration kHorrorRegistration("horror", VxMakeStoryboardFilter<CVxStoryboardHorror>);

} // namespace
