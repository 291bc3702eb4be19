#include "VxStoryboardKaleidoPlacement.h"

void VxSetKaleidoPlacement(const CVxStoryboardFilterValues& values, std::int32_t centerXId, std::int32_t centerYId)
{
    values.setChoice(800, "wrapMode", { { "repeat", 2 }, { "mirror", 1 } }, 0);
    const float centerX = values.length("centerX");
    const float centerY = values.length("centerY");
    const float shiftX = values.length("insideShiftX");
    const float shiftY = values.length("insideShiftY");
    IVxEffectSettings* settings = values.settings();
    settings->SetFloatParam(centerXId, centerX);
    settings->SetFloatParam(centerYId, centerY);
    settings->SetFloatParam(600, shiftX);
    settings->SetFloatParam(700, shiftY);
}
