#include "VxSharedDeclarations_p.h"

const SVxAppFxMenuItemText kVxTextureWrapMenuItems[3] = {
    { "Clamp To Edge", "Clamp To Edge" },
    { "Mirrored Repeat", "Mirrored Repeat" },
    { "Repeat", "Repeat" },
};
