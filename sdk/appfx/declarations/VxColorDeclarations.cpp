#include "VxAppFxFamilyDeclarations_p.h"

// The colour effects. "CC Basic" names its zones' controls "<zone> <control>"; "Color Property" names three
// of the same built-in ids on its own.
namespace {

const SVxAppFxMenuItemText kColorOffsetOffsetSpaceItems[] = {
    { "YUV", "YUV" },
    { "HSV", "HSV" },
};

const SVxAppFxParamDeclaration kCCBasicParams[] = {
    { "Is Process Other Tones", 6000 },
    { "Master Saturation", 100 },
    { "Master Contrast", 200 },
    { "Master Balance Hue", 300 },
    { "Master Balance Strength", 400 },
    { "Master Gain Master", 500 },
    { "Master Gain Red", 600 },
    { "Master Gain Green", 700 },
    { "Master Gain Blue", 800 },
    { "Master Offset Master", 900 },
    { "Master Offset Red", 1000 },
    { "Master Offset Green", 1100 },
    { "Master Offset Blue", 1200 },
    { "Shadows Saturation", 1300 },
    { "Shadows Contrast", 1400 },
    { "Shadows Balance Hue", 1500 },
    { "Shadows Balance Strength", 1600 },
    { "Shadows Gain Master", 1700 },
    { "Shadows Gain Red", 1800 },
    { "Shadows Gain Green", 1900 },
    { "Shadows Gain Blue", 2200 },
    { "Shadows Offset Master", 2300 },
    { "Shadows Offset Red", 2400 },
    { "Shadows Offset Green", 2500 },
    { "Shadows Offset Blue", 2600 },
    { "Midtones Saturation", 2700 },
    { "Midtones Contrast", 2800 },
    { "Midtones Balance Hue", 2900 },
    { "Midtones Balance Strength", 3000 },
    { "Midtones Gain Master", 3100 },
    { "Midtones Gain Red", 3200 },
    { "Midtones Gain Green", 3300 },
    { "Midtones Gain Blue", 3400 },
    { "Midtones Offset Master", 3500 },
    { "Midtones Offset Red", 3600 },
    { "Midtones Offset Green", 3700 },
    { "Midtones Offset Blue", 3800 },
    { "Highlights Saturation", 3900 },
    { "Highlights Contrast", 4000 },
    { "Highlights Balance Hue", 4100 },
    { "Highlights Balance Strength", 4200 },
    { "Highlights Gain Master", 4300 },
    { "Highlights Gain Red", 4400 },
    { "Highlights Gain Green", 4500 },
    { "Highlights Gain Blue", 4600 },
    { "Highlights Offset Master", 4700 },
    { "Highlights Offset Red", 4800 },
    { "Highlights Offset Green", 4900 },
    { "Highlights Offset Blue", 5000 },
};

const SVxAppFxParamDeclaration kColorPropertyParams[] = {
    { "Brightness", 500 },
    { "Saturation", 100 },
    { "Contrast", 200 },
};

const SVxAppFxParamDeclaration kBasicImageAdjustParams[] = {
    { "Exposure", 100 },
    { "Highlight", 200 },
    { "Shadow", 300 },
    { "Brightness", 400 },
    { "Contrast", 500 },
    { "Blackpoint", 600 },
    { "Saturation", 700 },
    { "Vibrance", 800 },
    { "Video Mode", 900 },
};

const SVxAppFxParamDeclaration kColorOffsetParams[] = {
    { "Color", 100 },
    { "Offset Space", 200, kColorOffsetOffsetSpaceItems },
};

const SVxAppFxParamDeclaration kTintParams[] = {
    { "Temperature", 100 },
    { "Tint", 200 },
};

const SVxAppFxParamDeclaration kLutParams[] = {
    { "Data File Path", 100 },
    { "Intensity", 200 },
};

const SVxAppFxParamDeclaration kFillColorParams[] = {
    { "Color", 100 },
    { "Color R", 400 },
    { "Color G", 500 },
    { "Color B", 600 },
    { "Color A", 700 },
    { "Fill Luma", 200 },
    { "Ignore Texture", 300 },
    { "Inverse", 800 },
};

const SVxAppFxParamDeclaration kVignetteParams[] = {
    { "Degree", 100 },
    { "Color", 110 },
    { "Min Alpha", 120 },
    { "Max Alpha", 130 },
};

const SVxAppFxParamDeclaration kHdrParams[] = {
    { "Type", 100 },
    { "Luminance", 200 },
    { "Matrix In", 300 },
    { "Matrix Out", 400 },
};

const SVxAppFxParamDeclaration kMidTonesParams[] = {
    { "Color Tolerance", 100 },
    { "Gray Min", 200 },
    { "Gray Max", 300 },
    { "Inverse", 400 },
};

const SVxAppFxNamedDeclarations kColorEffects[] = {
    { "CC Basic", VxAppFxParamsOnly(kCCBasicParams) },
    { "Color Property", VxAppFxParamsOnly(kColorPropertyParams) },
    { "BasicImageAdjust", VxAppFxParamsOnly(kBasicImageAdjustParams) },
    { "Color Offset", VxAppFxParamsOnly(kColorOffsetParams) },
    { "Tint", VxAppFxParamsOnly(kTintParams) },
    { "Lut", VxAppFxParamsOnly(kLutParams) },
    { "Fill Color", VxAppFxParamsOnly(kFillColorParams) },
    { "Vignette", VxAppFxParamsOnly(kVignetteParams) },
    { "Hdr", VxAppFxParamsOnly(kHdrParams) },
    { "Mid Tones", VxAppFxParamsOnly(kMidTonesParams) },
};

} // namespace

SVxAppFxFamily VxColorDeclarations()
{
    return { kColorEffects, sizeof kColorEffects / sizeof kColorEffects[0] };
}
