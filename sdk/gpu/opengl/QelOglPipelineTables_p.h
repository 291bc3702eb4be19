#pragma once

#include "VxOpenGL.h"

#include <cstdint>

// How the values of pipeline descriptions become GL state. Unknown values take the fallback each
// table names.

GLenum QelOglPrimitiveMode(std::int32_t topology); // triangle strip
GLenum QelOglBlendFactor(std::int32_t factor); // zero
GLenum QelOglBlendOperation(std::int32_t operation); // add
// An advanced blend mode other than -1; unknown modes select screen.
GLenum QelOglAdvancedBlendEquation(std::int32_t mode);
GLenum QelOglCompareFunction(std::int32_t compare); // always
GLenum QelOglStencilOperation(std::int32_t operation); // keep

// A vertex attribute format: the GL type, the component count, and whether it is normalized or
// an integer attribute. Unknown formats are one float.
struct SQelOglVertexFormat {
    GLenum type = GL_FLOAT;
    GLint components = 1;
    bool normalized = false;
    bool integer = false;
};
SQelOglVertexFormat QelOglVertexFormat(std::int32_t format);
