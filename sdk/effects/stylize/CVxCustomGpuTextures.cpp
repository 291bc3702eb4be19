/*
 * Creates, fills and deletes plain OpenGL textures for the custom renderer. Each method looks up
 * the calling thread's current context afresh and gives up without one. m_textures records the
 * names that were allocated successfully, and ReclaimTexture deletes nothing outside that set.
 */
#include "CVxCustomGpuTextures_p.h"

#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "IVxVideoFrame.h"
#include "SVxFrameGeometry.h"
#include "SVxImagePlanes.h"
#include "SVxImagePosition.h"
#include "VxPixelFormat.h"

namespace {

CVxOpenGLFunctionTable* currentGl()
{
    CVxOpenGLContext* context = CVxOpenGLContext::currentContext();
    return context ? context->functions()->table() : nullptr;
}

// Drops the errors of earlier calls, so that the next check sees only its own.
void clearErrors(CVxOpenGLFunctionTable* gl)
{
    // The bound stops the loop on a context that reports an error at every call.
    for (int i = 0; i < 32 && gl->glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

CVxCustomGpuTextures::CVxCustomGpuTextures(IVxVideoEffectResourceManager* manager)
{
    if (manager)
        manager->AddRef();
    m_manager.reset(manager);
}

CVxCustomGpuTextures::~CVxCustomGpuTextures() = default;

std::uint32_t CVxCustomGpuTextures::AllocateRgbaTexture(std::int32_t width, std::int32_t height)
{
    CVxOpenGLFunctionTable* gl = currentGl();
    if (!gl || width <= 0 || height <= 0)
        return 0;
    GLuint name = 0;
    gl->glGenTextures(1, &name);
    if (name == 0)
        return 0;
    clearErrors(gl);
    gl->glBindTexture(GL_TEXTURE_2D, name);
    // The null pointer reserves storage with undefined contents. The texture stays bound, and its
    // filters and wraps keep GL's defaults.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLenum error = gl->glGetError();
    if (error != GL_NO_ERROR) {
        CVxMessageLogger().error("Failed to allocate RGBA texture! errno=0x%x", unsigned(error));
        // The name exists even though its storage failed, so it is deleted here and never enters
        // m_textures.
        gl->glDeleteTextures(1, &name);
        return 0;
    }
    m_textures.insert(name);
    return name;
}

void CVxCustomGpuTextures::ReclaimTexture(std::uint32_t texture)
{
    CVxOpenGLFunctionTable* gl = currentGl();
    // A second reclaim of the same name also ends here, because the first one erased it.
    if (m_textures.count(texture) == 0 || !gl) {
        CVxMessageLogger().error("Try to reclaim texture (id=%d) which is not allocated by us!", int(texture));
        return;
    }
    const GLuint name = texture;
    gl->glDeleteTextures(1, &name);
    m_textures.erase(texture);
}

bool CVxCustomGpuTextures::UploadFrameToTexture(IVxVideoFrame* frame, std::uint32_t texture)
{
    CVxOpenGLFunctionTable* gl = currentGl();
    SVxImagePosition position {};
    if (!frame || texture == 0 || !gl || frame->GetImagePosition(&position) < 0)
        return false;
    // Declared outside the branch below because planes may point into this frame until the upload
    // is done.
    CVxComPtr<IVxVideoFrame> rgba;
    SVxImagePlanes planes;
    // Packed means no padding after a row: 640 pixels need a line size of exactly 2560 bytes.
    // GetHostPlanes is asked only when the format is already RGBA.
    const bool packed = frame->GetPixelFormat() == VxPixelFormatRGBA && frame->GetHostPlanes(&planes) >= 0
        && planes.data[0] && planes.lineSize[0] == int(position.width) * 4;
    if (!packed) {
        // Any other layout goes through "host_copier" into packed RGBA first.
        if (VxAllocateHostFrame(m_manager.get(), VxPixelFormatRGBA, VxFrameGeometryOf(frame), &rgba) < 0 || !rgba
            || VxConvertOnHost(m_manager.get(), frame, rgba.get()) < 0 || rgba->GetHostPlanes(&planes) < 0
            || !planes.data[0])
            return false;
    }
    clearErrors(gl);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The copier's rows may be padded to its line alignment.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts the row length in pixels, so a line of 2560 bytes gives 640, even if the image is
    // only 638 wide.
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, planes.lineSize[0] / 4);
    // This writes into existing storage, so the texture must be at least as large as the frame;
    // otherwise GL reports an error and the upload returns false.
    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(position.width), GLsizei(position.height), GL_RGBA,
        GL_UNSIGNED_BYTE, planes.data[0]);
    const GLenum error = gl->glGetError();
    // Reset before the error check, so that a failed upload does not leave its row length to later
    // uploads either.
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (error != GL_NO_ERROR) {
        CVxMessageLogger().error("Failed to upload frame to RGBA texture! errno=0x%x", unsigned(error));
        return false;
    }
    return true;
}
