#include "CQelOglBuffer.h"

#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglBarrierBits_p.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kMaxHostShadowedSize = 8192;

} // namespace

CQelOglBuffer::CQelOglBuffer(CQelOglContext* context, std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size)
    : CQelBuffer(context, usage, memoryUsage, size > 0 ? size : 64)
{
}

CQelOglBuffer::~CQelOglBuffer()
{
    std::free(m_hostCopy);
    CQelOglContext* context = GetOglContext();
    if (!context)
        return;
    if (!context->IsOwnerThread()) {
        CVxMessageLogger().error("You are trying to release an OpenGL buffer object from a wrong thread!");
        return;
    }
    context->RemoveIncoherentResource(this);
    bool deleted = false;
    for (GLuint& name : m_names) {
        if (name == 0)
            continue;
        context->GL()->glDeleteBuffers(1, &name);
        name = 0;
        deleted = true;
    }
    // A recycled name must never be taken for bound.
    if (deleted)
        context->ForgetBufferBindings();
}

CQelOglContext* CQelOglBuffer::GetOglContext() const
{
    return static_cast<CQelOglContext*>(GetContext());
}

bool CQelOglBuffer::IsValid() const
{
    if ((GetUsage() & (QelBufferUniform | QelBufferConstantVertex)) || m_deferred)
        return m_hostCopy != nullptr;
    return m_names[0] != 0;
}

bool CQelOglBuffer::AllocateHostCopy()
{
    m_hostCopy = static_cast<unsigned char*>(std::calloc(std::size_t(GetSize()), 1));
    return m_hostCopy != nullptr;
}

