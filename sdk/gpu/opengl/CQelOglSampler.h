#pragma once

#include "CQelOglTexture.h"
#include "CQelSampler.h"
#include "VxOpenGL.h"

class CQelOglContext;

// The OpenGL form of a sampler: the GL values of its description, and a GL sampler object where
// the context has them (else the values are applied to each texture it samples).
//
// Threads: made and released on its context's thread.
class CQelOglSampler : public CQelSampler {
public:
    CQelOglSampler(CQelOglContext* context, const SQelSamplerKey& key);
    ~CQelOglSampler() override;

    bool IsValid() const override;
    // Minification, magnification, wraps S, T, R, compare function (GL_NEVER: no comparison).
    const SQelOglTextureParameters& GetParameters() const { return m_parameters; }
    GLuint GetSamplerObject() const { return m_sampler; }

private:
    SQelOglTextureParameters m_parameters {};
    GLuint m_sampler = 0;
};
