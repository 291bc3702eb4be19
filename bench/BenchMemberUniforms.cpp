/*
 * Feeds plain uniforms from the bytes of a std140 block, for programs that have no real block to
 * bind. benchSetMemberUniforms walks the program's member list, shapeOf turns a type code into
 * columns and components, the values are packed without std140's padding, and send picks the
 * matching glUniform call. Nothing is kept between calls, and the values go to whichever program
 * is in use.
 */
#include "BenchMemberUniforms.h"

#include "CVxOpenGLFunctionTable.h"
#include "SQelOglProgram.h"

#include <algorithm>
#include <cstring>

namespace {

// The back end's type codes: 1 to 4 floats, 8 a 3 x 3 matrix, 11 a 4 x 4 matrix, 14 to 17 1 to 4 ints.
struct SMemberShape {
    std::size_t columns = 1; // 16 bytes apart
    std::size_t components = 0; // in a column
    bool integer = false;
};

// Returns false for a type code it does not know and leaves the shape as it was; the caller then
// skips the member.
bool shapeOf(std::int32_t type, SMemberShape* shape)
{
    if (type >= 1 && type <= 4)
        *shape = { 1, std::size_t(type), false };
    else if (type == 8)
        *shape = { 3, 3, false };
    else if (type == 11)
        *shape = { 4, 4, false };
    else if (type >= 14 && type <= 17)
        *shape = { 1, std::size_t(type - 13), true };
    else
        return false;
    return true;
}

void send(CVxOpenGLFunctionTable& gl, const SMemberShape& shape, GLint location, GLsizei count, const void* values)
{
    const auto* floats = static_cast<const GLfloat*>(values);
    const auto* ints = static_cast<const GLint*>(values);
    // Matrices are told apart by their columns first, since a 3 x 3 matrix also has 3 components
    // and would otherwise go out as vectors.
    if (shape.columns == 3)
        gl.glUniformMatrix3fv(location, count, GL_FALSE, floats);
    else if (shape.columns == 4)
        gl.glUniformMatrix4fv(location, count, GL_FALSE, floats);
    else if (shape.integer && shape.components == 1)
        gl.glUniform1iv(location, count, ints);
    else if (shape.integer && shape.components == 2)
        gl.glUniform2iv(location, count, ints);
    else if (shape.integer && shape.components == 3)
        gl.glUniform3iv(location, count, ints);
    else if (shape.integer)
        gl.glUniform4iv(location, count, ints);
    else if (shape.components == 1)
        gl.glUniform1fv(location, count, floats);
    else if (shape.components == 2)
        gl.glUniform2fv(location, count, floats);
    else if (shape.components == 3)
        gl.glUniform3fv(location, count, floats);
    else
        gl.glUniform4fv(location, count, floats);
}

} // namespace

void benchSetMemberUniforms(CVxOpenGLFunctionTable& gl, const SQelOglProgram& program, std::int32_t binding,
    const std::vector<std::uint8_t>& block)
{
    for (const SQelOglMemberUniform& member : program.memberUniforms) {
        SMemberShape shape;
        if (member.blockBinding != binding || !shapeOf(member.type, &shape) || member.offset < 0)
            continue;
        // Every element and column is 16 bytes apart in the block; the last needs only its components.
        const std::size_t vectors = std::size_t(std::max(member.arrayCount, 1)) * shape.columns;
        // An array of 7 floats needs 16 * 6 + 4 = 100 bytes from its offset, a single 3 x 3 matrix
        // 16 * 2 + 12 = 44.
        if (std::size_t(member.offset) + 16 * (vectors - 1) + 4 * shape.components > block.size())
            continue;
        // Held as 32-bit words and copied bytewise, so that floats and ints alike keep their bits.
        std::vector<std::uint32_t> packed(vectors * shape.components);
        for (std::size_t v = 0; v < vectors; ++v)
            std::memcpy(&packed[v * shape.components], block.data() + member.offset + 16 * v, 4 * shape.components);
        send(gl, shape, member.location, GLsizei(std::max(member.arrayCount, 1)), packed.data());
    }
}
