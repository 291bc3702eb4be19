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
    // -1 becomes the largest timeout, which waits without limit.
    const GLenum result = OglContext()->GL()->glClientWaitSync(m_fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(timeout));
    return result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED;
}
