#pragma once

#include <cstdint>
#include <vector>

class CVxOpenGLFunctionTable;
struct SQelOglProgram;

// Sets the members of the uniform block at the binding that the program declares as plain
// uniforms (the dialects without uniform blocks), from the block's std140 bytes: floats and float
// vectors, 3 x 3 and 4 x 4 matrices, ints and int vectors, single or in arrays. Members past the
// bytes are left alone. Between BeginExternalGL and EndExternalGL, the program in use.
void benchSetMemberUniforms(CVxOpenGLFunctionTable& gl, const SQelOglProgram& program, std::int32_t binding,
    const std::vector<std::uint8_t>& block);
