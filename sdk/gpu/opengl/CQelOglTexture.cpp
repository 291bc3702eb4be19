#include "CQelOglTexture.h"

#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"
#include "QelOglTextureFormat_p.h"
#include "QelTextureFormat.h"

namespace {

#ifndef GL_TEXTURE_EXTERNAL_OES
constexpr GLenum GL_TEXTURE_EXTERNAL_OES = 0x8D65;
#endif

constexpr SQelOglTextureParameters kGLDefaults
    = { GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT, GL_REPEAT, GL_NEVER };

enum EParameter { MinFilter = 0, MagFilter, WrapS, WrapT, WrapR, Compare };

SQelSize atLeastOneTexel(SQelSize size)
{
    return size.IsPositive() ? size : SQelSize { 1, 1 };
}

} // namespace

CQelOglTexture::CQelOglTexture(
    CQelOglContext* context, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage)
    : CQelTexture(context, format, atLeastOneTexel(size), sampleCount, usage)
{
}

CQelOglTexture::~CQelOglTexture()
{
    CQelOglContext* context = GetOglContext();
    if (!context)
        return;
    if (!context->IsOwnerThread()) {
        CVxMessageLogger().warning("You are trying to release an OpenGL texture in a wrong thread!");
        return;
    }
    context->RemoveIncoherentResource(this);
    DisposeSyncObject();
    if (m_owned && m_name != 0)
        context->GL()->glDeleteTextures(1, &m_name);
    if (HasUsage(QelTextureRenderTarget))
        context->ForgetTextureAttachments(m_name);
}

CQelOglContext* CQelOglTexture::GetOglContext() const
{
    return static_cast<CQelOglContext*>(GetContext());
}

GLenum CQelOglTexture::GetFaceTarget(std::uint32_t face) const
{
    return HasUsage(QelTextureCubeMap) ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : m_target;
}

bool CQelOglTexture::Describe()
{
    if (!GetContext())
        return false;
    const SQelOglCapabilities& caps = GetOglContext()->GetCapabilities();
    if (GetSampleCount() > 1) {
        const char* refusal = nullptr;
        if (!caps.HasA(QelOglMultisampledTextures))
            refusal = "Multisampled texture is not supported!";
        else if (HasUsage(QelTextureMipmapped))
            refusal = "Multisampled Mipmap texture is not supported!";
        else if (HasUsage(QelTextureCubeMap))
            refusal = "Multisampled cube map is not supported!";
        else if (HasUsage(QelTextureImageLoad | QelTextureImageStore))
            refusal = "Multisampled texture can't be used with load/store!";
        if (refusal) {
            CVxMessageLogger().error("%s", refusal);
            return false;
        }
        m_target = GL_TEXTURE_2D_MULTISAMPLE;
    } else {
        m_target = HasUsage(QelTextureCubeMap) ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    }
    if (HasUsage(QelTextureExternal))
        m_target = GL_TEXTURE_EXTERNAL_OES;
    m_levelCount = HasUsage(QelTextureMipmapped) ? QelMipLevelCount(GetSize()) : 1;
    const SQelOglTextureFormat format = QelOglTextureFormat(GetFormat(), caps);
    m_baseFormat = format.baseFormat;
    m_internalFormat = format.internalFormat;
    m_pixelFormat = format.pixelFormat;
    m_pixelType = format.pixelType;
    return true;
}

bool CQelOglTexture::Create()
{
    if (!Describe())
        return false;
    CVxOpenGLFunctionTable* gl = GetOglContext()->GL();
    gl->glGenTextures(1, &m_name);
    if (m_name == 0)
        return false;
    gl->glBindTexture(m_target, m_name);
    if (!Allocate()) {
        gl->glDeleteTextures(1, &m_name);
        m_name = 0;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_parameterMutex);
    m_parameters = kGLDefaults;
    m_owned = true;
    return true;
}

