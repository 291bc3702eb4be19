#include "VxAppFxFamilyDeclarations_p.h"

#include "VxSharedDeclarations_p.h"

// The keyers, alpha effects, masks, shapes and person-segmentation effects.
namespace {

const SVxAppFxMenuItemText kMasterKeyerKeyerModeItems[] = {
    { "Master Mode", "Master Mode" },
    { "Hsv Mode", "Hsv Mode" },
    { "RGB Mode", "RGB Mode" },
};

const SVxAppFxMenuItemText kOuterGlowBlendingModeItems[] = {
    { "Add Mode", "Add Mode" },
    { "Screen Mode", "Screen Mode" },
};

const SVxAppFxMenuItemText kSegmentTypeItems[] = {
    { "Background", "Background" },
    { "Sky", "Sky" },
    { "Half Body", "Half Body" },
};

const SVxAppFxMenuItemText kShapeTypeItems[] = {
    { "Rectangle", "Rectangle" },
    { "Ellipse", "Ellipse" },
    { "Path", "Path" },
};

const SVxAppFxParamDeclaration kMasterKeyerParams[] = {
    { "Key Color", 100 },
    { "Softeness Amendment", 200 },
    { "Spill Removal", 300 },
    { "Spill Removal Intensity", 400 },
    { "Shrink Intensity", 500 },
    { "Disable Premultiply", 600 },
    { "Keyer Mode", 700, kMasterKeyerKeyerModeItems },
    { "Aperture", 800 },
    { "Sat Width", 900 },
    { "Val Width", 1000 },
    { "Hue Roll Off", 1100 },
    { "Sat Roll Off", 1200 },
    { "Val Roll Off", 1300 },
    { "RGB Softness", 1400 },
};

const SVxAppFxParamDeclaration kAlphaEdgeParams[] = {
    { "Type", 100 },
    { "Strength", 200 },
    { "Threshold", 300 },
    { "Width", 400 },
    { "Color", 500 },
    { "Keep RGB", 600 },
    { "Sharp Intensity", 700 },
    { "Smooth Edge", 800 },
};

const SVxAppFxParamDeclaration kAlphaGlowParams[] = {
    { "Blur Radius", 100 },
    { "Intensity", 200 },
    { "Inflation", 300 },
    { "Color", 400 },
    { "Threshold", 500 },
};

const SVxAppFxParamDeclaration kOuterGlowParams[] = {
    { "Blur Radius", 100 },
    { "Intensity", 200 },
    { "Color", 400 },
    { "Threshold", 300 },
    { "Blending Mode", 500, kOuterGlowBlendingModeItems },
};

const SVxAppFxParamDeclaration kInflationParams[] = {
    { "Radius", 100 },
    { "Inverse", 200 },
};

const SVxAppFxParamDeclaration kSetAlphaParams[] = {
    { "Alpha File", 100 },
    { "Clip Trim Used", 200 },
    { "Invert Alpha", 300 },
    { "Use Alpha Channel", 400 },
    { "Use Solid Src Color", 500 },
    { "Src Color Red", 600 },
    { "Src Color Green", 700 },
    { "Src Color Blue", 800 },
    { "Src Color Alpha", 900 },
};

const SVxAppFxParamDeclaration kSetSolidAlphaParams[] = {
    { "Alpha", 100 },
};

const SVxAppFxParamDeclaration kMatteParams[] = {
    { "Intensity", 100 },
    { "Fill Radius", 200 },
    { "Spatial Sigma", 300 },
    { "Range Sigma", 400 },
    { "Iterations", 500 },
    { "Downsampled Rows", 600 },
    { "Downsampled Cols", 700 },
    { "Grayscale Bins", 800 },
};

const SVxAppFxParamDeclaration kMaskGeneratorParams[] = {
    { "Region Info", 200 },
    { "Feather Width", 100 },
    { "Keep RGB", 300 },
    { "Inverse Region", 400 },
    { "Coordinate System", 500 },
    { "Feather Compensation", 600 },
    { "Text Mask Description String", 700 },
    { "Is Caption", 1000 },
    { "Fixed Feather Width", 800 },
};

const SVxAppFxParamDeclaration kShapeMaskParams[] = {
    { "Region Info", 200 },
    { "Feather Width", 100 },
    { "Keep RGB", 300 },
    { "Inverse Region", 400 },
    { "Coordinate System", 500 },
    { "Feather Compensation", 600 },
    { "Fixed Feather Width", 700 },
};

const SVxAppFxParamDeclaration kBezierMaskParams[] = {
    { "Path Info", 100 },
    { "Apply Mask", 200 },
    { "Inverse", 300 },
    { "Disable Antialiasing", 350 },
    { "Feather Width X", 400 },
    { "Feather Width Y", 500 },
    { "Expansion Width", 600 },
    { "Alpha", 700 },
};

const SVxAppFxParamDeclaration kMultiBezierMaskParams[] = {
    { "Mask Info", 100 },
    { "Apply Mask", 200 },
};

const SVxAppFxParamDeclaration kBlendWithMaskParams[] = {
    { "Ignore Background", 100 },
    { "Inverse Mask", 200 },
    { "Background Color", 300 },
};

const SVxAppFxParamDeclaration kShapeParams[] = {
    { "Type", 100, kShapeTypeItems },
    { "AnchorX", 200 },
    { "AnchorY", 300 },
    { "ScaleX", 400 },
    { "ScaleY", 500 },
    { "RotZ", 600 },
    { "TransX", 700 },
    { "TransY", 800 },
    { "CenterX", 900 },
    { "CenterY", 1000 },
    { "Width", 1100 },
    { "Height", 1200 },
    { "BorderRadius", 1300 },
    { "PathDesc", 1400 },
    { "FillMode", 1500, kVxColorOrGradientMenuItems },
    { "Color", 1600 },
    { "GradientDesc", 1700 },
    { "Antialiasing", 1800 },
};

const SVxAppFxParamDeclaration kSegmentationParams[] = {
    { "Segment Type", 100, kSegmentTypeItems },
    { "Inverse Segment", 200 },
    { "Output Mask", 300 },
    { "Detect Interval", 400 },
};

const SVxAppFxParamDeclaration kSegmentationBackgroundFillParams[] = {
    { "Segment Type", 400, kSegmentTypeItems },
    { "Tex File Path", 100 },
    { "Stretch Mode", 200 },
    { "Background Color", 300 },
    { "Detect Interval", 500 },
};

const SVxAppFxParamDeclaration kSegmentationEdgeParams[] = {
    { "Width", 100 },
    { "Color", 200 },
};

const SVxAppFxParamDeclaration kSegMaskSmoothingParams[] = {
    { "Is ROI Black", 100 },
    { "Smoothing Frame Count", 200 },
};

const SVxAppFxNamedDeclarations kKeyingEffects[] = {
    { "Master Keyer", VxAppFxParamsOnly(kMasterKeyerParams) },
    { "Alpha Edge", VxAppFxParamsOnly(kAlphaEdgeParams) },
    { "Alpha Glow", VxAppFxParamsOnly(kAlphaGlowParams) },
    { "Outer Glow", VxAppFxParamsOnly(kOuterGlowParams) },
    { "Inflation", VxAppFxParamsOnly(kInflationParams) },
    { "Set Alpha", VxAppFxParamsOnly(kSetAlphaParams) },
    { "Set Solid Alpha", VxAppFxParamsOnly(kSetSolidAlphaParams) },
    { "Matte", VxAppFxParamsOnly(kMatteParams) },
    { "Mask Generator", VxAppFxParamsOnly(kMaskGeneratorParams) },
    { "Shape Mask", VxAppFxParamsOnly(kShapeMaskParams) },
    { "Bezier Mask", VxAppFxParamsOnly(kBezierMaskParams) },
    { "Multi Bezier Mask", VxAppFxParamsOnly(kMultiBezierMaskParams) },
    { "Blend With Mask", VxAppFxParamsOnly(kBlendWithMaskParams) },
    { "Shape", VxAppFxParamsOnly(kShapeParams) },
    { "Segmentation", VxAppFxParamsOnly(kSegmentationParams) },
    { "Segmentation Background Fill", VxAppFxParamsOnly(kSegmentationBackgroundFillParams) },
    { "Segmentation Edge", VxAppFxParamsOnly(kSegmentationEdgeParams) },
    { "Seg Mask Smoothing", VxAppFxParamsOnly(kSegMaskSmoothingParams) },
};

} // namespace

SVxAppFxFamily VxKeyingDeclarations()
{
    return { kKeyingEffects, sizeof kKeyingEffects / sizeof kKeyingEffects[0] };
}
