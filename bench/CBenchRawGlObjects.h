#pragma once

#include "VxOpenGL.h"

#include <cstddef>
#include <vector>

class CVxOpenGLFunctionTable;

// The plain GL objects of a benchmark's own draws: buffers, framebuffers and one linear,
// edge-clamped sampler, made inside a bracket of plain GL calls and deleted in a bracket of their
// own when the object goes. Lives on the benchmark thread.
class CBenchRawGlObjects {
public:
    CBenchRawGlObjects() = default;
    ~CBenchRawGlObjects();
    CBenchRawGlObjects(const CBenchRawGlObjects&) = delete;
    CBenchRawGlObjects& operator=(const CBenchRawGlObjects&) = delete;

    // Between BeginExternalGL and EndExternalGL; once.
    void make(CVxOpenGLFunctionTable& gl, std::size_t buffers, std::size_t framebuffers);
    GLuint buffer(std::size_t index) const { return m_buffers[index]; }
    GLuint framebuffer(std::size_t index) const { return m_framebuffers[index]; }
    GLuint sampler() const { return m_sampler; }

private:
    std::vector<GLuint> m_buffers;
    std::vector<GLuint> m_framebuffers;
    GLuint m_sampler = 0;
    bool m_made = false;
};
