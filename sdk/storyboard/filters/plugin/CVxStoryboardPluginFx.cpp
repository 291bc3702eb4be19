#include "CVxStoryboardEffectInstanceContext.h"
#include "CVxStoryboardFilterValues.h"
#include "VxMakeStoryboardFilter.h"

#include <cmath>
#include <limits>

namespace {

const char* const kPluginEffect = "plugin video fx";

// A plug-in effect as a filter, for every name "plugin:" + identifier. The plug-in instance lives in
// the element's effect context and asks for its values itself, so the settings carry only the time;
// without that context there is no plug-in to run and the image passes unchanged.
class CVxStoryboardPluginFx final : public CVxStoryboardBaseFilter {
public:
    using CVxStoryboardBaseFilter::CVxStoryboardBaseFilter;

    bool IsIdentity(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxVideoFrame* input) override
    {
        SCall call;
        if (!prepare(ctx, info, call))
            return true;
        std::uint32_t passIndex = 0;
        return call.effect->IsPassThrough(&input, 1, call.settings.get(), call.context.get(), 0, &passIndex);
    }

    // True without rendering when the element has no plug-in to run.
    bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output) override
    {
        SCall call;
        if (!prepare(ctx, info, call))
            return call.effect && call.settings;
        return call.effect->Render(&input, 1, output, call.settings.get(), call.context.get(), 0) >= 0;
    }

    // The plug-in's time stamp: exact microseconds and an open end.
    void FillSettings(CVxStoryboardEffectInstanceContext*, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        settings->SetTimes(
            VxStoryboardMicroseconds(std::trunc(info->time * 1000)), 0, std::numeric_limits<std::int64_t>::min());
    }

private:
    struct SCall {
        CVxComPtr<IVxVideoEffect> effect;
        CVxComPtr<IVxEffectSettings> settings;
        CVxComPtr<IVxEffectContext> context;
    };

    // The effect, fresh settings and the element's effect context; false (the settings unfilled)
    // when any is missing.
    bool prepare(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, SCall& call)
    {
        call.effect = GetSubEffect(kPluginEffect);
        if (!call.effect)
            return false;
        IVxEffectSettings* settings = nullptr;
        call.effect->CreateEffectSettings(&settings);
        call.settings.reset(settings);
        call.context = ctx->GetEffectContext();
        if (!call.settings || !call.context)
            return false;
        ApplyParams(ctx, info, call.settings.get());
        return true;
    }
};

const CVxStoryboardFilterRegistration kPluginFxRegistration("plugin:", VxMakeStoryboardFilter<CVxStoryboardPluginFx>);

} // namespace
