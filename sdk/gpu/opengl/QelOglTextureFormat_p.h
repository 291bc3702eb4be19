#pragma once

#include "SQelOglCapabilities.h"
#include "VxOpenGL.h"

#include <cstdint>

// How one QELA format code is stored in GL on a context. The base format only tells luminance
// storage apart, which immutable storage cannot hold.
struct SQelOglTextureFormat {
    GLenum baseFormat = GL_RGBA;
    GLenum internalFormat = GL_RGBA;
    GLenum pixelFormat = GL_RGBA;
    GLenum pixelType = GL_UNSIGNED_BYTE;
};

// Codes outside 0 to 19 are stored as code 0.
SQelOglTextureFormat QelOglTextureFormat(std::int32_t code, const SQelOglCapabilities& caps);