bool CQelOglBuffer::Create()
{
    CQelOglContext* context = GetOglContext();
    if (!context)
        return false;
    const std::uint32_t usage = GetUsage();
    const bool dynamic = GetMemoryUsage() == QelMemoryDynamic;
    if ((usage & QelBufferStorage) && !context->GetCapabilities().HasA(QelOglCompute)) {
        CVxMessageLogger().error("Shader storage buffer is not supported!");
        return false;
    }
    context->FlushGLErrors(false);
    if (usage & QelBufferUniform) {
        if (usage != QelBufferUniform) {
            CVxMessageLogger().error("You can't create a multiple usage uniform buffer in OpenGL backend!");
            return false;
        }
        m_target = GL_UNIFORM_BUFFER;
        return AllocateHostCopy();
    }
    if (usage & QelBufferConstantVertex) {
        if (usage != QelBufferConstantVertex) {
            CVxMessageLogger().error("You can't create a multiple usage constant vertex buffer in OpenGL backend!");
            return false;
        }
        m_target = GL_ARRAY_BUFFER;
        return AllocateHostCopy();
    }
    m_target = (usage & QelBufferIndex) ? GL_ELEMENT_ARRAY_BUFFER
        : (usage & QelBufferStorage)    ? GL_SHADER_STORAGE_BUFFER
                                        : GL_ARRAY_BUFFER;
    if (GetSize() <= kMaxHostShadowedSize && dynamic && !(usage & QelBufferStorage)) {
        m_hostShadowed = true;
        m_current = 1;
        if (!AllocateHostCopy())
            return false;
        if ((usage & QelBufferVertex) && context->GetCapabilities().HasA(QelOglCompatibility)) {
            m_deferred = true;
            return true;
        }
    }
    const GLenum hint = (usage & QelBufferStorage) ? (dynamic ? GL_DYNAMIC_READ : GL_STATIC_READ)
                                                   : (dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    return CreateNames(hint);
}

bool CQelOglBuffer::CreateNames(GLenum hint)
{
    CQelOglContext* context = GetOglContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    const int count = m_hostShadowed ? 2 : 1;
    gl->glGenBuffers(count, m_names);
    if (m_names[0] == 0)
        return false;
    for (int i = 0; i < count; ++i) {
        context->BindBuffer(m_target, m_names[i]);
        gl->glBufferData(m_target, GetSize(), nullptr, hint);
        const GLenum error = gl->glGetError();
        if (error == GL_NO_ERROR)
            continue;
        CVxMessageLogger().error("glBufferData() failed for buffer object with target=0x%x and size=%d! errno=0x%x",
            m_target, GetSize(), error);
        context->BindBuffer(m_target, 0);
        gl->glDeleteBuffers(count, m_names);
        m_names[0] = m_names[1] = 0;
        return false;
    }
    return true;
}

void CQelOglBuffer::IssueBarrierIfIncoherent()
{
    CQelOglContext* context = GetOglContext();
    if (!context->IsIncoherentResource(this))
        return;
    context->GL()->glMemoryBarrier(kQelOglBufferBarrierBits);
    context->RemoveIncoherentResource(this);
}

bool CQelOglBuffer::Upload()
{
    if (!IsValid())
        return false;
    if (m_upToDate[m_current])
        return true;
    CQelOglContext* context = GetOglContext();
    if (m_deferred && m_names[0] == 0
        && !CreateNames(GetMemoryUsage() == QelMemoryDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW))
        return false;
    IssueBarrierIfIncoherent();
    context->BindBuffer(m_target, m_names[m_current]);
    context->GL()->glBufferSubData(m_target, 0, GetSize(), m_hostCopy);
    m_upToDate[m_current] = true;
    return true;
}

bool CQelOglBuffer::Read(std::int32_t offset, std::int32_t size, void* destination)
{
    CQelOglContext* context = GetOglContext();
    if (!context || !context->GetCapabilities().HasB(QelOglMapBufferRange) || m_names[0] == 0)
        return false;
    if (offset < 0 || size <= 0 || offset > GetSize() - size || !destination)
        return false;
    IssueBarrierIfIncoherent();
    CVxOpenGLFunctionTable* gl = context->GL();
    context->BindBuffer(m_target, m_names[0]);
    const void* mapped = gl->glMapBufferRange(m_target, offset, size, GL_MAP_READ_BIT);
    if (!mapped) {
        CVxMessageLogger().error("glMapBufferRange() failed for buffer object with offset=%d and size=%d! errno=0x%x",
            offset, size, gl->glGetError());
        return false;
    }
    std::memcpy(destination, mapped, std::size_t(size));
    gl->glUnmapBuffer(m_target);
    return true;
}

bool CQelOglBuffer::WriteStaged(std::int32_t offset, const void* bytes, std::int32_t size)
{
    const std::uint32_t usage = GetUsage();
    if (m_hostCopy) {
        std::memcpy(m_hostCopy + offset, bytes, std::size_t(size));
        if (usage == QelBufferUniform) {
            const std::int32_t end
                = m_dirtySize == 0 ? offset + size : std::max(m_dirtyOffset + m_dirtySize, offset + size);
            m_dirtyOffset = m_dirtySize == 0 ? offset : std::min(m_dirtyOffset, offset);
            m_dirtySize = end - m_dirtyOffset;
        }
        if (!m_hostShadowed)
            return false;
        m_upToDate[0] = m_upToDate[1] = false;
        return true;
    }
    CQelOglContext* context = GetOglContext();
    IssueBarrierIfIncoherent();
    context->BindBuffer(m_target, m_names[0]);
    context->GL()->glBufferSubData(m_target, offset, size, bytes);
    return false;
}

bool CQelOglBuffer::PrepareUniformBuffer()
{
    CQelOglContext* context = GetOglContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    if (m_names[0] == 0) {
        gl->glGenBuffers(1, m_names);
        context->FlushGLErrors(false);
        context->BindBuffer(GL_UNIFORM_BUFFER, m_names[0]);
        gl->glBufferData(GL_UNIFORM_BUFFER, GetSize(), nullptr,
            GetMemoryUsage() == QelMemoryDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        const GLenum error = gl->glGetError();
        if (error != GL_NO_ERROR) {
            CVxMessageLogger().error(
                "glBufferData() failed for uniform buffer object with size=%d! errno=0x%x", GetSize(), error);
            context->BindBuffer(GL_UNIFORM_BUFFER, 0);
            gl->glDeleteBuffers(1, m_names);
            m_names[0] = 0;
            return false;
        }
    }
    if (m_dirtySize != 0) {
        context->BindBuffer(GL_UNIFORM_BUFFER, m_names[0]);
        gl->glBufferSubData(GL_UNIFORM_BUFFER, m_dirtyOffset, m_dirtySize, m_hostCopy + m_dirtyOffset);
        m_dirtySize = 0;
    }
    return true;
}
