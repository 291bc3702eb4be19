#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcFaceResult.h"

#include <vector>

// The face entries of the detection facade. Every entry takes the address of the caller's handle
// slot (null when empty); the context behind it is opaque. The facade keeps no state and takes no
// lock; a context is driven by one thread at a time. No entry lets an exception out: one is logged
// and the entry returns its failure code.
class CVxFaceContextImpl;

// Loads the model file (local 8-bit path) into a new context. On 0 the slot takes it, destroying a
// context it held; on any other code the new context is destroyed and the slot keeps what it held.
int VxcFaceCreate(CVxFaceContextImpl** slot, const char* modelPath, const SVxcFaceConfig* config);
// Destroys the context and empties the slot; an empty slot is left alone.
void VxcFaceDestroy(CVxFaceContextImpl** slot);
// The frame's faces into results. rotationCode 1-3 is 90-270 degrees, anything else 0. On an empty
// slot logs "not init error." and returns -1.
int VxcFaceDetect(CVxFaceContextImpl** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, std::vector<SVxcFaceResult>* results);

// The setters do nothing on an empty slot.
// A negative value stores 1.
void VxcFaceSetMaxFaceCount(CVxFaceContextImpl** slot, int value);
// A negative value stores 8.
void VxcFaceSetIdleDetectInterval(CVxFaceContextImpl** slot, int value);
// A negative value stores 24.
void VxcFaceSetRedetectInterval(CVxFaceContextImpl** slot, int value);
// Only for models of major version below 2; a value below 0 or not below 1 stores 0.9.
void VxcFaceSetScoreThreshold(CVxFaceContextImpl** slot, float value);
void VxcFaceSetMirror(CVxFaceContextImpl** slot, bool value);
void VxcFaceSetForgetFaces(CVxFaceContextImpl** slot, bool value);
