#pragma once

#include "CVxByteArray.h"

// Reads major and minor from a GL_VERSION text: "4.6.0 NVIDIA 531.41", "OpenGL ES 3.2 Mesa 22.3.6"
// or a vendor form such as "OpenGL ES 3.0V@415.0". Logs a warning and answers false when either
// number cannot be read; the out values are then unspecified.
bool parseOpenGLVersionString(const CVxByteArray& text, int& major, int& minor);
