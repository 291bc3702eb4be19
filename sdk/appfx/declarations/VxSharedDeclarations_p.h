#pragma once

#include "SVxAppFxParamDef.h"

// Declarations that several effects make alike. Menus list their items in built-in index order.

// How a texture is sampled outside its edges.
extern const SVxAppFxMenuItemText kVxTextureWrapMenuItems[3];
