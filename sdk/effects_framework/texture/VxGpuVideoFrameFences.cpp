/*
 * Attaches one shared sync object to the textures of a set of GPU frames, and waits for a
 * texture's sync object on the consuming side. The overloads for one frame, a pair and a vector
 * all end in the pointer-and-count version. The producer has to issue its rendering before it
 * fences, because later work is not covered.
 */
#include "VxGpuVideoFrameFences.h"

#include "CQelContext.h"
#include "CQelSyncObject.h"
#include "CQelTexture.h"
#include "IVxVideoFrame.h"

#include <algorithm>

namespace {

bool isGpuFrame(IVxVideoFrame* frame)
{
    return frame && frame->GetMemoryLocation() == VxMemoryLocationGpu;
}

// The first GPU frame that has a texture settles the answer: if its context is missing or not
// OpenGL the result is null, and later frames are not tried.
CQelContext* fenceContext(IVxVideoFrame* const* frames, std::size_t count)
{
    if (CQelContext* current = CQelContext::GetCurrent())
        return current;
    for (std::size_t i = 0; i < count; ++i) {
        CQelTexture* texture = isGpuFrame(frames[i]) ? frames[i]->GetTexture() : nullptr;
        if (!texture)
            continue;
        CQelContext* context = texture->GetContext();
        return context && context->GetDeviceType() == QelDeviceOpenGL ? context : nullptr;
    }
    return nullptr;
}

} // namespace

void FenceGpuVideoFrames(IVxVideoFrame* const* frames, std::size_t count)
{
    if (!frames)
        return;
    IVxVideoFrame* const* end = frames + count;
    // Leaves before a context is looked up, so a set of host frames alone creates no sync object
    // even when a context is current.
    if (std::find_if(frames, end, isGpuFrame) == end)
        return;
    CQelContext* context = fenceContext(frames, count);
    CVxRefPtr<CQelSyncObject> sync(context ? context->CreateSyncObject() : nullptr);
    if (!sync)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        CQelTexture* texture = isGpuFrame(frames[i]) ? frames[i]->GetTexture() : nullptr;
        if (!texture)
            continue;
        // The texture's slot keeps a reference of its own.
        sync->addRef();
        texture->AttachSyncObject(sync.get());
    }
}

void FenceGpuVideoFrames(IVxVideoFrame* frame)
{
    FenceGpuVideoFrames(&frame, 1);
}

void FenceGpuVideoFrames(IVxVideoFrame* first, IVxVideoFrame* second)
{
    IVxVideoFrame* const frames[] = { first, second };
    FenceGpuVideoFrames(frames, 2);
}

void FenceGpuVideoFrames(const std::vector<IVxVideoFrame*>& frames)
{
    FenceGpuVideoFrames(frames.data(), frames.size());
}

void WaitGpuVideoFrame(IVxVideoFrame* frame)
{
    CQelTexture* texture = isGpuFrame(frame) ? frame->GetTexture() : nullptr;
    if (texture)
        texture->WaitSyncObject(-1);
}
