#include "VxAppFxFamilyDeclarations_p.h"

#include "VxSharedDeclarations_p.h"

// The warps, lens models, kaleidoscopes, tiling and signal effects.
namespace {

const SVxAppFxMenuItemText kGridModeItems[] = {
    { "Grid", "Grid" },
    { "Line", "Line" },
    { "Point", "Point" },
};

const SVxAppFxParamDeclaration kCameraDistortionParams[] = {
    { "Intensity", 100 },
    { "Wrap Mode", 200 },
    { "Center X", 300 },
    { "Center Y", 400 },
    { "K1 X", 500 },
    { "K2 X", 600 },
    { "K3 X", 700 },
    { "K1 Y", 800 },
    { "K2 Y", 900 },
    { "K3 Y", 1000 },
};

const SVxAppFxParamDeclaration kDistortionCorrectionParams[] = {
    { "Camera Matrix", 100 },
    { "New Camera Matrix", 200 },
    { "Distort Coeff", 300 },
    { "Orignal Width", 400 },
    { "Orignal Height", 500 },
};

const SVxAppFxParamDeclaration kOpticalCompensationParams[] = {
    { "FOV", 100 },
    { "Invert", 200 },
    { "X", 300 },
    { "Wrap Mode", 400 },
    { "Enable Axis X", 500 },
    { "Enable Axis Y", 600 },
    { "Center X", 700 },
    { "Center Y", 800 },
    { "Compensation Mode", 900 },
};

const SVxAppFxParamDeclaration kDistortionParams[] = {
    { "Curve", 100 },
    { "Is Vertical", 200 },
    { "Intensity", 300 },
    { "Wrap Mode", 400 },
};

const SVxAppFxParamDeclaration kDisplaceParams[] = {
    { "Tex File Path", 100 },
    { "Grayscale Preprocess", 200 },
    { "Horizontal Scale", 300 },
    { "Vertical Scale", 400 },
    { "Wrap Mode", 500, kVxClampRepeatMirrorMenuItems },
};

const SVxAppFxParamDeclaration kTextureWarpParams[] = {
    { "Tex File Path", 100 },
    { "Shift Vector By Luma", 200 },
};

const SVxAppFxParamDeclaration kChromaticAberrationParams[] = {
    { "R Shift Vector", 100 },
    { "G Shift Vector", 200 },
    { "B Shift Vector", 300 },
    { "Blending Mode", 400 },
    { "Variation Mode", 500 },
    { "Wrap Mode", 550 },
    { "Blur Radius", 600 },
    { "Grayscale", 700 },
    { "Use Separated Vector", 800 },
    { "R Shift X", 900 },
    { "R Shift Y", 1000 },
    { "G Shift X", 1100 },
    { "G Shift Y", 1200 },
    { "B Shift X", 1300 },
    { "B Shift Y", 1400 },
};

const SVxAppFxParamDeclaration kGridParams[] = {
    { "Amplitude", 100 },
    { "Mode", 200, kGridModeItems },
};

const SVxAppFxParamDeclaration kKaleidoParams[] = {
    { "Z Dist", 100 },
    { "Z Dist Inside", 900 },
    { "Center X", 200 },
    { "Center Y", 300 },
    { "Rotation Inside", 500 },
    { "Shift Inside X", 600 },
    { "Shift Inside Y", 700 },
    { "Wrap Mode", 800, kVxTextureWrapMenuItems },
    { "Rotation", 400 },
};

const SVxAppFxParamDeclaration kKaleidoRadialParams[] = {
    { "Slices", 100 },
    { "Z Dist", 200 },
    { "Center X", 300 },
    { "Center Y", 400 },
    { "Rotation Inside", 500 },
    { "Rotation Kaleido", 900 },
    { "Shift Inside X", 600 },
    { "Shift Inside Y", 700 },
    { "Wrap Mode", 800, kVxTextureWrapMenuItems },
};

const SVxAppFxParamDeclaration kLiquefactionParams[] = {
    { "Point X", 100 },
    { "Point Y", 200 },
    { "Radius", 300 },
    { "Type", 400 },
};

const SVxAppFxParamDeclaration kMeshWarpParams[] = {
    { "Warp Info", 100 },
    { "Antialiasing", 200 },
};

const SVxAppFxParamDeclaration kNoiseWaveParams[] = {
    { "Wave Length", 100 },
    { "Wave Amplify", 200 },
    { "Noise Magnitude", 300 },
    { "Wave Frequency", 400 },
};

const SVxAppFxParamDeclaration kWaterRippleParams[] = {
    { "Pattern Path", 100 },
};

const SVxAppFxParamDeclaration kVRRotationParams[] = {
    { "Angle X", 100 },
    { "Angle Y", 200 },
};

const SVxAppFxParamDeclaration kMotionTileParams[] = {
    { "Center X", 100 },
    { "Center Y", 200 },
    { "Tile Width", 300 },
    { "Tile Height", 400 },
    { "Output Width", 500 },
    { "Output Height", 600 },
    { "Mirror Edges", 700 },
    { "Phase", 800 },
    { "Horizontal Phase Shift", 900 },
};

const SVxAppFxParamDeclaration kSignalGeneratorParams[] = {
    { "Start Time", 100 },
    { "Period", 200 },
    { "Amplitude", 300 },
    { "Amplitude Thresh", 400 },
    { "Repeat", 500 },
    { "Angle", 600 },
    { "Coordinate System Type", 700, kVxCoordinateSystemMenuItems },
};

const SVxAppFxNamedDeclarations kWarpEffects[] = {
    { "Camera Distortion", VxAppFxParamsOnly(kCameraDistortionParams) },
    { "Distortion Correction", VxAppFxParamsOnly(kDistortionCorrectionParams) },
    { "Optical Compensation", VxAppFxParamsOnly(kOpticalCompensationParams) },
    { "Distortion", VxAppFxParamsOnly(kDistortionParams) },
    { "Displace", VxAppFxParamsOnly(kDisplaceParams) },
    { "Texture Warp", VxAppFxParamsOnly(kTextureWarpParams) },
    { "Chromatic Aberration", VxAppFxParamsOnly(kChromaticAberrationParams) },
    { "Grid", VxAppFxParamsOnly(kGridParams) },
    { "Kaleido", VxAppFxParamsOnly(kKaleidoParams) },
    { "Kaleido Radial", VxAppFxParamsOnly(kKaleidoRadialParams) },
    { "Liquefaction", VxAppFxParamsOnly(kLiquefactionParams) },
    { "Vortex", VxAppFxParamsOnly(kVxRadiusAndAngleParams) },
    { "Mesh Warp", VxAppFxParamsOnly(kMeshWarpParams) },
    { "Noise Wave", VxAppFxParamsOnly(kNoiseWaveParams) },
    { "Water Ripple", VxAppFxParamsOnly(kWaterRippleParams) },
    { "VR Rotation", VxAppFxParamsOnly(kVRRotationParams) },
    { "Motion Tile", VxAppFxParamsOnly(kMotionTileParams) },
    { "Signal Generator", VxAppFxParamsOnly(kSignalGeneratorParams) },
};

} // namespace

SVxAppFxFamily VxWarpDeclarations()
{
    return { kWarpEffects, sizeof kWarpEffects / sizeof kWarpEffects[0] };
}
