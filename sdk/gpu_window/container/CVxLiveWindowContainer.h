#pragma once

#include "CVxLightUnknown.h"
#include "CVxPlatformEventHandler.h"
#include "IVxLiveWindowContainer.h"
#include "IVxVideoFrame.h"

#include <cstdint>
#include <mutex>

class CVxStreamingContext;

// The frames on their way from the engine to one live window widget, and the widget's answers to
// the streaming context. A presented frame waits in the pending slot until the frame synchroniser
// has waited for the GPU to finish it, then in the ready slot until the GUI thread shows it. Each
// slot keeps only the newest frame: one that is not taken on in time is dropped for the next.
//
// Threads: made, changed and destroyed on the GUI thread, which also receives handleEvent.
// presentFrame comes from engine threads and the slot operations from the synchroniser's thread,
// both while the context's live window lock keeps the container attached; the slots are guarded by
// their own mutex, never held while waiting for the GPU or calling into the widget.
class CVxLiveWindowContainer : public CVxPlatformEventHandler, public IVxLiveWindowContainer {
public:
    // Posted to the container when its ready slot holds a frame to show.
    static constexpr int kReadyFrameEvent = 1001;
    enum EPlatformKind : int { PlatformKindQtWidget = 1 };

    struct SSlotFrame {
        CVxComPtr<IVxVideoFrame> frame;
        std::int64_t streamTime = 0;
    };

    CVxLiveWindowContainer(CVxStreamingContext* context, int platformKind, int mode);
    ~CVxLiveWindowContainer() override;

    CVxStreamingContext* streamingContext() const { return m_context; }
    int platformKind() const { return m_platformKind; }

    std::uint32_t id() const override { return m_id; }
    int mode() const override { return m_mode; }
    void setMode(int mode) override { m_mode = mode; }
    void connectTimeline(CVxProjTimeline* timeline) override;
    void disconnectTimeline() override;
    CVxProjTimeline* timeline() const { return m_timeline; }
    void setHdrMode(bool on) override;
    bool isHdrTimeline() const { return m_hdrTimeline; }
    // Keeps the frame as the pending one and asks the context's synchroniser to take it on.
    void presentFrame(IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info) override;

    // The synchroniser's side: empties the pending slot, and fills the ready slot.
    SSlotFrame takePendingFrame();
    void storeReadyFrame(SSlotFrame frame);

protected:
    void handleEvent(CVxEvent* event) override;
    // Where a ready frame goes on the GUI thread.
    virtual void showFrame(IVxVideoFrame* frame, std::int64_t streamTime) = 0;
    virtual void timelineBitDepthChanged(int bitDepth);
    virtual void hdrTimelineChanged(bool hdr);

private:
    CVxStreamingContext* const m_context;
    const int m_platformKind;
    int m_mode;
    const std::uint32_t m_id;
    bool m_hdrTimeline = false;
    CVxProjTimeline* m_timeline = nullptr;
    std::mutex m_slotMutex;
    SSlotFrame m_pending;
    SSlotFrame m_ready;
};
