#pragma once

#include "CVxAppFxDesc.h"

#include <memory>
#include <unordered_map>

// Adds "plugin:" + identifier for every plug-in of the host whose parameters can be declared, in
// the host's order, unless the table holds the name already. Nothing without a host, without
// plug-ins or when "plugin video fx" cannot be described.
void RegisterPluginAppEffects(std::unordered_map<CVxByteArray, std::unique_ptr<CVxAppFxDesc>>* table);
