/*
 * Fills the settings of four effects whose node values need work first: a path joined to its
 * folder, a time in finer units, parameters that depend on a switch, and a transform sampled at
 * two times. Numbers are read at the record's local time, the switches without a time. Three of
 * the overrides finish with SetGraphNodeTimes; the plug-in one sets the times directly.
 */
#include "CVxGraphComputedEffects.h"

#include "CVxGraphEffectInstanceContext.h"
#include "IVxEffectSettings.h"
#include "VxGraphParamBindings.h"

#include <cstdint>

namespace {

using K = EVxGraphBinding;

// The order is part of the parameter numbering: index i goes to 500 + 100 * i for this frame and
// 1300 + 100 * i for the previous one, so rotation, at 6, goes to 1100 and 1900.
const char* const kMotionBlurTransformNames[7]
    = { "anchorX", "anchorY", "transX", "transY", "scaleX", "scaleY", "rotation" };

// Reads all seven values at one time, so that they describe a single state of the transform.
void readMotionBlurTransform(CVxGraphEffectInstanceContext* context, double time, double (&values)[7])
{
    for (int i = 0; i < 7; ++i)
        values[i] = context->GetFloat(CVxString::fromLatin1(kMotionBlurTransformNames[i]), time);
}

} // namespace

void CVxGraphLut::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    CVxString path = context->GetString(CVxString("dataFilePath"), info.localTime);
    // An empty path stays empty instead of turning into the bare folder, and is still set below.
    // The prefix is joined as it is, so it has to bring its own separator.
    if (!path.isEmpty())
        path.prepend(info.resourceDirPrefix);
    settings->SetStringParam(100, path);
    ApplyGraphParamBindings(context, info.localTime, settings, { { "intensity", 200, K::Float } });
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphPluginFx::ApplyParamValues(
    CVxGraphEffectInstanceContext*, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The conversion drops the fraction: a local time of 33.3667 becomes 33366.
    settings->SetTimes(std::int64_t(info.localTime * 1000), 0, INT64_MIN);
}

void CVxGraphCornerPin::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    // The numbers do not follow the order of the list, so each name has to keep its own. The gaps,
    // such as 700 to 1000 after topLeftY, belong to the handles below.
    ApplyGraphParamBindings(context, info.localTime, settings,
        { { "refLeft", 100, K::Float }, { "refRight", 200, K::Float }, { "refBottom", 300, K::Float },
            { "refTop", 400, K::Float }, { "topLeftX", 500, K::Float }, { "topLeftY", 600, K::Float },
            { "bottomLeftX", 1100, K::Float }, { "bottomLeftY", 1200, K::Float }, { "topRightX", 2300, K::Float },
            { "topRightY", 2400, K::Float }, { "bottomRightX", 1700, K::Float },
            { "bottomRightY", 1800, K::Float } });
    const bool antialiasing = context->GetBoolean(CVxString("antialiasing"));
    const bool useBezierHandle = context->GetBoolean(CVxString("useBezierHandle"));
    settings->SetBooleanParam(3100, antialiasing);
    // Sent in both cases, so the effect learns that handles are off as well as on.
    settings->SetBooleanParam(2900, useBezierHandle);
    // Without handles the fresh settings keep the built-in's own.
    if (useBezierHandle) {
        ApplyGraphParamBindings(context, info.localTime, settings,
            { { "topLeftBwdHandleX", 700, K::Float }, { "topLeftBwdHandleY", 800, K::Float },
                { "topLeftFwdHandleX", 900, K::Float }, { "topLeftFwdHandleY", 1000, K::Float },
                { "bottomLeftBwdHandleX", 1300, K::Float }, { "bottomLeftBwdHandleY", 1400, K::Float },
                { "bottomLeftFwdHandleX", 1500, K::Float }, { "bottomLeftFwdHandleY", 1600, K::Float },
                { "bottomRightBwdHandleX", 1900, K::Float }, { "bottomRightBwdHandleY", 2000, K::Float },
                { "bottomRightFwdHandleX", 2100, K::Float }, { "bottomRightFwdHandleY", 2200, K::Float },
                { "topRightBwdHandleX", 2500, K::Float }, { "topRightBwdHandleY", 2600, K::Float },
                { "topRightFwdHandleX", 2700, K::Float }, { "topRightFwdHandleY", 2800, K::Float } });
    }
    SetGraphNodeTimes(settings, info.localTime);
}

void CVxGraphPixelMotionBlur::ApplyParamValues(
    CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings)
{
    const double t = info.localTime;
    const double framerate = context->GetFloat(CVxString("framerate"), t);
    const double shutterAngle = context->GetFloat(CVxString("shutterAngle"), t);
    const double shutterPhase = context->GetFloat(CVxString("shutterPhase"), t);
    const bool refImageCenter = context->GetBoolean(CVxString("refImageCenter"));
    double current[7];
    readMotionBlurTransform(context, t, current);
    const double opacity = context->GetFloat(CVxString("opacity"), t);

    // One frame earlier, in the units of t; before the start, mirrored from one frame later.
    double previous[7];
    // The step is the reciprocal of the frame rate: a rate of 0.5 gives a step of 2, so t = 5
    // reads the transform at 3, while t = 1 would reach -1 and takes the mirrored branch.
    const double earlier = t - 1 / framerate;
    if (earlier >= 0) {
        readMotionBlurTransform(context, earlier, previous);
    } else {
        double next[7];
        readMotionBlurTransform(context, t + 1 / framerate, next);
        // Extends the motion backwards in a straight line: with 10 now and 14 one frame later, the
        // previous value is 6, the same change of 4 per frame.
        for (int i = 0; i < 7; ++i)
            previous[i] = 2 * current[i] - next[i];
    }

    settings->SetFloatParam(100, framerate);
    settings->SetFloatParam(200, shutterAngle);
    settings->SetFloatParam(300, shutterPhase);
    settings->SetBooleanParam(400, refImageCenter);
    // The current transform fills 500 to 1100, opacity takes 1200 and the previous transform fills
    // 1300 to 1900. Opacity is sent for the current time only.
    for (int i = 0; i < 7; ++i)
        settings->SetFloatParam(500 + 100 * i, current[i]);
    settings->SetFloatParam(1200, opacity);
    for (int i = 0; i < 7; ++i)
        settings->SetFloatParam(1300 + 100 * i, previous[i]);
    SetGraphNodeTimes(settings, t);
}
