#pragma once

#include "SVxAppFxDeclarations.h"
#include "SVxAppFxParamDef.h"

// Declarations that several effects make alike. Menus list their items in built-in index order.

// How a texture is sampled outside its edges.
extern const SVxAppFxMenuItemText kVxTextureWrapMenuItems[3];
// Coordinates in normalised device units or in timeline pixels.
extern const SVxAppFxMenuItemText kVxCoordinateSystemMenuItems[2];
// The same sampling choice where the built-in effect names it in other words.
extern const SVxAppFxMenuItemText kVxClampRepeatMirrorMenuItems[3];
// A flat colour or a described gradient.
extern const SVxAppFxMenuItemText kVxColorOrGradientMenuItems[2];

// A radius and an angle, each over its own effect's definition: the vortex and the particle blur.
extern const SVxAppFxParamDeclaration kVxRadiusAndAngleParams[2];