bool CQelOglTexture::Allocate()
{
    CQelOglContext* context = GetOglContext();
    const SQelOglCapabilities& caps = context->GetCapabilities();
    bool storage = false;
    if (m_baseFormat != GL_LUMINANCE && m_baseFormat != GL_LUMINANCE_ALPHA) {
        if (HasUsage(QelTextureImageLoad | QelTextureImageStore) && !caps.HasB(QelOglTextureStorage)) {
            CVxMessageLogger().error("Try to use texture with load/store without glTexStorage2D!");
            return false;
        }
        storage = GetSampleCount() > 1 ? caps.HasB(QelOglTextureStorageMultisample) : caps.HasB(QelOglTextureStorage);
    }
    context->FlushGLErrors(false);
    bool allocated = false;
    if (HasUsage(QelTextureMipmapped | QelTextureCubeMap))
        allocated = AllocateLevels(storage);
    else if (GetSampleCount() > 1)
        allocated = AllocateMultisampled(storage);
    else
        allocated = AllocateSingle(storage);
    if (!allocated)
        return false;
    // Core profiles have no luminance: red (and green) read back in the channels it fills.
    if (GetFormat() == QelFormatLuminance8 && m_internalFormat == GL_R8) {
        SetParameter(GL_TEXTURE_SWIZZLE_G, GL_RED);
        SetParameter(GL_TEXTURE_SWIZZLE_B, GL_RED);
        SetParameter(GL_TEXTURE_SWIZZLE_A, GL_ONE);
    } else if (GetFormat() == QelFormatLuminanceAlpha8 && m_internalFormat == GL_RG8) {
        SetParameter(GL_TEXTURE_SWIZZLE_G, GL_RED);
        SetParameter(GL_TEXTURE_SWIZZLE_B, GL_RED);
        SetParameter(GL_TEXTURE_SWIZZLE_A, GL_GREEN);
    }
    return true;
}

void CQelOglTexture::SetParameter(GLenum name, GLint value)
{
    GetOglContext()->GL()->glTexParameteri(m_target, name, value);
}

bool CQelOglTexture::AllocateLevels(bool storage)
{
    CQelOglContext* context = GetOglContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    const SQelSize size = GetSize();
    if (storage) {
        gl->glTexStorage2D(m_target, m_levelCount, m_internalFormat, size.width, size.height);
        const GLenum error = gl->glGetError();
        if (error == GL_NO_ERROR)
            return true;
        CVxMessageLogger().error("glTexStorage2D() failed! errno=0x%x", error);
        return false;
    }
    if (context->GetCapabilities().HasB(QelOglPixelBuffers))
        context->BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    const std::uint32_t faces = HasUsage(QelTextureCubeMap) ? 6 : 1;
    for (std::int32_t level = 0; level < m_levelCount; ++level) {
        const SQelSize levelSize = QelMipLevelSize(std::uint32_t(level), size);
        for (std::uint32_t face = 0; face < faces; ++face) {
            gl->glTexImage2D(GetFaceTarget(face), level, GLint(m_internalFormat), levelSize.width, levelSize.height, 0,
                m_pixelFormat, m_pixelType, nullptr);
        }
        const GLenum error = gl->glGetError();
        if (error != GL_NO_ERROR) {
            CVxMessageLogger().error("glTexImage2D() for level %d failed! errno=0x%x", level, error);
            return false;
        }
    }
    return true;
}

