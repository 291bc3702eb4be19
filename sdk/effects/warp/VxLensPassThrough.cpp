/*
 * Takes the magnitude in single precision, so negative strengths count alike.
 */
#include "VxLensPassThrough_p.h"

#include "IVxEffectSettings.h"

#include <cmath>

bool VxLensStrengthVanishes(IVxEffectSettings* settings)
{
    return std::fabs(float(settings->GetFloatParam(100))) <= 0.00001f;
}
