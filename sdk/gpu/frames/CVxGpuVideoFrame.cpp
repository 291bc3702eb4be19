/*
 * Ties a GPU texture to the allocator whose texture manager takes it back when the frame ends. The
 * frame keeps a reference to that allocator, and both the texture's return and its thread are
 * reached through it.
 */
#include "CVxGpuVideoFrame.h"

#include "CVxGpuVideoFrameAllocator.h"

#include <utility>

namespace {

// Adds a reference for the frame itself, since the constructor gets a bare pointer; null stays
// null.
CVxComPtr<CVxGpuVideoFrameAllocator> retained(CVxGpuVideoFrameAllocator* allocator)
{
    if (allocator)
        allocator->AddRef();
    return CVxComPtr<CVxGpuVideoFrameAllocator>(allocator);
}

} // namespace

CVxGpuVideoFrame::CVxGpuVideoFrame(CVxGpuVideoFrameAllocator* allocator, CVxRefPtr<CQelTexture> texture,
    int pixelFormat, const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio,
    const SVxRational& proxyScale, int displayRotation)
    : CVxBaseVideoFrame(
        { pixelFormat, VxMemoryLocationGpu, imagePosition, pixelAspectRatio }, proxyScale, displayRotation)
    , m_allocator(retained(allocator))
    , m_texture(std::move(texture))
{
}

CVxGpuVideoFrame::~CVxGpuVideoFrame()
{
    // Done in the body, while m_allocator is still held. Without an allocator, m_texture's own
    // destructor drops the reference.
    if (m_texture && m_allocator)
        m_allocator->GetTextureManager().ReleaseTexture(std::move(m_texture));
}

VxResult CVxGpuVideoFrame::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFrameTextureControl))
        return VxGetInterface(static_cast<IVxVideoFrameTextureControl*>(this), out);
    return CVxBaseVideoFrame::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxGpuVideoFrame::GetHostPlanes(SVxImagePlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = SVxImagePlanes();
    return VxResultSuccess;
}

CVxThread* CVxGpuVideoFrame::GetTextureThread()
{
    return m_allocator ? m_allocator->GetTextureManager().thread() : nullptr;
}
