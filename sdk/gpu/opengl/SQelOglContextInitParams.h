#pragma once

#include "CQelContext.h"

class CVxOpenGLContext;

// What the OpenGL back end is made from. Without a GL context it makes its own desktop one. A
// given context is taken over (the member is cleared and the back end deletes it) unless borrow
// is set, in which case the caller keeps it.
struct SQelOglContextInitParams : CQelContext::InitParams {
    CVxOpenGLContext* glContext = nullptr;
    bool borrow = false;
};
