#include "VxSharedDeclarations_p.h"

const SVxAppFxMenuItemText kVxTextureWrapMenuItems[3] = {
    { "Clamp To Edge", "Clamp To Edge" },
    { "Mirrored Repeat", "Mirrored Repeat" },
    { "Repeat", "Repeat" },
};

const SVxAppFxMenuItemText kVxCoordinateSystemMenuItems[2] = {
    { "NDC", "NDC" },
    { "Timeline", "Timeline" },
};

const SVxAppFxMenuItemText kVxClampRepeatMirrorMenuItems[3] = {
    { "Clamp", "Clamp" },
    { "Repeat", "Repeat" },
    { "Mirror", "Mirror" },
};

const SVxAppFxMenuItemText kVxColorOrGradientMenuItems[2] = {
    { "Color", "Color" },
    { "Gradient", "Gradient" },
};

const SVxAppFxParamDeclaration kVxRadiusAndAngleParams[2] = {
    { "Radius", 100 },
    { "Angle", 200 },
};