bool CQelOglTexture::AllocateSingle(bool storage)
{
    CQelOglContext* context = GetOglContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    const SQelSize size = GetSize();
    if (storage) {
        gl->glTexStorage2D(m_target, 1, m_internalFormat, size.width, size.height);
        const GLenum error = gl->glGetError();
        if (error == GL_NO_ERROR)
            return true;
        CVxMessageLogger().error("glTexStorage2D() failed! errno=0x%x", error);
    }
    if (context->GetCapabilities().HasB(QelOglPixelBuffers))
        context->BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    gl->glTexImage2D(
        m_target, 0, GLint(m_internalFormat), size.width, size.height, 0, m_pixelFormat, m_pixelType, nullptr);
    const GLenum error = gl->glGetError();
    if (error == GL_NO_ERROR)
        return true;
    CVxMessageLogger().error("glTexImage2D() failed! target=0x%x, intfmt=0x%x, w=%d, h=%d, fmt=0x%x, type=0x%x, "
                             "errno=0x%x",
        m_target, m_internalFormat, size.width, size.height, m_pixelFormat, m_pixelType, error);
    return false;
}

bool CQelOglTexture::AllocateMultisampled(bool storage)
{
    CQelOglContext* context = GetOglContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    const SQelSize size = GetSize();
    if (storage) {
        gl->glTexStorage2DMultisample(m_target, GetSampleCount(), m_internalFormat, size.width, size.height, GL_TRUE);
        const GLenum error = gl->glGetError();
        if (error == GL_NO_ERROR)
            return true;
        CVxMessageLogger().error("glTexStorage2DMultisample() failed! errno=0x%x", error);
    }
    const auto texImage2DMultisample = context->GetOptionalEntryPoints().texImage2DMultisample;
    if (!texImage2DMultisample)
        return false;
    texImage2DMultisample(m_target, GetSampleCount(), m_internalFormat, size.width, size.height, GL_TRUE);
    const GLenum error = gl->glGetError();
    if (error == GL_NO_ERROR)
        return true;
    CVxMessageLogger().error("glTexImage2DMultisample() failed! errno=0x%x", error);
    return false;
}

bool CQelOglTexture::Wrap(const SQelNativeTexture& native)
{
    if (native.handle == 0 || !Describe())
        return false;
    m_name = GLuint(native.handle);
    if (native.target != 0)
        m_target = GLenum(native.target);
    m_flipped = native.flipped;
    m_owned = false;
    return true;
}

void CQelOglTexture::SetFilters(GLint minification, GLint magnification)
{
    std::lock_guard<std::mutex> lock(m_parameterMutex);
    if (m_parameters[MinFilter] != minification)
        SetParameter(GL_TEXTURE_MIN_FILTER, minification);
    if (m_parameters[MagFilter] != magnification)
        SetParameter(GL_TEXTURE_MAG_FILTER, magnification);
    m_parameters[MinFilter] = minification;
    m_parameters[MagFilter] = magnification;
}

void CQelOglTexture::ApplySampler(const SQelOglTextureParameters& parameters)
{
    static const GLenum kNames[]
        = { GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T };
    const bool depthTextures = GetOglContext()->GetCapabilities().HasA(QelOglDepthTextures);
    std::lock_guard<std::mutex> lock(m_parameterMutex);
    for (int i = MinFilter; i <= WrapT; ++i) {
        if (m_parameters[std::size_t(i)] != parameters[std::size_t(i)])
            SetParameter(kNames[i], parameters[std::size_t(i)]);
    }
    if (depthTextures && m_parameters[WrapR] != parameters[WrapR])
        SetParameter(GL_TEXTURE_WRAP_R, parameters[WrapR]);
    if (depthTextures && m_parameters[Compare] != parameters[Compare]) {
        if (parameters[Compare] == GL_NEVER) {
            SetParameter(GL_TEXTURE_COMPARE_MODE, 0);
        } else {
            SetParameter(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            SetParameter(GL_TEXTURE_COMPARE_FUNC, parameters[Compare]);
        }
    }
    // Kept also where the context cannot set them, so that nothing is retried.
    m_parameters = parameters;
}

void CQelOglTexture::ForgetParameters()
{
    std::lock_guard<std::mutex> lock(m_parameterMutex);
    m_parameters = {};
}

SQelOglTextureParameters CQelOglTexture::GetCachedParameters() const
{
    std::lock_guard<std::mutex> lock(m_parameterMutex);
    return m_parameters;
}
