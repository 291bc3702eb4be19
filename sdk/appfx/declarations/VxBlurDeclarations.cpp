#include "VxAppFxFamilyDeclarations_p.h"

#include "VxSharedDeclarations_p.h"

// The blur, motion-blur, sharpen and noise-reduction effects.
namespace {

const SVxAppFxMenuItemText kBoxBlurOrientationItems[] = {
    { "Default", "Default" },
    { "Vertical", "Vertical" },
    { "Horizental", "Horizental" },
};

const SVxAppFxParamDeclaration kBoxBlurParams[] = {
    { "Orientation", 300, kBoxBlurOrientationItems },
    { "Radius", 100 },
};

// The fast and the Gaussian blur: one name, each over its own built-in definition.
const SVxAppFxParamDeclaration kBlurRadiusParams[] = {
    { "Radius", 100 },
};

const SVxAppFxParamDeclaration kDirBlurParams[] = {
    { "Length", 100 },
    { "Angle", 200 },
    { "Mipmap", 300 },
};

const SVxAppFxParamDeclaration kZoomBlurParams[] = {
    { "Length", 100 },
    { "Center X", 200 },
    { "Center Y", 300 },
    { "Mipmap", 400 },
};

const SVxAppFxParamDeclaration kSpiralBlurParams[] = {
    { "Center X", 100 },
    { "Center Y", 200 },
    { "Radius", 300 },
    { "Angle", 400 },
    { "Rotation Angle", 500 },
    { "Full Screen", 600 },
    { "Mipmap", 700 },
    { "Coordinate System Type", 800, kVxCoordinateSystemMenuItems },
};

const SVxAppFxParamDeclaration kSurfaceBlurParams[] = {
    { "Thresh", 100 },
    { "Radius", 200 },
};

const SVxAppFxParamDeclaration kCarMotionBlurParams[] = {
    { "Length", 100 },
    { "Center X", 300 },
    { "Center Y", 200 },
};

const SVxAppFxParamDeclaration kPixelMotionBlurParams[] = {
    { "Framerate", 100 },
    { "Shutter Angle", 200 },
    { "Shutter Phase", 300 },
    { "Ref Image Center", 400 },
    { "Anchor X", 500 },
    { "Anchor Y", 600 },
    { "Trans X", 700 },
    { "Trans Y", 800 },
    { "Scale X", 900 },
    { "Scale Y", 1000 },
    { "Rotation", 1100 },
    { "Opacity", 1200 },
    { "Prev Anchor X", 1300 },
    { "Prev Anchor Y", 1400 },
    { "Prev Trans X", 1500 },
    { "Prev Trans Y", 1600 },
    { "Prev Scale X", 1700 },
    { "Prev Scale Y", 1800 },
    { "Prev Rotation", 1900 },
};

const SVxAppFxParamDeclaration kEmptinessParams[] = {
    { "Length", 100 },
};

const SVxAppFxParamDeclaration kBilateralFilterParams[] = {
    { "Intensity", 100 },
    { "Norm Factor", 200 },
    { "Sample Count", 300 },
};

const SVxAppFxParamDeclaration kDenoiseParams[] = {
    { "Intensity", 100 },
};

const SVxAppFxParamDeclaration kDefinitionParams[] = {
    { "Intensity", 100 },
    { "Highlight Boost", 110 },
};

const SVxAppFxParamDeclaration kHighpassParams[] = {
    { "Radius", 100 },
    { "Surface Blur Thresh", 200 },
};

const SVxAppFxParamDeclaration kSharpenParams[] = {
    { "Radius", 100 },
    { "Amount", 200 },
};

const SVxAppFxParamDeclaration kNeatParams[] = {
    { "Intensity", 100 },
    { "Details Intensity", 200 },
    { "Blur Thresh", 300 },
    { "Blur Radius", 400 },
    { "Employ Skin Key", 600 },
};

const SVxAppFxNamedDeclarations kBlurEffects[] = {
    { "Box Blur", VxAppFxParamsOnly(kBoxBlurParams) },
    { "Fast Blur", VxAppFxParamsOnly(kBlurRadiusParams) },
    { "Gaussian Blur", VxAppFxParamsOnly(kBlurRadiusParams) },
    { "Dir Blur", VxAppFxParamsOnly(kDirBlurParams) },
    { "Zoom Blur", VxAppFxParamsOnly(kZoomBlurParams) },
    { "Spiral Blur", VxAppFxParamsOnly(kSpiralBlurParams) },
    { "Surface Blur", VxAppFxParamsOnly(kSurfaceBlurParams) },
    { "Particle Blur", VxAppFxParamsOnly(kVxRadiusAndAngleParams) },
    { "Car Motion Blur", VxAppFxParamsOnly(kCarMotionBlurParams) },
    { "Pixel Motion Blur", VxAppFxParamsOnly(kPixelMotionBlurParams) },
    { "Emptiness", VxAppFxParamsOnly(kEmptinessParams) },
    { "Bilateral Filter", VxAppFxParamsOnly(kBilateralFilterParams) },
    { "Denoise", VxAppFxParamsOnly(kDenoiseParams) },
    { "Definition", VxAppFxParamsOnly(kDefinitionParams) },
    { "Highpass", VxAppFxParamsOnly(kHighpassParams) },
    { "Sharpen", VxAppFxParamsOnly(kSharpenParams) },
    { "Neat", VxAppFxParamsOnly(kNeatParams) },
};

} // namespace

SVxAppFxFamily VxBlurDeclarations()
{
    return { kBlurEffects, sizeof kBlurEffects / sizeof kBlurEffects[0] };
}
