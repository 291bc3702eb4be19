#pragma once

#include "SVxImagePlanes.h"

#include <cstdint>
#include <vector>

// The avatar-expression entries of the detection facade, on the caller's handle slot (null when
// empty). No entry lets an exception out: one is logged and the entry returns -1.
class CVxAvatarContextImpl;

// On a filled slot logs "try init more than once." and returns -1, leaving the context alone.
// Otherwise loads the model file (local 8-bit path) with threads interpreter threads (at least 1);
// on 0 the slot takes the context, otherwise it is destroyed and -1 returned.
int VxcAvatarCreate(CVxAvatarContextImpl** slot, const char* modelPath, int threads);
void VxcAvatarDestroy(CVxAvatarContextImpl** slot);
// faceRect: left, top, right, bottom in frame pixels (copied); outputs: two arrays, the expression
// coefficients and any further outputs. On an empty slot logs "not init error." and returns -1.
int VxcAvatarRun(CVxAvatarContextImpl** slot, const SVxImagePlanes* image, int width, int height, int pixelFormat,
    int rotationCode, const std::int32_t* faceRect, std::vector<float>* outputs, std::int32_t faceId, bool mirrored);
