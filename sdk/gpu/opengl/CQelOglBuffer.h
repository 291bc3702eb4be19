#pragma once

#include "CQelBuffer.h"
#include "VxOpenGL.h"

#include <cstdint>

class CQelOglContext;

// The OpenGL form of a buffer. Uniform and constant vertex buffers live in host memory (a uniform
// buffer gets its GL buffer at its first bind); small dynamic buffers are host-shadowed: a host
// copy and two GL copies used in turn, so that a frame's new data never waits for the copy the
// previous frame still draws from. Everything else is one GL buffer.
//
// Threads: made, written and released on its context's thread.
class CQelOglBuffer : public CQelBuffer {
public:
    // A size of 0 or less makes a 64-byte buffer.
    CQelOglBuffer(CQelOglContext* context, std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size);
    ~CQelOglBuffer() override;

    bool Create();
    bool IsValid() const override;
    bool ReadData(std::int32_t offset, std::int32_t size, void* destination) override
    {
        return Read(offset, size, destination);
    }
    bool Read(std::int32_t offset, std::int32_t size, void* destination);
    // Brings the current GL copy of a host-shadowed buffer up to date.
    bool Upload();

    // A staged write of the context's flush; true when the buffer is host-shadowed and must switch
    // its current copy once the flush is done.
    bool WriteStaged(std::int32_t offset, const void* bytes, std::int32_t size);
    void SwitchCurrentCopy() { m_current = 1 - m_current; }

    // A uniform buffer's GL buffer, made at its first bind with its dirty range then sent; false
    // when it cannot be made.
    bool PrepareUniformBuffer();

    CQelOglContext* GetOglContext() const;
    GLenum GetTarget() const { return m_target; }
    GLuint GetName(int copy) const { return m_names[copy]; }
    // The GL copy that draws use.
    GLuint GetCurrentName() const { return m_names[m_hostShadowed ? m_current : 0]; }
    int GetCurrentCopy() const { return m_current; }
    bool IsHostShadowed() const { return m_hostShadowed; }
    bool IsDeferred() const { return m_deferred; }
    const unsigned char* GetHostCopy() const { return m_hostCopy; }
    std::int32_t GetDirtyOffset() const { return m_dirtyOffset; }
    std::int32_t GetDirtySize() const { return m_dirtySize; }

private:
    bool AllocateHostCopy();
    bool CreateNames(GLenum hint);
    void IssueBarrierIfIncoherent();

    GLuint m_names[2] = { 0, 0 };
    bool m_upToDate[2] = { false, false };
    bool m_deferred = false;
    bool m_hostShadowed = false;
    int m_current = 1;
    GLenum m_target = GL_ARRAY_BUFFER;
    unsigned char* m_hostCopy = nullptr;
    std::int32_t m_dirtyOffset = 0;
    std::int32_t m_dirtySize = 0;
};
