#pragma once

#include "PluxPlugin.h"
#include "SVxParamDef.h"

// The effect definition of one plug-in parameter of a type other than menu, read from its
// properties: integers, doubles, booleans, colours and strings with their defaults and ranges (the
// string kinds 1-4 kept, others 0). False when a read fails or for another type.
bool ReadPluginParamDef(PluxPropertySetHandle properties, std::int32_t type, SVxParamDef* def);
