#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxVideoFrame.h"

#include <deque>

// The state that one use of "video echo" keeps from render to render: copies of the last input
// frames, newest first. Resetting or cleaning the context up empties it. Used on the rendering
// thread only; the copies' textures belong to its GPU context.
class CVxVideoEchoContext : public CVxBaseEffectContext {
public:
    explicit CVxVideoEchoContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // Drops the oldest frames until fewer than count x interval remain, then puts the copy (when
    // there is one) at the front, so the history never holds more than count x interval frames.
    void PushFrame(CVxComPtr<IVxVideoFrame> copy, int count, int interval);
    void ClearHistory() { m_history.clear(); }

    const std::deque<CVxComPtr<IVxVideoFrame>>& history() const { return m_history; }

protected:
    void OnReset(void*, void*, void*) override { ClearHistory(); }
    void OnCleanup(void*, void*, void*) override { ClearHistory(); }

private:
    std::deque<CVxComPtr<IVxVideoFrame>> m_history;
};
