#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxVideoFrame.h"

#include <deque>

class IVxVideoEffectResourceManager;

// The state that one use of "car motion blur" keeps from render to render: copies of the last
// eight downscaled frames in textures of their own, newest first. Resetting or cleaning the
// context up empties it, and so does a frame of another size, whose pixels would be compared with
// another picture's. Used on the rendering thread only; the copies' textures belong to its GPU
// context.
class CVxCarMotionBlurContext : public CVxBaseEffectContext {
public:
    static constexpr std::size_t kHistoryLength = 8;

    explicit CVxCarMotionBlurContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // Drops the oldest frames beyond seven, then puts a copy of the frame at the front; a copy that
    // cannot be made is left out.
    void PushFrame(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager);
    void ClearHistory() { m_history.clear(); }

    const std::deque<CVxComPtr<IVxVideoFrame>>& history() const { return m_history; }

protected:
    void OnReset(void*, void*, void*) override { ClearHistory(); }
    void OnCleanup(void*, void*, void*) override { ClearHistory(); }

private:
    std::deque<CVxComPtr<IVxVideoFrame>> m_history;
};
