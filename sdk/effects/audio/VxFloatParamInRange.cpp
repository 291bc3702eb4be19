/*
 * Reads a float parameter and limits it to its declared range, or returns it unchanged when no
 * descriptor or definition is found.
 */
#include "VxFloatParamInRange_p.h"

#include "CVxLightUnknown.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "SVxParamDef.h"

#include <cmath>

double VxFloatParamInRange(IVxEffectSettings* settings, std::int32_t id)
{
    const double value = settings->GetFloatParam(id);
    IVxEffectDescriptor* descriptor = nullptr;
    if (settings->GetEffectDescriptor(&descriptor) < 0 || !descriptor)
        return value;
    const CVxComPtr<IVxEffectDescriptor> held(descriptor);
    const SVxParamDef* def = descriptor->GetParamDef(id);
    if (!def)
        return value;
    // The order matters for NaN: fmax drops it in favour of the minimum, while an inner fmin would
    // yield the maximum.
    return std::fmin(std::fmax(value, def->floatMinimum), def->floatMaximum);
}
