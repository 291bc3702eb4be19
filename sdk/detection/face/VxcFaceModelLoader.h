#pragma once

#include "SVxcDetectionConfigs.h"

class CVxFaceContextImpl;

// Reads the face model file at path (local 8-bit encoding) into the context, after copying config
// into it. 0 on success; 15 when the file is missing, unreadable or of a version this build does
// not read. On failure the context keeps what was set so far and the caller destroys it.
int loadFaceModel(CVxFaceContextImpl* context, const char* path, SVxcFaceConfig config);
