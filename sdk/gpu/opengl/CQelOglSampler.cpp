#include "CQelOglSampler.h"

#include "CQelOglContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLFunctionTable.h"

namespace {

GLint minificationOf(std::int32_t filter, std::int32_t mipFilter)
{
    static const GLint kLinear[] = { GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR };
    static const GLint kNearest[] = { GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR };
    const int mip = mipFilter == QelMipNone ? 0 : mipFilter == QelMipNearest ? 1 : 2;
    return filter == QelFilterLinear ? kLinear[mip] : kNearest[mip];
}

GLint wrapOf(std::int32_t wrap)
{
    switch (wrap) {
    case QelWrapRepeat:
        return GL_REPEAT;
    case QelWrapMirroredRepeat:
        return GL_MIRRORED_REPEAT;
    default:
        return GL_CLAMP_TO_EDGE;
    }
}

GLint compareOf(std::int32_t compare)
{
    static const GLint kFunctions[]
        = { GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS };
    return compare >= 0 && compare <= 7 ? kFunctions[compare] : GL_NEVER;
}

} // namespace

CQelOglSampler::CQelOglSampler(CQelOglContext* context, const SQelSamplerKey& key)
    : CQelSampler(context, key)
    , m_parameters { minificationOf(key.filter, key.mipFilter), key.filter == QelFilterLinear ? GL_LINEAR : GL_NEAREST,
        wrapOf(key.wrapS), wrapOf(key.wrapT), wrapOf(key.wrapR), compareOf(key.compare) }
{
    if (!context || !context->GetCapabilities().HasB(QelOglSamplerObjects))
        return;
    CVxOpenGLFunctionTable* gl = context->GL();
    gl->glGenSamplers(1, &m_sampler);
    if (m_sampler == 0)
        return;
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, m_parameters[0]);
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, m_parameters[1]);
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, m_parameters[2]);
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, m_parameters[3]);
    if (!context->GetCapabilities().HasA(QelOglDepthTextures))
        return;
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_R, m_parameters[4]);
    if (m_parameters[5] == GL_NEVER)
        return;
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl->glSamplerParameteri(m_sampler, GL_TEXTURE_COMPARE_FUNC, m_parameters[5]);
}

CQelOglSampler::~CQelOglSampler()
{
    CQelOglContext* context = static_cast<CQelOglContext*>(GetContext());
    if (!context || m_sampler == 0)
        return;
    if (!context->IsOwnerThread()) {
        CVxMessageLogger().error("You are trying to release an OpenGL sampler from a wrong thread!");
        return;
    }
    context->ForgetSamplerBindings(m_sampler);
    context->GL()->glDeleteSamplers(1, &m_sampler);
}

bool CQelOglSampler::IsValid() const
{
    const CQelOglContext* context = static_cast<const CQelOglContext*>(GetContext());
    return context && (!context->GetCapabilities().HasB(QelOglSamplerObjects) || m_sampler != 0);
}
