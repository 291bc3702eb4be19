#pragma once

#include "CQelRenderBuffer.h"
#include "VxOpenGL.h"

#include <cstdint>

class CQelOglContext;

// The OpenGL form of a render buffer: one GL render buffer, or for depth with stencil where the
// context cannot pack them, a depth and a stencil render buffer.
//
// Threads: made and released on its context's thread.
class CQelOglRenderBuffer : public CQelRenderBuffer {
public:
    // A side below 1 makes the render buffer 1 x 1.
    CQelOglRenderBuffer(CQelOglContext* context, std::int32_t kind, std::int32_t format, SQelSize size,
        std::int32_t sampleCount, std::uint32_t flags);
    ~CQelOglRenderBuffer() override;

    bool Create();
    bool IsValid() const override { return m_names[0] != 0 || m_names[1] != 0; }

    // Colour or depth; 0 for a stencil-only buffer.
    GLuint GetFirstName() const { return m_names[0]; }
    // The separate stencil buffer, else 0.
    GLuint GetStencilName() const { return m_names[1]; }
    bool IsCombined() const { return m_combined; }
    // Storage came from the EXT entry point, so resolves use the EXT blit.
    bool UsesEXTMultisample() const { return m_extMultisample; }

private:
    bool MakeStorage(int index, GLenum internalFormat);
    void DeleteNames();

    GLuint m_names[2] = { 0, 0 };
    bool m_combined = false;
    bool m_extMultisample = false;
};
