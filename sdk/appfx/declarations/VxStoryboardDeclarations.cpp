#include "VxAppFxFamilyDeclarations_p.h"

// The effects that render a described scene: each takes the description as a file, as text or as a
// resource folder, and publishes the scene's adjustments.
namespace {

const SVxAppFxMenuItemText kFillModeItems[] = {
    { "Pan And Scan", "Pan And Scan" },
    { "Letter Box", "Letter Box" },
    { "Stretch", "Stretch" },
};

// clang-format off
const SVxAppFxParamDeclaration kStoryboardParams[] = {
    { "Description File", 100 },
    { "Description String", 110 },
    { "Resource Dir", 120 },
    { "Fill Mode", 200, kFillModeItems },
    { "No Background", 300 },
    { "Stretch Time", 400 },
    { "Track Opacity", 450 },
    { "Is Caption", 500 },
    { "Is Modular Caption", 510 },
    { "Caption Anim Period", 520 },
    { "Caption In Duration", 530 },
    { "Caption Out Duration", 540 },
    { "Enable Caption Scale Factor", 620 },
    { "Caption Scale Factor", 630 },
    { "Caption AnchorX", 710 },
    { "Caption AnchorY", 720 },
    { "Caption ScaleX", 730 },
    { "Caption ScaleY", 740 },
    { "Caption TransX", 800 },
    { "Caption TransY", 900 },
    { "Caption RotZ", 750 },
    { "Is Panoramic Caption", 910 },
    { "Caption Center Polar Angle", 920 },
    { "Caption Center Azimuth Angle", 930 },
    { "Caption Polar Angle Range", 940 },
    { "Caption Original Content Width", 950 },
    { "Caption Original Content Height", 960 },
    { "Panoramic Caption ScaleX", 970 },
    { "Panoramic Caption ScaleY", 980 },
    { "Panoramic Caption Rotation", 990 },
    { "Is Animated Sticker", 1000 },
    { "Sticker Anim Period", 1110 },
    { "Sticker In Duration", 1120 },
    { "Sticker Out Duration", 1130 },
    { "Sticker Scale", 1200 },
    { "Sticker Seperated ScaleX", 1210 },
    { "Sticker Seperated ScaleY", 1220 },
    { "Sticker Flip Hoz", 1300 },
    { "Sticker Flip Ver", 1400 },
    { "Sticker RotZ", 1500 },
    { "Sticker TransX", 1600 },
    { "Sticker TransY", 1700 },
    { "Sticker OffsetX", 1800 },
    { "Sticker OffsetY", 1900 },
    { "Is Panoramic Animated Sticker", 1910 },
    { "Sticker Center Polar Angle", 1920 },
    { "Sticker Center Azimuth Angle", 1930 },
    { "Sticker Polar Angle Range", 1940 },
    { "Sticker Original Content Width", 1950 },
    { "Sticker Original Content Height", 1960 },
    { "Panoramic Sticker Scale", 1970 },
    { "Panoramic Sticker Rotation", 1980 },
    { "Ext Image1", 2000 },
    { "Ext Image2", 2100 },
    { "Ext Image3", 2200 },
    { "Animation Effect Time Remap", 3000 },
    { "Caption Ref Image Center", 3100 },
};
const SVxAppFxParamDeclaration kStoryboard3DParams[] = {
    { "Description File", 100 },
    { "Description String", 125 },
    { "Resource Dir", 150 },
    { "Background Color", 200 },
    { "Draw Background Image", 250 },
    { "Stretch Time", 400 },
    { "Scene Anim Info", 500 },
    { "Morphing Info", 1500 },
    { "Scene Tex Control Info", 1600 },
    { "Absolute Resource Path", 2000 },
    { "Clear Cache On Load", 2100 },
    { "Update Fbx Companion File", 2200 },
};
const SVxAppFxParamDeclaration kStoryboardWipeParams[] = {
    { "Mask Description File", 100 },
    { "Overlay Description File", 200 },
    { "Mask Description String", 700 },
    { "Mask Resource Dir", 800 },
    { "Fill Mode", 300, kFillModeItems },
    { "Stretch Time", 500 },
};
const SVxAppFxParamDeclaration kGraphRendererParams[] = {
    { "Description File", 100 },
    { "Description String", 200 },
    { "Resource Dir", 300 },
    { "Progress", 400 },
};
const SVxAppFxParamDeclaration kParticleSystemParams[] = {
    { "Description File", 100 },
    { "Description String", 110 },
    { "Resource Dir", 120 },
    { "Tail Fading Duration", 130 },
};
// clang-format on

const SVxAppFxNamedDeclarations kStoryboardEffects[] = {
    { "Storyboard", VxAppFxParamsOnly(kStoryboardParams) },
    { "Storyboard 3D", VxAppFxParamsOnly(kStoryboard3DParams) },
    { "Storyboard Wipe", VxAppFxParamsOnly(kStoryboardWipeParams) },
    { "Graph Renderer", VxAppFxParamsOnly(kGraphRendererParams) },
    { "Particle System", VxAppFxParamsOnly(kParticleSystemParams) },
};

} // namespace

SVxAppFxFamily VxStoryboardDeclarations()
{
    return { kStoryboardEffects, sizeof kStoryboardEffects / sizeof kStoryboardEffects[0] };
}
