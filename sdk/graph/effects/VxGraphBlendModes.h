#pragma once

#include "CVxString.h"

// The "gpu_compositor" code of a "compositor" node's blend-mode name; -1 for "none" and for any
// name not in the table (names match exactly).
int CompositorBlendModeCode(const CVxString& name);
// The "mask compositor" code of a "maskCompositor" node's blend-mode name, likewise.
int MaskCompositorBlendModeCode(const CVxString& name);
