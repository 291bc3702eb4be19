#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include <vector>

// "plugin:" followed by a plug-in identifier names a plug-in node.
bool IsPluginGraphEffectName(const CVxString& name);

// The internal name of the built-in effect that the graph effect of that name wraps: "plugin video
// fx" for plug-in nodes, empty for a name no graph effect has. Names compare exactly.
CVxByteArray GetGraphEffectBuiltinName(const CVxString& name);

// The built-in effects behind the nineteen graph effects in table order, then "plugin video fx".
std::vector<CVxByteArray> GetGraphEffectSubEffectNames();
