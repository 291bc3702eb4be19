#include "VxAppFxFamilyDeclarations_p.h"

#include "VxSharedDeclarations_p.h"

// The stylising effects: cartoon and line-art looks, edges, glitter, noise, mosaic, multiple
// shots, echoes and static frames. Horror, pixel gap fill and XY derivative have nothing of their own.
namespace {

const SVxAppFxMenuItemText kLineColorPostprocessTypeItems[] = {
    { "None", "None" },
    { "Glow", "Glow" },
};

const SVxAppFxParamDeclaration kCartoonParams[] = {
    { "Grayscale", 100 },
    { "Stroke Only", 200 },
    { "Lut File", 300 },
};

const SVxAppFxParamDeclaration kEdgeParams[] = {
    { "Type", 100 },
    { "Strength", 200 },
    { "Threshold", 300 },
    { "Width", 400 },
    { "Color", 500 },
    { "Keep RGB", 600 },
    { "Sharp Intensity", 700 },
    { "Smooth Edge", 800 },
    { "Edge Shining", 900 },
};

const SVxAppFxParamDeclaration kGlitterParams[] = {
    { "Quantity", 200 },
    { "Source Path", 100 },
    { "Minus Thresh", 300 },
    { "Glitter Size", 400 },
};

const SVxAppFxParamDeclaration kLineColorParams[] = {
    { "Fill Mode", 100, kVxColorOrGradientMenuItems },
    { "Postprocess Type", 500, kLineColorPostprocessTypeItems },
    { "Color", 200 },
    { "Transparent Background", 400 },
    { "Gradient Desc", 300 },
};

const SVxAppFxParamDeclaration kLineEffectParams[] = {
    { "Style", 300 },
    { "Angle", 100 },
    { "Progress", 200 },
};

const SVxAppFxParamDeclaration kLinePaintingParams[] = {
    { "Tex File Path", 100 },
    { "Wrap Mode", 200, kVxClampRepeatMirrorMenuItems },
    { "Desc File Path", 300 },
    { "Desc String", 400 },
    { "No Desc File Cache", 500 },
};

const SVxAppFxParamDeclaration kLineRefinerParams[] = {
    { "Fill Mode", 400, kVxColorOrGradientMenuItems },
    { "Width Gain", 100 },
    { "Color", 200 },
    { "Transparent Background", 300 },
    { "Gradient Desc", 500 },
};

const SVxAppFxParamDeclaration kLineStrokingParams[] = {
    { "Desc File Path", 100 },
    { "Desc String", 200 },
    { "Line Color", 300 },
    { "Background Color", 400 },
    { "Line Width Gain", 500 },
};

const SVxAppFxParamDeclaration kMosaicParams[] = {
    { "Unit Size", 100 },
    { "Align Center", 200 },
};

const SVxAppFxParamDeclaration kMultiShotsParams[] = {
    { "Horizontal Shot Count", 100 },
    { "Vertical Shot Count", 200 },
};

const SVxAppFxParamDeclaration kNoiseParams[] = {
    { "Intensity", 100 },
    { "Density", 200 },
    { "Grayscale", 300 },
    { "Tex File Path", 400 },
    { "Tex Intensity", 500 },
    { "Tex Scale", 600 },
};

const SVxAppFxParamDeclaration kPointNetParams[] = {
    { "Tex File Path", 100 },
    { "Tex Scale", 200 },
    { "Intensity", 300 },
};

const SVxAppFxParamDeclaration kPortraitShadowFillParams[] = {
    { "Color Tolerance", 100 },
    { "Gray Min", 200 },
    { "Gray Max", 300 },
    { "Pattern File Path", 400 },
    { "Color", 500 },
    { "Translation X", 600 },
    { "Translation Y", 700 },
    { "Opacity", 800 },
};

const SVxAppFxParamDeclaration kStaticFrameParams[] = {
    { "Start Time", 100 },
    { "Interval", 200 },
    { "Frame Interval", 300 },
    { "Dont Repeat", 400 },
};

const SVxAppFxParamDeclaration kTextureStyleParams[] = {
    { "Intensity", 100 },
    { "Tex File Path", 200 },
    { "Tex Scale", 300 },
};

const SVxAppFxParamDeclaration kVideoEchoParams[] = {
    { "Echo Frame Count", 100 },
    { "Echo Frame Interval", 200 },
    { "Opacity Array", 300 },
    { "Color Array", 400 },
};

const SVxAppFxNamedDeclarations kStylizeEffects[] = {
    { "Cartoon", VxAppFxParamsOnly(kCartoonParams) },
    { "Edge", VxAppFxParamsOnly(kEdgeParams) },
    { "Glitter", VxAppFxParamsOnly(kGlitterParams) },
    { "Line Color", VxAppFxParamsOnly(kLineColorParams) },
    { "Line Effect", VxAppFxParamsOnly(kLineEffectParams) },
    { "Line Painting", VxAppFxParamsOnly(kLinePaintingParams) },
    { "Line Refiner", VxAppFxParamsOnly(kLineRefinerParams) },
    { "Line Stroking", VxAppFxParamsOnly(kLineStrokingParams) },
    { "Mosaic", VxAppFxParamsOnly(kMosaicParams) },
    { "Multi Shots", VxAppFxParamsOnly(kMultiShotsParams) },
    { "Noise", VxAppFxParamsOnly(kNoiseParams) },
    { "Point Net", VxAppFxParamsOnly(kPointNetParams) },
    { "Portrait Shadow Fill", VxAppFxParamsOnly(kPortraitShadowFillParams) },
    { "Static Frame", VxAppFxParamsOnly(kStaticFrameParams) },
    { "Texture Style", VxAppFxParamsOnly(kTextureStyleParams) },
    { "Video Echo", VxAppFxParamsOnly(kVideoEchoParams) },
};

} // namespace

SVxAppFxFamily VxStylizeDeclarations()
{
    return { kStylizeEffects, sizeof kStylizeEffects / sizeof kStylizeEffects[0] };
}
