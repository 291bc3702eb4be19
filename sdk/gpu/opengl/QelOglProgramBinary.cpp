#include "QelOglProgramBinary_p.h"

// The binary cache on disk is not built yet: nothing is found, so every program compiles, and
// nothing is kept.
bool LoadQelOglProgramBinary(CQelOglContext&, const CVxByteArray&, GLuint)
{
    return false;
}

void SaveQelOglProgramBinary(CQelOglContext&, const CVxByteArray&, GLuint) { }
