#pragma once

#include "CVxByteArray.h"
#include "CVxOpenGLFunctionTable.h"

// A string that the driver reports through glGetString.
inline CVxByteArray QelOglString(CVxOpenGLFunctionTable& gl, GLenum name)
{
    return CVxByteArray(reinterpret_cast<const char*>(gl.glGetString(name)));
}
