#include "CQelOglSyncObject.h"

#include "CQelOglContext.h"
#include "CVxOpenGLFunctionTable.h"

CQelOglSyncObject::CQelOglSyncObject(CQelOglContext* context, GLsync fence)
    : CQelSyncObject(context)
    , m_fence(fence)
{
}

CQelOglSyncObject::~CQelOglSyncObject()
{
    if (GetContext() && m_kind == KindFence)
        OglContext()->GL()->glDeleteSync(m_fence);
    m_fence = nullptr;
}

CQelOglContext* CQelOglSyncObject::OglContext() const
{
    return static_cast<CQelOglContext*>(GetContext());
}

bool CQelOglSyncObject::Wait(std::int64_t timeout)
{
    if (!GetContext())
        return false;
    if (m_kind != KindFence)
        return true;
    // The flush the wait would ask for runs under the driver lock like every other call, so that the
    // wait itself, which holds none, makes no call that touches the driver's scenes.
    CVxOpenGLFunctionTable* gl = OglContext()->GL();
    gl->glFlush();
    // -1 becomes the largest timeout, which waits without limit.
    const GLenum result = gl->glClientWaitSync(m_fence, 0, GLuint64(timeout));
    return result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED;
}
