#pragma once

#include "SVxcDetectionConfigs.h"

class CVxFaceContextImpl;

// Reads the face model file at path (local 8-bit encoding, through the process-wide cache) into the
// context, after copying config into it: the networks of the run mode, the image work buffers and,
// in run mode 0, the "rect generator" worker; in run mode 2 the task pool. 0 on success; 15 when
// the file is missing, unreadable, over 512 MiB, not a face container, of a version no longer read
// or without a network its version and run mode need; 16 when a work buffer cannot be prepared;
// otherwise the failing network's own code. A failure releases every network built; the caller
// destroys the context.
int loadFaceModel(CVxFaceContextImpl* context, const char* path, SVxcFaceConfig config);
