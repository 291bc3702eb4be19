#pragma once

#include "IVxStreamingOutputOwner.h"

class CVxStreamingEngine;

// The engine as its output stage sees it. The engine outlives its output stage.
class CVxEngineOutputOwner final : public IVxStreamingOutputOwner {
public:
    explicit CVxEngineOutputOwner(CVxStreamingEngine& engine);

    void onVideoFramePresented(
        IVxVideoFrame* frame, std::int64_t streamTime, const SVxPresentedFrameInfo* info) override;
    void releaseVideoCredit() override;
    void releaseAudioCredit() override;
    void onOutputEndOfStream() override;
    void onVideoDelay(std::int64_t milliseconds, std::int64_t streamTime) override;
    void onAudioDelay(std::int64_t milliseconds) override;
    // Only engines made with VxEngineAudioPositions take their positions from the sound.
    void onAudioPosition(std::int64_t streamTime, bool withoutVideo) override;
    void onAudioLevels(float left, float right, std::int64_t streamTime) override;
    void onAudioSamplesPlayed(IVxAudioSamples* samples) override;
    bool reportsLateFrames() const override;

private:
    CVxStreamingEngine& m_engine;
};
