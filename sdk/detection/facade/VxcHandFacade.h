#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcHandResult.h"

#include <vector>

// The hand entries of the detection facade, on the caller's handle slot (null when empty). No entry
// lets an exception out: one is logged and the entry returns its failure code.
class CVxHandContextImpl;

// Initialises a new context from the model file (local 8-bit path). On 0 the slot takes it,
// destroying a context it held; otherwise the new context is destroyed, the slot keeps what it held
// and the code (12 for a file that cannot be read or is no hand container) is returned.
int VxcHandCreate(CVxHandContextImpl** slot, const char* modelPath, const SVxcHandConfig* config);
// Destroys the context and empties the slot; an empty slot is left alone.
void VxcHandDestroy(CVxHandContextImpl** slot);
// The frame's hands into results. On an empty slot logs "impl nullptr" and returns 1.
int VxcHandDetect(CVxHandContextImpl** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, std::vector<SVxcHandResult>* results);
// Stores value (1 when negative) and returns it. On an empty slot logs "impl nullptr" and returns 1.
int VxcHandSetParam(CVxHandContextImpl** slot, int value);
