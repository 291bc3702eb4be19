#pragma once

#include "CQelContext.h"

class CVxOpenGLContext;

// What the OpenGL back end is made from. Without a GL context it makes its own desktop one. A
// given context is taken over (the member is cleared and the back end deletes it) unless borrow
// is set, in which case the caller keeps it. Parameters that still own their context when they
// go delete it, so that a record no back end took leaks nothing.
struct SQelOglContextInitParams : CQelContext::InitParams {
    ~SQelOglContextInitParams() override;

    CVxOpenGLContext* glContext = nullptr;
    bool borrow = false;
};
