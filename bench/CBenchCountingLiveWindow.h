#pragma once

#include "IVxLiveWindowFactory.h"
#include "IVxStreamingContextCallback.h"

#include <atomic>
#include <memory>

// Live windows that count the frames the engine hands them, over the SDK's own or alone, and what
// the application would hear of a playback: the rows of the paced playbacks count with them the
// frames that never reached the window.

class CBenchCountingLiveWindowFactory final : public IVxLiveWindowFactory {
public:
    // Over the SDK's factory when inner is given; otherwise the containers only count.
    explicit CBenchCountingLiveWindowFactory(std::shared_ptr<IVxLiveWindowFactory> inner);

    int frames() const { return m_frames->load(std::memory_order_relaxed); }
    void resetFrames() { m_frames->store(0, std::memory_order_relaxed); }

    std::unique_ptr<IVxLiveWindowContainer> createContainer(
        CVxStreamingContext* context, int mode, QWidget* widget) override;
    std::unique_ptr<CVxObject> createFrameSynchronizer(
        CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    void releaseFramesOf(CVxStreamingContext* context) override;

private:
    const std::shared_ptr<IVxLiveWindowFactory> m_inner;
    const std::shared_ptr<std::atomic<int>> m_frames = std::make_shared<std::atomic<int>>(0);
};

// Puts a counting factory in place of the process's for as long as it lives: over the SDK's own
// when overSdk, else one whose windows only count (any widget address serves them).
class CBenchInstalledLiveWindows {
public:
    explicit CBenchInstalledLiveWindows(bool overSdk);
    ~CBenchInstalledLiveWindows();
    CBenchInstalledLiveWindows(const CBenchInstalledLiveWindows&) = delete;
    CBenchInstalledLiveWindows& operator=(const CBenchInstalledLiveWindows&) = delete;

private:
    const std::shared_ptr<IVxLiveWindowFactory> m_previous;

public:
    const std::shared_ptr<CBenchCountingLiveWindowFactory> factory;
};

// What the application would hear of a playback: its end and the delays of its video.
class CBenchPlaybackNotices final : public CVxDummyStreamingContextCallback {
public:
    void reset()
    {
        ended = false;
        videoDelays = 0;
    }
    void onPlaybackEOF(CVxProjTimeline*) override { ended = true; }
    void onPlaybackDelayed(CVxProjTimeline*, std::int64_t, bool video) override
    {
        if (video)
            ++videoDelays;
    }

    bool ended = false;
    int videoDelays = 0;
};
