#include "VxAppFxFamilyDeclarations_p.h"

// The effects that work on faces: beauty, face meshes, face warps and freckles.
namespace {

const SVxAppFxParamDeclaration kBeautyParams[] = {
    { "Strength", 100 },
    { "Whitening", 200 },
    { "Reddening", 300 },
    { "Default Beauty Enabled", 400 },
    { "Default Intensity", 500 },
    { "Default Sharpen Enabled", 600 },
    { "Default Beauty Lut File", 700 },
    { "Whitening Lut File", 800 },
    { "Reddening Lut File", 900 },
    { "Whitening Lut Enabled", 1000 },
    { "Fast Mode Enabled", 1100 },
};

const SVxAppFxParamDeclaration kFaceMeshExternalParams[] = {
    { "Desc File Path", 100 },
    { "Desc String", 200 },
    { "No Desc File Cache", 300 },
    { "Pitch", 400 },
    { "Yaw", 500 },
    { "Roll", 600 },
    { "Control Points String", 700 },
    { "Use Type", 800 },
    { "Detect Image Width", 900 },
    { "Detect Image Height", 1000 },
};

// Bit 0 of the flags: the faces are fitted from "Face Landmarks", the only faces the effect
// publishes; without it the warp would wait for face arrays that no name reaches.
const SVxAppFxPresetDeclaration kGeneralWarpEffectPresets[] = {
    { 110, VxParamTypeInt, nullptr, 1.0, false },
};

const SVxAppFxParamDeclaration kGeneralWarpEffectParams[] = {
    { "Warp Degree", 120 },
    { "Description File", 130 },
    { "Description", 140 },
    { "Face Landmarks", 100 },
    { "No Warp Info Cache", 160 },
};

const SVxAppFxParamDeclaration kSpecificWarpEffectParams[] = {
    { "Eye Size Warp Degree", 140 },
    { "Eye Corner Stretch Degree", 150 },
    { "Face Size Warp Degree", 300 },
    { "Face Width Warp Degree", 160 },
    { "Face Length Warp Degree", 170 },
    { "Forehead Height Warp Degree", 180 },
    { "Hairline Height Warp Degree", 190 },
    { "Malar Width Warp Degree", 200 },
    { "Jaw Width Warp Degree", 210 },
    { "Chin Length Warp Degree", 220 },
    { "Eyebrow Width Warp Degree", 230 },
    { "Eye Distance Warp Degree", 240 },
    { "Nose Length Warp Degree", 250 },
    { "Nose Width Warp Degree", 260 },
    { "Mouth Size Warp Degree", 270 },
    { "Mouth Width Warp Degree", 280 },
    { "Mouth Corner Lift Degree", 290 },
    { "Eye Angle Warp Degree", 303 },
    { "Nose Bridge Width Warp Degree", 304 },
    { "Philtrum Length Warp Degree", 305 },
    { "Input Landmark Type", 110 },
    { "Process Landmark Type", 120 },
    { "Warp Enabled", 130 },
    { "Face Landmarks", 100 },
};

const SVxAppFxParamDeclaration kFreckleParams[] = {
    { "Level", 100 },
};

const SVxAppFxNamedDeclarations kFaceEffects[] = {
    { "Beauty", VxAppFxParamsOnly(kBeautyParams) },
    { "Face Mesh External", VxAppFxParamsOnly(kFaceMeshExternalParams) },
    { "General Warp Effect", VxAppFxPresetsAndParams(kGeneralWarpEffectPresets, kGeneralWarpEffectParams) },
    { "Specific Warp Effect", VxAppFxParamsOnly(kSpecificWarpEffectParams) },
    { "Freckle", VxAppFxParamsOnly(kFreckleParams) },
};

} // namespace

SVxAppFxFamily VxFaceDeclarations()
{
    return { kFaceEffects, sizeof kFaceEffects / sizeof kFaceEffects[0] };
}
