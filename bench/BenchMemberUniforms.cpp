#include "BenchMemberUniforms.h"

#include "CVxOpenGLFunctionTable.h"
#include "SQelOglProgram.h"

#include <algorithm>
#include <cstring>

void benchSetMemberUniforms(CVxOpenGLFunctionTable& gl, const SQelOglProgram& program, std::int32_t binding,
    const std::vector<std::uint8_t>& block)
{
    for (const SQelOglMemberUniform& member : program.memberUniforms) {
        if (member.blockBinding != binding)
            continue;
        const std::size_t count = std::size_t(std::max(member.arrayCount, 1));
        // A 3 x 3 matrix: three columns, 16 bytes apart.
        if (member.type == 8) {
            if (member.offset < 0 || std::size_t(member.offset) + 32 + 12 > block.size())
                continue;
            float columns[9];
            for (std::size_t c = 0; c < 3; ++c)
                std::memcpy(&columns[3 * c], block.data() + member.offset + 16 * c, 12);
            gl.glUniformMatrix3fv(member.location, 1, GL_FALSE, columns);
            continue;
        }
        // The back end's type codes: 1 to 4 floats, 8 a 3 x 3 matrix, 11 a 4 x 4 matrix, 14 an int.
        const std::size_t components = member.type == 11 ? 16 : member.type == 14 ? 1 : std::size_t(member.type);
        const std::size_t stride = member.type == 11 ? 64 : 16;
        if (components < 1 || components > 16 || member.offset < 0
            || std::size_t(member.offset) + stride * (count - 1) + components * 4 > block.size())
            continue;
        std::vector<float> values(count * components);
        for (std::size_t k = 0; k < count; ++k)
            std::memcpy(&values[k * components], block.data() + member.offset + stride * k, components * 4);
        const GLsizei n = GLsizei(count);
        switch (member.type) {
        case 1:
            gl.glUniform1fv(member.location, n, values.data());
            break;
        case 2:
            gl.glUniform2fv(member.location, n, values.data());
            break;
        case 3:
            gl.glUniform3fv(member.location, n, values.data());
            break;
        case 4:
            gl.glUniform4fv(member.location, n, values.data());
            break;
        case 11:
            gl.glUniformMatrix4fv(member.location, n, GL_FALSE, values.data());
            break;
        case 14: {
            GLint whole = 0;
            std::memcpy(&whole, values.data(), sizeof whole);
            gl.glUniform1i(member.location, whole);
            break;
        }
        default:
            break;
        }
    }
}
