#include "QelOglTextureFormat_p.h"

#include "QelTextureFormat.h"

SQelOglTextureFormat QelOglTextureFormat(std::int32_t code, const SQelOglCapabilities& caps)
{
    const GLenum sizedRGBA = caps.HasA(QelOglSizedFormats) ? GL_RGBA8 : GL_RGBA;
    // ES and compatibility contexts keep real luminance textures; the core profile has none.
    const bool core = !caps.IsES() && caps.IsCoreProfile();
    switch (code) {
    case QelFormatBGRA8:
        return { caps.HasA(QelOglBGRATextures) ? GLenum(GL_BGRA) : GLenum(GL_RGBA), sizedRGBA, GL_BGRA,
            GL_UNSIGNED_BYTE };
    case QelFormatR8:
        return { GL_R8, GL_R8, GL_RED, GL_UNSIGNED_BYTE };
    case QelFormatLuminance8:
        return core ? SQelOglTextureFormat { GL_R8, GL_R8, GL_RED, GL_UNSIGNED_BYTE }
                    : SQelOglTextureFormat { GL_LUMINANCE, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE };
    case QelFormatRG8:
        return { GL_RG8, GL_RG8, GL_RG, GL_UNSIGNED_BYTE };
    case QelFormatLuminanceAlpha8:
        return core
            ? SQelOglTextureFormat { GL_RG8, GL_RG8, GL_RG, GL_UNSIGNED_BYTE }
            : SQelOglTextureFormat { GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE };
    case QelFormatRGBA16:
        return { GL_RGBA16, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT };
    case QelFormatR16:
        return { GL_R16, GL_R16, GL_RED, GL_UNSIGNED_SHORT };
    case QelFormatRG16:
        return { GL_RG16, GL_RG16, GL_RG, GL_UNSIGNED_SHORT };
    case QelFormatRGBA16F:
        return { GL_RGBA16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT };
    case QelFormatR16F:
        return { GL_R16F, GL_R16F, GL_RED, GL_HALF_FLOAT };
    case QelFormatRG16F:
        return { GL_RG16F, GL_RG16F, GL_RG, GL_HALF_FLOAT };
    case QelFormatRGBA32F:
        return { GL_RGBA32F, GL_RGBA32F, GL_RGBA, GL_FLOAT };
    case QelFormatR32F:
        return { GL_R32F, GL_R32F, GL_RED, GL_FLOAT };
    case QelFormatDepth16:
        return { GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT };
    case QelFormatDepth24:
        return { GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT };
    case QelFormatDepth24Stencil8:
        return { GL_DEPTH24_STENCIL8, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8 };
    case QelFormatDepth32F:
        return { GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT };
    case QelFormatDepth32FStencil8:
        return { GL_DEPTH32F_STENCIL8, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV };
    case QelFormatStencil8:
        return { GL_STENCIL_INDEX8, GL_STENCIL_INDEX8, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE };
    default:
        return { GL_RGBA, sizedRGBA, GL_RGBA, GL_UNSIGNED_BYTE };
    }
}
