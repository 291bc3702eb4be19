#pragma once

#include "CVxLightUnknown.h"
#include "CVxTextureManager.h"
#include "IVxGpuVideoFrameAllocator.h"
#include "IVxVideoFrameAllocator.h"

#include <memory>

// No texture could be had for a frame: the pool ran out, the wrong thread asked, there is no
// current context, the pool is shut down, or the GPU failed to make one.
inline constexpr VxResult VxResultNoTexture = static_cast<VxResult>(0x86666010u);

// Makes GPU frames over the textures of its own texture manager, made on the creating thread with
// the allocator's pool limit and flags (EVxTextureManagerFlag). Pool control reaches the manager.
//
// Threads: a thread-bound allocator allocates and controls its pool on the creating thread only;
// its frames may go on any thread. It may be destroyed on any thread; the manager then goes on its
// own. The pool must have been shut down before.
class CVxGpuVideoFrameAllocator : public CVxLightUnknown,
                                  public IVxVideoFrameAllocator,
                                  public IVxGpuVideoFrameAllocator {
public:
    CVxGpuVideoFrameAllocator(std::uint64_t poolLimit, std::uint32_t flags);

    VX_DECLARE_IUNKNOWN

    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    VxResult AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation,
        IVxVideoFrame** out) override;
    // Pixel formats 13 (a texture of format 0) and 14 (format 9) only.
    VxResult AllocateGpuVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
        const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, std::int32_t reserved,
        IVxVideoFrame** out) override;
    VxResult Cleanup() override;
    VxResult Shutdown() override;
    void PrintDebugInfo() override;

    CVxTextureManager& GetTextureManager() const { return *m_manager; }

private:
    ~CVxGpuVideoFrameAllocator() override;

    const std::uint32_t m_flags;
    std::unique_ptr<CVxTextureManager> m_manager;
};

// A new allocator with one reference in *out; VxResultNullPointer for a null out. The owner is not
// read.
VxResult VxCreateGpuVideoFrameAllocator(
    void* owner, std::uint64_t poolLimit, std::uint32_t flags, IVxVideoFrameAllocator** out);
