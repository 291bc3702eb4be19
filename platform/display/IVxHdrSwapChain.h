#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The presenting side of the HDR live window: a flip-model swap chain of two half-float back
// buffers in linear scRGB with HDR10 metadata over a native window, the queue that draws into it,
// one fence that the queue and OpenGL share, and one texture whose memory OpenGL renders into and
// the queue samples when it presents. On Windows this is Direct3D 12 and DXGI with OpenGL's
// memory-object and semaphore extensions; Linux has none of them, so it has no swap chain.
//
// Threads: GUI thread; the OpenGL calls need the window's own GL context current.
class IVxHdrSwapChain {
public:
    // For waitForValue.
    static constexpr int kWaitForever = -1;

    virtual ~IVxHdrSwapChain() = default;

    // The queue and the swap chain for the native window at the size with its colour space and HDR
    // metadata, the render targets, and the fence, made at fenceValue and imported into the current
    // OpenGL context. Failures are logged with the system's text for their result.
    virtual bool initialize(std::uintptr_t window, int width, int height, std::uint64_t fenceValue) = 0;
    // The back buffers at the new size; false leaves them as they were.
    virtual bool resize(int width, int height) = 0;
    // The shared texture at the size as a texture name of the current OpenGL context; 0 when it
    // cannot be made.
    virtual std::uint32_t createSharedTexture(int width, int height) = 0;
    virtual void releaseSharedTexture() = 0;
    // The queue sets the fence to the value once the work queued before has finished.
    virtual bool signalFromQueue(std::uint64_t value) = 0;
    // OpenGL's commands wait for the fence before they use the shared texture.
    virtual void waitInOpenGL() = 0;
    // OpenGL sets the fence to the value once its work on the shared texture has finished.
    virtual void signalFromOpenGL(std::uint64_t value) = 0;
    virtual std::uint64_t completedValue() = 0;
    // False when the fence did not reach the value within the time, or could not be waited for.
    virtual bool waitForValue(std::uint64_t value, int timeoutMs) = 0;
    // Draws the shared texture into the current back buffer and presents it.
    virtual bool present() = 0;
};

using VxHdrSwapChainCreator = std::function<std::unique_ptr<IVxHdrSwapChain>()>;

// The system's swap chain: none on Linux.
std::unique_ptr<IVxHdrSwapChain> VxCreateHdrSwapChain();
