#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"
#include "SVxVideoResolution.h"

#include <cstdint>
#include <string>

class IVxVideoEffectResourceManager;
class IVxVideoFrameAllocator;
struct SVxTimelineCallback;

// What a video graph asks of the video processor that owns it. The processor implements it on its
// own thread, where its graphs live; every call comes from that thread.
class IVxVideoGraphProcessor {
public:
    virtual ~IVxVideoGraphProcessor() = default;

    // The processor's one instance of the built-in effect, made on first use; null after the
    // failure was logged.
    virtual CVxComPtr<IVxVideoEffect> getOrCreateEffect(const CVxByteArray& name) = 0;
    // The same for an effect of the model, which asks again on every frame: the failure is logged
    // only the first time for its owner (the effect's instance).
    virtual CVxComPtr<IVxVideoEffect> getOrCreateEffectOf(const void* owner, const CVxByteArray& name) = 0;
    // Logs the error only the first time it is reported for the owner.
    virtual void logOnceFor(const void* owner, const std::string& message) = 0;
    // A new frame of the resolution cleared to transparent black, or null.
    virtual CVxComPtr<IVxVideoFrame> makeBlackFrame(const SVxVideoResolution& resolution, int pixelFormat) = 0;
    // The caption item is about to render: it becomes the most recent of the captions whose layout
    // contexts are kept, and owner is asked for the context of a caption the limit pushes out.
    virtual bool admitCaptionContext(std::int64_t captionId, SVxTimelineCallback* owner) = 0;
    // The thread's effect resource manager and GPU frame allocator, without a new reference.
    virtual IVxVideoEffectResourceManager* effectResourceManager() = 0;
    virtual IVxVideoFrameAllocator* gpuFrameAllocator() = 0;
};
