#pragma once

#include "CVxAppFxDesc.h"
#include "SVxAppFxDeclarations.h"

// The declarations of the effect with this registry name; an empty set for an effect that declares
// nothing of its own. The tables are constant data, so any thread may read them.
const SVxAppFxDeclarations& VxAppFxDeclarationsOf(const char* displayName);

// Runs the presets, then the names, through the descriptor's own declare operations. A refused row
// is logged by those operations and the next one runs.
void VxApplyAppFxDeclarations(CVxAppFxDesc& desc, const SVxAppFxDeclarations& declarations);
