#pragma once

#include "SVxImagePlanes.h"

#include <cstdint>
#include <vector>

// The object behind an avatar-expression handle. Driven by one thread at a time.
class CVxAvatarContextImpl {
public:
    // Reads the avatar model file at modelPath (local 8-bit encoding) with that many interpreter
    // threads. 0 or -1.
    int load(const char* modelPath, int threads);
    // The expression coefficients of the face in faceRect (left, top, right, bottom) into
    // outputs[0], further model outputs into outputs[1]. 0 or -1.
    int run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        const std::int32_t faceRect[4], std::vector<float> outputs[2], std::int32_t faceId, bool mirrored);
};
