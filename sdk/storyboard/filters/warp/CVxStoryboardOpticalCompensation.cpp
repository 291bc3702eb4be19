#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Undoes or adds a lens's field-of-view distortion.
class CVxStoryboardOpticalCompensation final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardOpticalCompensation(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "optical compensation", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "fov");
        values.setBool(200, "invert");
        values.setText(300, "fovAxis");
        values.setText(400, "wrapMode");
        values.setBool(500, "enableAxisX");
        values.setBool(600, "enableAxisY");
        values.setReal(700, "centerX");
        values.setReal(800, "centerY");
        values.setTextAt(900, "compensationMode");
    }
};

const CVxStoryboardFilterRegistration kOpticalCompensationRegistration(
    "opticalCompensation", VxMakeStoryboardFilter<CVxStoryboardOpticalCompensation>);

} // namespace
