#pragma once

#include "CQelContext.h"
#include "CQelTexture.h"
#include "VxOpenGL.h"

#include <array>
#include <cstdint>
#include <mutex>

class CQelOglContext;

// The texture parameters a GL texture object holds: minification and magnification filters,
// wraps S, T and R, compare function (GL_NEVER: no comparison). 0 stands for unknown.
using SQelOglTextureParameters = std::array<GLint, 6>;

// The OpenGL form of a texture: a GL texture object and the GL enumerations of its format.
//
// Threads: made, written and released on its context's thread. The cached texture parameters are
// the exception: other contexts of the share group sample the texture too, so they are read and
// written under the parameter mutex only.
class CQelOglTexture : public CQelTexture {
public:
    // A side below 1 makes the texture 1 x 1.
    CQelOglTexture(
        CQelOglContext* context, std::int32_t format, SQelSize size, std::int32_t sampleCount, std::uint32_t usage);
    ~CQelOglTexture() override;

    // Describes and allocates a new GL texture.
    bool Create();
    // Takes a foreign GL texture without owning it; no GL call is made.
    bool Wrap(const SQelNativeTexture& native);

    bool IsValid() const override { return m_name != 0; }
    std::int32_t IsFlipped() const override { return m_flipped; }
    SQelNativeHandle GetNativeHandle() const override { return { m_name, 0 }; }
    // 1 when the GL texture holds its rows bottom-up.
    void SetFlipped(std::int32_t flipped) { m_flipped = flipped; }

    // Each parameter is sent only where the cache holds another value. The texture must be bound
    // to the active unit.
    void SetFilters(GLint minification, GLint magnification);
    void ApplySampler(const SQelOglTextureParameters& parameters);
    // Foreign code may have changed a wrapped texture: the next ApplySampler sets everything.
    void ForgetParameters();
    SQelOglTextureParameters GetCachedParameters() const;

    CQelOglContext* GetOglContext() const;
    GLuint GetName() const { return m_name; }
    GLenum GetTarget() const { return m_target; }
    // The cube face's target for a cube map, else the texture's target.
    GLenum GetFaceTarget(std::uint32_t face) const;
    GLenum GetInternalFormat() const { return m_internalFormat; }
    GLenum GetPixelFormat() const { return m_pixelFormat; }
    GLenum GetPixelType() const { return m_pixelType; }
    std::int32_t GetLevelCount() const { return m_levelCount; }
    bool IsOwned() const { return m_owned; }

private:
    bool Describe();
    bool Allocate();
    bool AllocateLevels(bool storage);
    bool AllocateSingle(bool storage);
    bool AllocateMultisampled(bool storage);
    void SetParameter(GLenum name, GLint value);

    GLuint m_name = 0;
    bool m_owned = false;
    GLenum m_target = GL_TEXTURE_2D;
    GLenum m_baseFormat = GL_RGBA;
    GLenum m_internalFormat = GL_RGBA;
    GLenum m_pixelFormat = GL_RGBA;
    GLenum m_pixelType = GL_UNSIGNED_BYTE;
    std::int32_t m_levelCount = 1;
    mutable std::mutex m_parameterMutex;
    SQelOglTextureParameters m_parameters {};
    std::int32_t m_flipped = 1;
};
