#include "VxAppFxFamilyDeclarations_p.h"

#include "VxSharedDeclarations_p.h"

// The effects that place, transform and cut a picture on the canvas. The positioner's video effect
// packages are named by id; each render resolves the ids into the file and 3D parameters beside
// them.
namespace {

const SVxAppFxMenuItemText kPositionerFillModeItems[] = {
    { "PanAndScan", "Pan And Scan" },
    { "AspectFit", "Aspect Fit" },
    { "Stretch", "Stretch" },
};
const SVxAppFxMenuItemText kPositionerBackgroundModeItems[] = {
    { "Color Solid", "Solid Color" },
    { "Blur", "Blur" },
    { "Image File", "Image File" },
};

const SVxAppFxParamDeclaration kPositionerParams[] = {
    { "Fill Mode", 100, kPositionerFillModeItems },
    { "Scan Value", 120 },
    { "Pan Value", 110 },
    { "Scale X", 130 },
    { "Scale Y", 200 },
    { "Rotation", 300 },
    { "Anchor X", 400 },
    { "Anchor Y", 500 },
    { "Trans X", 600 },
    { "Trans Y", 700 },
    { "Enable MultiSample", 810 },
    { "Opacity", 800 },
    { "Wrap Mode", 1600, kVxTextureWrapMenuItems },
    { "Background Mode", 1300, kPositionerBackgroundModeItems },
    { "Background Color", 1400 },
    { "Background Image", 1410 },
    { "Background Image Pan", 1420 },
    { "Background Blur Radius", 1500 },
    { "Enable Background Rotation", 1510 },
    { "Resource Dir", 1700 },
    { "Package Id", 1800 },
    { "Description File", 1900 },
    { "Description String", 2000 },
    { "Is Storyboard 3D", 2100 },
    { "Post Package Id", 2200 },
    { "Post Description File", 2300 },
    { "Post Description String", 2400 },
    { "Is Post Storyboard 3D", 2500 },
    { "Package Effect In", 2600 },
    { "Package Effect Out", 2700 },
    { "Package2 Id", 2800 },
    { "Package2 Description File", 2900 },
    { "Package2 Description String", 3000 },
    { "Package2 Is Storyboard 3D", 3100 },
    { "Post Package2 Id", 3200 },
    { "Post Package2 Description File", 3300 },
    { "Post Package2 Description String", 3400 },
    { "Package2 Is Post Storyboard 3D", 3500 },
    { "Package2 Effect In", 3600 },
    { "Package2 Effect Out", 3700 },
    { "Mask Region Info", 3800 },
    { "Mask Feather Width", 3900 },
    { "Mask Inverse Region", 4000 },
    { "Mask Coordinate System", 4100 },
    { "Disable Ambiguous Crop", 4200 },
};

const SVxAppFxParamDeclaration kTransform2DParams[] = {
    { "Scale X", 100 },
    { "Scale Y", 200 },
    { "Rotation", 300 },
    { "Rotation X", 310 },
    { "Rotation Y", 320 },
    { "Anchor X", 400 },
    { "Anchor Y", 500 },
    { "Trans X", 600 },
    { "Trans Y", 700 },
    { "Opacity", 800 },
    { "Is Normalized Coord", 2300 },
    { "Ref Image Center", 2400 },
    { "Tex Wrap Mode", 900, kVxTextureWrapMenuItems },
    { "Tex Anchor X", 1000 },
    { "Tex Anchor Y", 1100 },
    { "Tex Scale X", 1200 },
    { "Tex Scale Y", 1300 },
    { "Tex Rotation", 1400 },
    { "Tex Trans X", 1500 },
    { "Tex Trans Y", 1600 },
    { "Multisample", 2200 },
};

const SVxAppFxParamDeclaration kCropParams[] = {
    { "Bounding Left", 100 },
    { "Bounding Right", 200 },
    { "Bounding Top", 300 },
    { "Bounding Bottom", 400 },
};

const SVxAppFxParamDeclaration kCornerPinParams[] = {
    { "Ref Left", 100 },
    { "Ref Right", 200 },
    { "Ref Bottom", 300 },
    { "Ref Top", 400 },
    { "Top Left X", 500 },
    { "Top Left Y", 600 },
    { "Top Left Bwd Handle X", 700 },
    { "Top Left Bwd Handle Y", 800 },
    { "Top Left Fwd Handle X", 900 },
    { "Top Left Fwd Handle Y", 1000 },
    { "Bottom Left X", 1100 },
    { "Bottom Left Y", 1200 },
    { "Bottom Left Bwd Handle X", 1300 },
    { "Bottom Left Bwd Handle Y", 1400 },
    { "Bottom Left Fwd Handle X", 1500 },
    { "Bottom Left Fwd Handle Y", 1600 },
    { "Bottom Right X", 1700 },
    { "Bottom Right Y", 1800 },
    { "Bottom Right Bwd Handle X", 1900 },
    { "Bottom Right Bwd Handle Y", 2000 },
    { "Bottom Right Fwd Handle X", 2100 },
    { "Bottom Right Fwd Handle Y", 2200 },
    { "Top Right X", 2300 },
    { "Top Right Y", 2400 },
    { "Top Right Bwd Handle X", 2500 },
    { "Top Right Bwd Handle Y", 2600 },
    { "Top Right Fwd Handle X", 2700 },
    { "Top Right Fwd Handle Y", 2800 },
    { "Use Bezier Handle", 2900 },
    { "Smooth Warp", 3000 },
    { "Antialiasing", 3100 },
};

const SVxAppFxNamedDeclarations kPlacementEffects[] = {
    { "Positioner", VxAppFxParamsOnly(kPositionerParams) },
    { "Transform 2D", VxAppFxParamsOnly(kTransform2DParams) },
    { "Crop", VxAppFxParamsOnly(kCropParams) },
    { "Corner Pin", VxAppFxParamsOnly(kCornerPinParams) },
};

} // namespace

SVxAppFxFamily VxPlacementDeclarations()
{
    return { kPlacementEffects, sizeof kPlacementEffects / sizeof kPlacementEffects[0] };
}
