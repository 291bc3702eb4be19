#include "CVxColorArray.h"
#include "CVxFloatArray.h"
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "CVxStringList.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Echoes of earlier frames with opacities and colours from "|"-separated lists; the history lives
// in the element's effect context.
class CVxStoryboardVideoEcho final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardVideoEcho(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "video echo", IdentityWithContext | RenderWithContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setInteger(100, "frameCount");
        values.setInteger(200, "frameInterval");

        CVxRefPtr<CVxFloatArray> opacities(new CVxFloatArray);
        for (const CVxString& part : values.textAt("opacityArray").split(CVxChar('|')))
            opacities->values().push_back(part.toFloat());
        settings->SetObjectParam(300, opacities.get());

        CVxRefPtr<CVxColorArray> colors(new CVxColorArray);
        for (const CVxString& part : values.textAt("colorArray").split(CVxChar('|'))) {
            const CVxStringList fields = part.split(CVxChar(','));
            if (fields.size() != 4)
                continue;
            colors->colors().push_back(
                { fields[0].toFloat(), fields[1].toFloat(), fields[2].toFloat(), fields[3].toFloat() });
        }
        settings->SetObjectParam(400, colors.get());
    }
};

const CVxStoryboardFilterRegistration kVideoEchoRegistration(
    "videoEcho", VxMakeStoryboardFilter<CVxStoryboardVideoEcho>);

} // namespace
