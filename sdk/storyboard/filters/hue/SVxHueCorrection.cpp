/*
 * Reads the hue correction's parameters from an element at one time into a plain value, narrowing
 * them to float and leaving percentages unconverted.
 */
#include "SVxHueCorrection.h"

SVxHueCorrection SVxHueCorrection::Read(CVxStoryboardEffectInstanceContext* ctx, double time)
{
    const auto at = [&](const char* name) { return float(ctx->GetFloat(CVxString(name), time)); };
    SVxHueCorrection values;
    values.hueGain = at("hueGain");
    values.saturationGain = at("saturationGain");
    values.valueGain = at("valueGain");
    values.gains[0] = at("rGain");
    values.gains[1] = at("gGain");
    values.gains[2] = at("bGain");
    values.offsets[0] = at("rOffset");
    values.offsets[1] = at("gOffset");
    values.offsets[2] = at("bOffset");
    // Stored from left to right along the hue axis, soft limits outside and hard ones inside; the
    // uniform block takes the four in this order.
    values.hueRange[0] = at("softLeft");
    values.hueRange[1] = at("hardLeft");
    values.hueRange[2] = at("hardRight");
    values.hueRange[3] = at("softRight");
    values.saturationRange[0] = at("satSoftLeft");
    values.saturationRange[1] = at("satHardLeft");
    values.saturationRange[2] = at("satHardRight");
    values.saturationRange[3] = at("satSoftRight");
    return values;
}
