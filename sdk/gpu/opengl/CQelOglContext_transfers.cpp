// Pixel transfers between host memory and textures, and the flush of staged buffer writes.
#include "CQelOglBuffer.h"
#include "CQelOglContext.h"
#include "CQelOglTexture.h"
#include "CQelStagingUploader_p.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglBarrierBits_p.h"
#include "QelOglRowLayout_p.h"
#include "QelTextureFormat.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr GLbitfield kForeignTextureBarrierBits = 0x400;

std::int32_t paddedToFour(std::int32_t rowSize)
{
    return (rowSize + 3) / 4 * 4;
}

void copyRows(unsigned char* destination, std::ptrdiff_t destinationStride, const unsigned char* source,
    std::ptrdiff_t sourceStride, std::size_t rowSize, std::uint32_t rows)
{
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(destination + destinationStride * row, source + sourceStride * row, rowSize);
}

struct SAttachmentForFormat {
    GLenum attachment;
    GLenum readFormat;
};

SAttachmentForFormat attachmentFor(const CQelOglTexture& texture)
{
    const bool depth = QelFormatHasDepth(texture.GetFormat());
    const bool stencil = QelFormatHasStencil(texture.GetFormat());
    if (depth && stencil)
        return { GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH_STENCIL };
    if (depth)
        return { GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT };
    if (stencil)
        return { GL_STENCIL_ATTACHMENT, GL_STENCIL_INDEX };
    return { GL_COLOR_ATTACHMENT0, texture.GetPixelFormat() };
}

} // namespace

bool CQelOglContext::DoUploadTextureImage(CQelTexture* texture, const void* data, std::int32_t stride, std::uint32_t x,
    std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face, std::uint32_t level)
{
    auto* oglTexture = static_cast<CQelOglTexture*>(texture);
    // Uploaded rows are stored in the caller's top-down order.
    oglTexture->SetFlipped(0);
    if (m_caps.HasA(QelOglCompute) && IsIncoherentResource(oglTexture)) {
        m_gl->glMemoryBarrier(kQelOglTextureBarrierBits);
        RemoveIncoherentResource(oglTexture);
    }
    const std::int32_t pixelSize = oglTexture->GetBytesPerPixel();
    const std::int32_t rowSize = std::int32_t(width) * pixelSize;
    const bool rowLength = m_caps.HasB(QelOglPixelRowLength);
    const SQelOglRowLayout layout
        = QelOglChooseRowLayout(reinterpret_cast<std::uintptr_t>(data), stride, rowSize, pixelSize, rowLength);
    if (m_caps.HasB(QelOglPixelBuffers))
        BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    SetActiveTexture(0);
    m_gl->glBindTexture(oglTexture->GetTarget(), oglTexture->GetName());
    const GLenum target = oglTexture->GetFaceTarget(face);
    FlushGLErrors(false);
    const auto texSubImage = [&](const void* pixels) {
        m_gl->glTexSubImage2D(target, GLint(level), GLint(x), GLint(y), GLsizei(width), GLsizei(height),
            oglTexture->GetPixelFormat(), oglTexture->GetPixelType(), pixels);
        return m_gl->glGetError();
    };
    if (layout.direct) {
        if (rowLength)
            SetPixelStore(GL_UNPACK_ROW_LENGTH, layout.rowLength);
        SetPixelStore(GL_UNPACK_ALIGNMENT, layout.alignment);
        const GLenum error = texSubImage(data);
        if (error == GL_NO_ERROR)
            return true;
        CVxMessageLogger().error("glTexSubImage2D() failed! errno=0x%x", error);
        return false;
    }
    if (stride >= 0) {
        CVxMessageLogger().warning(
            "Texture image upload buffer's stride is not properly aligned which cause performance penalty!");
    }
    if (rowLength)
        SetPixelStore(GL_UNPACK_ROW_LENGTH, 0);
    SetPixelStore(GL_UNPACK_ALIGNMENT, 4);
    const std::int32_t pitch = paddedToFour(rowSize);
    auto* scratch = static_cast<unsigned char*>(AcquireScratchMemory(std::size_t(pitch) * height));
    if (!scratch)
        return false;
    copyRows(scratch, pitch, static_cast<const unsigned char*>(data), stride, std::size_t(rowSize), height);
    const GLenum error = texSubImage(scratch);
    if (error == GL_NO_ERROR)
        return true;
    CVxMessageLogger().error("glTexSubImage2D() with temporary buffer failed! errno=0x%x", error);
    return false;
}

