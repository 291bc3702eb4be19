#pragma once

#include "CVxByteArray.h"
#include "VxOpenGL.h"

class CQelOglContext;

// The driver binaries of linked programs, kept on disk under their program key. Loading answers
// true when the program now holds a linked program.
bool LoadQelOglProgramBinary(CQelOglContext& context, const CVxByteArray& key, GLuint program);
void SaveQelOglProgramBinary(CQelOglContext& context, const CVxByteArray& key, GLuint program);
