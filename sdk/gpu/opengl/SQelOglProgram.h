#pragma once

#include "CVxByteArray.h"
#include "VxOpenGL.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A member of a uniform block that the program declares as a plain uniform, set on its own.
struct SQelOglMemberUniform {
    std::int32_t type = 0;
    GLint location = -1;
    std::int32_t blockBinding = 0;
    std::int32_t offset = 0; // in the block's data
    std::int32_t size = 0;
    std::int32_t arrayCount = 0; // 0 for a single value
};

struct SQelOglBlockBinding {
    GLuint blockIndex = 0;
    std::int32_t binding = 0;
};

struct SQelOglSamplerLocation {
    GLint location = -1;
    std::int32_t binding = 0; // the texture unit
};

// The last value set at a location: kind 1 to 4 is the number of 32-bit components.
struct SQelOglUniformValue {
    std::int32_t kind = 0;
    std::array<std::uint32_t, 4> bits {};
};

// One linked program, shared by every pipeline made from the same sources. The context's program
// cache owns it; the pipelines count it.
struct SQelOglProgram {
    std::int32_t refCount = 1;
    CVxByteArray key;
    GLuint program = 0;
    std::vector<SQelOglMemberUniform> memberUniforms;
    std::unordered_map<GLint, SQelOglUniformValue> valueCache;
    std::vector<SQelOglBlockBinding> blockBindings;
    std::vector<SQelOglSamplerLocation> samplerLocations;
};
