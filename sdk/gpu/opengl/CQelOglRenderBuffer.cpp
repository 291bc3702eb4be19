#include "CQelOglRenderBuffer.h"

#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglTextureFormat_p.h"
#include "QelTextureFormat.h"

namespace {

SQelSize atLeastOnePixel(SQelSize size)
{
    return size.IsPositive() ? size : SQelSize { 1, 1 };
}

} // namespace

CQelOglRenderBuffer::CQelOglRenderBuffer(CQelOglContext* context, std::int32_t kind, std::int32_t format, SQelSize size,
    std::int32_t sampleCount, std::uint32_t flags)
    : CQelRenderBuffer(context, kind, format, atLeastOnePixel(size), sampleCount, flags)
{
}

CQelOglRenderBuffer::~CQelOglRenderBuffer()
{
    CQelOglContext* context = static_cast<CQelOglContext*>(GetContext());
    if (!context)
        return;
    if (!context->IsOwnerThread()) {
        CVxMessageLogger().error("You are trying to release an OpenGL render buffer from a wrong thread!");
        return;
    }
    DeleteNames();
    context->ForgetRenderBufferAttachments();
}

void CQelOglRenderBuffer::DeleteNames()
{
    CVxOpenGLFunctionTable* gl = static_cast<CQelOglContext*>(GetContext())->GL();
    for (GLuint& name : m_names) {
        if (name != 0)
            gl->glDeleteRenderbuffers(1, &name);
        name = 0;
    }
}

bool CQelOglRenderBuffer::Create()
{
    CQelOglContext* context = static_cast<CQelOglContext*>(GetContext());
    if (!context)
        return false;
    const SQelOglCapabilities& caps = context->GetCapabilities();
    context->FlushGLErrors(false);
    // (first, stencil) formats; 0 makes no buffer.
    GLenum formats[2] = { 0, 0 };
    if (GetKind() == QelRenderBufferColor) {
        formats[0] = QelOglTextureFormat(GetFormat(), caps).internalFormat;
    } else {
        switch (GetFormat()) {
        case QelFormatDepth16:
            formats[0] = GL_DEPTH_COMPONENT16;
            break;
        case QelFormatDepth24:
            formats[0] = GL_DEPTH_COMPONENT24;
            break;
        case QelFormatDepth24Stencil8:
            m_combined = caps.HasA(QelOglPackedDepthStencil);
            formats[0] = m_combined ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
            formats[1] = m_combined ? 0 : GL_STENCIL_INDEX8;
            break;
        case QelFormatDepth32F:
            formats[0] = GL_DEPTH_COMPONENT32F;
            break;
        case QelFormatDepth32FStencil8:
            m_combined = caps.HasA(QelOglPackedDepthStencil | QelOglDepth32FStencil8);
            formats[0] = m_combined ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
            formats[1] = m_combined ? 0 : GL_STENCIL_INDEX8;
            break;
        case QelFormatStencil8:
            formats[1] = GL_STENCIL_INDEX8;
            break;
        default:
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (formats[i] != 0 && !MakeStorage(i, formats[i])) {
            DeleteNames();
            return false;
        }
    }
    return true;
}

bool CQelOglRenderBuffer::MakeStorage(int index, GLenum internalFormat)
{
    CQelOglContext* context = static_cast<CQelOglContext*>(GetContext());
    CVxOpenGLFunctionTable* gl = context->GL();
    const SQelOglCapabilities& caps = context->GetCapabilities();
    gl->glGenRenderbuffers(1, &m_names[index]);
    if (m_names[index] == 0)
        return false;
    gl->glBindRenderbuffer(GL_RENDERBUFFER, m_names[index]);
    const SQelSize size = GetSize();
    const char* failure = "glRenderbufferStorage() with internalFormat=0x%x failed! errno=0x%x";
    if (GetSampleCount() < 2) {
        gl->glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, size.width, size.height);
    } else {
        if (caps.multisampleKinds == 0) {
            CVxMessageLogger().error("Multisample render buffer is not supported!");
            return false;
        }
        m_extMultisample = !(caps.multisampleKinds & QelOglMultisampleCore)
            || ((caps.multisampleKinds & QelOglMultisampleRenderToTexture) && GetKind() == QelRenderBufferDepthStencil);
        const SQelOglOptionalEntryPoints& entries = context->GetOptionalEntryPoints();
        const auto storage
            = m_extMultisample ? entries.renderbufferStorageMultisampleEXT : entries.renderbufferStorageMultisample;
        failure = m_extMultisample ? "glRenderbufferStorageMultisampleEXT() with internalFormat=0x%x failed! errno=0x%x"
                                   : "glRenderbufferStorageMultisample() with internalFormat=0x%x failed! errno=0x%x";
        if (!storage)
            return false;
        storage(GL_RENDERBUFFER, GetSampleCount(), internalFormat, size.width, size.height);
    }
    const GLenum error = gl->glGetError();
    if (error == GL_NO_ERROR)
        return true;
    CVxMessageLogger().error(failure, internalFormat, error);
    return false;
}
