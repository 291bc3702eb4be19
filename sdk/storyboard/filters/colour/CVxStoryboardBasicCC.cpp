#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// The primary correction, then the twelve corrections of each tone range, each range's ids in the
// order of its components; ids 2000 and 2100 do not exist, so the shadows' blue gain is at 2200.
const char* const kComponents[] = { "Saturation", "Contrast", "BalanceHue", "BalanceStrength", "MainGain", "RedGain",
    "GreenGain", "BlueGain", "MainOffset", "RedOffset", "GreenOffset", "BlueOffset" };
const std::int32_t kShadowIds[] = { 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2200, 2300, 2400, 2500, 2600 };
const struct {
    const char* prefix;
    std::int32_t firstId;
} kTones[] = { { "midtone", 2700 }, { "highlight", 3900 } };

// Primary and per-tone colour correction.
class CVxStoryboardBasicCC final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardBasicCC(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "basic cc", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        const char* const primary[] = { "saturation", "contrast", "balanceHue", "balanceStrength", "mainGain",
            "redGain", "greenGain", "blueGain", "mainOffset", "redOffset", "greenOffset", "blueOffset" };
        std::int32_t id = 100;
        for (const char* name : primary) {
            values.setReal(id, name);
            id += 100;
        }
        const bool processTones = ctx->GetBool(CVxString("processTones"));
        settings->SetBooleanParam(6000, processTones);
        if (!processTones)
            return;
        for (std::size_t i = 0; i < std::size(kComponents); ++i)
            values.setReal(kShadowIds[i], toneName("shadow", kComponents[i]).constData());
        for (const auto& tone : kTones) {
            for (std::size_t i = 0; i < std::size(kComponents); ++i)
                values.setReal(tone.firstId + std::int32_t(i) * 100, toneName(tone.prefix, kComponents[i]).constData());
        }
    }

private:
    static CVxByteArray toneName(const char* tone, const char* component)
    {
        return (CVxString(tone) + CVxString(component)).toUtf8();
    }
};

const CVxStoryboardFilterRegistration kBasicCCRegistration("basicCC", VxMakeStoryboardFilter<CVxStoryboardBasicCC>);

} // namespace
