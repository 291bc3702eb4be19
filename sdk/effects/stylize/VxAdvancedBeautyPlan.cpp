/*
 * Turns the effect's settings and the output frame into a plan: geometry and format come from the
 * frame, tuning values are copied as they are, and strengths pass through one threshold. A
 * strength that fails it leaves its field at the zero the plan starts with. The stage list is
 * derived from those fields, so it has to be built after them. The memory budget reads only the
 * plan's variant and size.
 */
#include "SVxAdvancedBeautyPlan_p.h"

#include "IVxEffectSettings.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

CVxString pathOr(const CVxString& path, const char* fallback)
{
    return path.isEmpty() ? CVxString(fallback) : path;
}

} // namespace

bool VxAdvancedBeautyEnabled(double value)
{
    // The absolute value makes a negative strength count too, so -0.5 is enabled, while NaN is
    // not.
    return std::fabs(float(value)) > 0.00001f;
}

SVxAdvancedBeautyPlan VxBuildAdvancedBeautyPlan(IVxEffectSettings* settings, IVxVideoFrame* output)
{
    SVxAdvancedBeautyPlan plan;
    plan.position = VxFramePosition(output);
    output->GetPixelAspectRatio(&plan.pixelAspectRatio);
    output->GetProxyScale(&plan.proxyScale);
    plan.pixelFormat = output->GetPixelFormat();
    plan.variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // Halving rounds down, 1081 to 540, and the minimum of 1 keeps a one-pixel side from giving an
    // empty mask.
    plan.maskPosition = { std::max(plan.position.width / 2, 1u), std::max(plan.position.height / 2, 1u), 0, 0 };
    CVxRefCountedObjBase* landmarks = nullptr;
    settings->GetObjectParam(100, &landmarks);
    plan.landmarks.reset(landmarks);

    plan.neatBlendMode = settings->GetMenuParam(220);
    plan.neatDetails = settings->GetFloatParam(230);
    plan.neatBlurThreshold = settings->GetFloatParam(240);
    plan.neatBlurRadius = settings->GetFloatParam(250);
    plan.skinKey = settings->GetBooleanParam(210);
    plan.matteFillRadius = settings->GetFloatParam(1000);
    plan.matteSpatialSigma = settings->GetFloatParam(1100);
    plan.matteRangeSigma = settings->GetFloatParam(1200);
    plan.matteIterations = settings->GetIntParam(1300);
    plan.matteRows = settings->GetIntParam(1400);
    plan.matteColumns = settings->GetIntParam(1500);
    plan.matteBins = settings->GetIntParam(1600);

    const double face = settings->GetFloatParam(200);
    const double darkCircles = settings->GetFloatParam(300);
    const double folds = settings->GetFloatParam(400);
    const double eyes = settings->GetFloatParam(500);
    const double teeth = settings->GetFloatParam(700);
    const double matte = settings->GetFloatParam(900);
    plan.lutFeatures[0].region = 3;
    plan.lutFeatures[1].region = 5;
    plan.lutFeatures[2].region = 7;
    if (VxAdvancedBeautyEnabled(face))
        plan.smoothingWeights[0] = float(0.8 * face);
    // One strength feeds two stages: at 0.5 the colour lookup gets intensity 0.5 and the under-eye
    // smoothing weight becomes 0.4.
    if (VxAdvancedBeautyEnabled(darkCircles)) {
        plan.lutFeatures[2].intensity = float(darkCircles);
        plan.lutFeatures[2].lutPath = pathOr(settings->GetStringParam(310), ":/videoeffect/assets/dark_circles.zvlut");
        plan.smoothingWeights[1] = float(0.8 * darkCircles);
    }
    if (VxAdvancedBeautyEnabled(folds))
        plan.smoothingWeights[2] = float(0.8 * folds);
    if (VxAdvancedBeautyEnabled(eyes)) {
        plan.lutFeatures[0].intensity = float(eyes);
        plan.lutFeatures[0].lutPath = pathOr(settings->GetStringParam(600), ":/videoeffect/assets/brighten_eyes.zvlut");
    }
    if (VxAdvancedBeautyEnabled(teeth)) {
        plan.lutFeatures[1].intensity = float(teeth);
        plan.lutFeatures[1].lutPath = pathOr(settings->GetStringParam(800), ":/videoeffect/assets/whiten_teeth.zvlut");
    }
    if (VxAdvancedBeautyEnabled(matte))
        plan.matteStrength = float(matte);

    const auto enabled = [](float value) { return VxAdvancedBeautyEnabled(value); };
    // The test sees the scaled weights: a dark-circles strength of 0.000012 passes above, but its
    // weight of 0.0000096 fails here, so alone it brings in colour lookup without smoothing.
    if (std::any_of(plan.smoothingWeights.begin(), plan.smoothingWeights.end(), enabled))
        plan.stages.push_back(SVxAdvancedBeautyPlan::Smoothing);
    if (enabled(plan.matteStrength))
        plan.stages.push_back(SVxAdvancedBeautyPlan::Matte);
    if (std::any_of(plan.lutFeatures.begin(), plan.lutFeatures.end(),
            [&](const SVxAdvancedBeautyPlan::SLutFeature& feature) { return enabled(feature.intensity); }))
        plan.stages.push_back(SVxAdvancedBeautyPlan::ColourLookup);
    return plan;
}

std::uint64_t VxAdvancedBeautyBudget(const SVxAdvancedBeautyPlan& plan)
{
    // Four frames at 4 bytes a pixel make 16, at 8 bytes for half float 32, so 1920 x 1080 needs
    // 33,177,600 bytes or twice that. Widening the first factor keeps the whole product in 64
    // bits.
    return std::uint64_t(plan.variant == 1 ? 32 : 16) * plan.position.width * plan.position.height;
}
