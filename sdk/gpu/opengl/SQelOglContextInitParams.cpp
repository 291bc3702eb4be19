#include "SQelOglContextInitParams.h"

#include "CVxOpenGLContext.h"

SQelOglContextInitParams::~SQelOglContextInitParams()
{
    if (!borrow)
        delete glContext;
}
