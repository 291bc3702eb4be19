#include "VxKeyframedParams.h"

bool VxHasKeyframes(const CVxAppFxInstance& effect, const char* name)
{
    VxFxKeyframeMap keyframes;
    effect.getParamKeyframes(CVxByteArray(name), &keyframes);
    return !keyframes.empty();
}

float VxGetKeyframedFloat(const CVxAppFxInstance& effect, const char* name, std::int64_t time)
{
    if (time >= 0 && VxHasKeyframes(effect, name))
        return float(effect.getFloatParamAtTime(name, time));
    return float(effect.getFloatParam(name));
}

void VxSetKeyframedFloat(CVxAppFxInstance& effect, const char* name, float value, std::int64_t time)
{
    if (time >= 0)
        effect.setFloatParamAtTime(name, value, time);
    else
        effect.setFloatParam(name, value);
}

bool VxGetKeyframeControlPoint(const CVxAppFxInstance& effect, const CVxByteArray& name, std::int64_t time,
    double unitScale, double backward[2], double forward[2])
{
    if (time < 0 || !VxHasKeyframes(effect, name.constData()))
        return false;
    if (!effect.getKeyFrameControlPoint(name, time, backward, forward))
        return false;
    backward[1] *= unitScale;
    forward[1] *= unitScale;
    return true;
}

bool VxSetKeyframeControlPoint(CVxAppFxInstance& effect, const CVxByteArray& name, std::int64_t time,
    double unitScale, const double backward[2], const double forward[2])
{
    if (time < 0)
        return false;
    const double scaledBackward[2] = { backward[0], backward[1] / unitScale };
    const double scaledForward[2] = { forward[0], forward[1] / unitScale };
    return effect.setKeyFrameControlPoint(name, time, scaledBackward, scaledForward);
}