bool CQelOglContext::DoDownloadTextureImage(CQelTexture* texture, void* destination, std::int32_t stride,
    std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t face,
    std::uint32_t level)
{
    auto* oglTexture = static_cast<CQelOglTexture*>(texture);
    const std::int32_t format = oglTexture->GetFormat();
    if ((QelFormatHasDepth(format) || QelFormatHasStencil(format)) && m_caps.IsES()) {
        CVxMessageLogger().error("Download depth/stencil texture is not supported in OpenGL ES!");
        return false;
    }
    if (m_caps.HasA(QelOglCompute)) {
        if (oglTexture->GetContext() != this) {
            m_gl->glMemoryBarrier(kForeignTextureBarrierBits);
        } else if (IsIncoherentResource(oglTexture)) {
            m_gl->glMemoryBarrier(kQelOglTextureBarrierBits);
            RemoveIncoherentResource(oglTexture);
        }
    }
    BindContextFramebuffers();
    const bool separate = m_caps.HasA(QelOglReadDrawFramebuffers);
    const GLenum framebuffer = separate ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    const GLenum target = oglTexture->GetFaceTarget(face);
    const SAttachmentForFormat attachment = attachmentFor(*oglTexture);
    if (!separate) {
        const int colorAttachments = std::min(m_caps.maxColorAttachments, 4);
        for (int i = 0; i < colorAttachments; ++i)
            AttachTexture2D(GL_COLOR_ATTACHMENT0 + GLenum(i), GL_TEXTURE_2D, 0, 0, 1);
        AttachRenderBuffer(GL_DEPTH_ATTACHMENT, 0);
        AttachRenderBuffer(GL_STENCIL_ATTACHMENT, 0);
    }
    m_gl->glFramebufferTexture2D(framebuffer, attachment.attachment, target, oglTexture->GetName(), GLint(level));
    const GLenum status = m_gl->glCheckFramebufferStatus(framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        CVxMessageLogger().warning("Read framebuffer incomplete: 0x%x", status);
    if (!separate)
        ForgetAttachment(GL_COLOR_ATTACHMENT0);
    // GL rows count from the bottom.
    const std::uint32_t levelHeight = std::uint32_t(QelMipLevelSize(level, oglTexture->GetSize()).height);
    const GLint row = oglTexture->IsFlipped() == 1 ? GLint(levelHeight - y - height) : GLint(y);
    const std::int32_t pixelSize = oglTexture->GetBytesPerPixel();
    const std::int32_t rowSize = std::int32_t(width) * pixelSize;
    const bool rowLength = m_caps.HasB(QelOglPixelRowLength);
    const SQelOglRowLayout layout
        = QelOglChooseRowLayout(reinterpret_cast<std::uintptr_t>(destination), stride, rowSize, pixelSize, rowLength);
    if (m_caps.HasB(QelOglPixelBuffers))
        BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!(m_caps.IsES() && m_caps.major < 3))
        SetReadBuffer(GL_COLOR_ATTACHMENT0);
    FlushGLErrors(false);
    const auto readPixels = [&](void* pixels) {
        m_gl->glReadPixels(
            GLint(x), row, GLsizei(width), GLsizei(height), attachment.readFormat, oglTexture->GetPixelType(), pixels);
        return m_gl->glGetError();
    };
    bool result = false;
    if (layout.direct) {
        if (rowLength)
            SetPixelStore(GL_PACK_ROW_LENGTH, layout.rowLength);
        SetPixelStore(GL_PACK_ALIGNMENT, layout.alignment);
        const GLenum error = readPixels(destination);
        result = error == GL_NO_ERROR;
        if (!result)
            CVxMessageLogger().error("glReadPixels() failed! errno=0x%x", error);
    } else {
        CVxMessageLogger().warning(
            "Texture image download buffer's stride is not properly aligned which cause performance penalty!");
        if (rowLength)
            SetPixelStore(GL_PACK_ROW_LENGTH, 0);
        SetPixelStore(GL_PACK_ALIGNMENT, 4);
        const std::int32_t pitch = paddedToFour(rowSize);
        auto* scratch = static_cast<unsigned char*>(AcquireScratchMemory(std::size_t(pitch) * height));
        if (scratch) {
            const GLenum error = readPixels(scratch);
            result = error == GL_NO_ERROR;
            if (result)
                copyRows(
                    static_cast<unsigned char*>(destination), stride, scratch, pitch, std::size_t(rowSize), height);
            else
                CVxMessageLogger().error("glReadPixels() with temporary buffer failed! errno=0x%x", error);
        }
    }
    m_gl->glFramebufferTexture2D(framebuffer, attachment.attachment, target, 0, 0);
    return result;
}

void CQelOglContext::DoFlushPendingUploads()
{
    // A host-shadowed buffer switches its copy once per flush, however many writes it had.
    std::vector<CQelOglBuffer*> switching;
    for (const SQelUploadEntry& entry : GetStagingUploader().PendingUploads()) {
        auto* buffer = static_cast<CQelOglBuffer*>(entry.buffer.get());
        if (!IsUsable(buffer))
            continue;
        if (buffer->WriteStaged(entry.offset, entry.block.Memory(), entry.size)
            && std::find(switching.begin(), switching.end(), buffer) == switching.end())
            switching.push_back(buffer);
    }
    for (CQelOglBuffer* buffer : switching)
        buffer->SwitchCurrentCopy();
}
