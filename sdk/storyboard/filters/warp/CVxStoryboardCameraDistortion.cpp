#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Lens distortion with radial coefficients per axis.
class CVxStoryboardCameraDistortion final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardCameraDistortion(
        const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "camera distortion", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setReal(100, "intensity");
        values.setReal(300, "centerX");
        values.setReal(400, "centerY");
        values.setReal(500, "k1X");
        values.setReal(600, "k2X");
        values.setReal(700, "k3X");
        values.setReal(800, "k1Y");
        values.setReal(900, "k2Y");
        values.setReal(1000, "k3Y");
        values.setText(200, "wrapMode");
    }
};

const CVxStoryboardFilterRegistration kCameraDistortionRegistration(
    "cameraDistortion", VxMakeStoryboardFilter<CVxStoryboardCameraDistortion>);

} // namespace
