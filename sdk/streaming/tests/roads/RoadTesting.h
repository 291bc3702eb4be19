#pragma once

// Test-only: what the end-to-end tests share, which run generated media through the engine's real
// components: a sink for the frames playback presents, a reader of the processor's GPU frames on
// the test's thread, the comparison of pictures with CPU references, and the application that
// caption layout needs.

#include "../context/ContextTestFixture.h"
#include "../encoding/WriterTesting.h"
#include "CEnvironmentGuard.h"
#include "CVxVideoEffectContext.h"
#include "EngineTestFixture.h"
#include "SQelOglContextInitParams.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QGuiApplication;

// The streaming context over its real components, on the null sound device, with the recording
// context callback.
class RealContextTest : public ContextTest {
protected:
    void SetUp() override;

    CEnvironmentGuard environment;
};

// Captions lay their text out with the font database, which needs an application with a platform:
// one on the minimal platform, which serves fontconfig's fonts without a display, set in
// environment; null when an application exists already.
std::unique_ptr<QGuiApplication> MakeFontApplication(CEnvironmentGuard& environment);

// A frame as the engine callback received it.
struct SDeliveredFrame {
    CVxComPtr<IVxVideoFrame> frame;
    std::int64_t streamTime = 0;
    std::int32_t outputId = 0;
};

// Records like CRecordingEngineCallback and keeps a reference to every frame delivered, on
// whichever thread presents it. The test reads once the engine has stopped.
class CFrameKeepingCallback : public CRecordingEngineCallback {
public:
    void deliverVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t liveWindowId,
        const SVxPresentedFrameInfo* info) override;

    std::vector<SDeliveredFrame> frames() const;
    // Lets the frames go, which must happen while their engine still lives.
    void releaseFrames();

private:
    mutable std::mutex m_mutex;
    std::vector<SDeliveredFrame> m_frames;
};

// Reads the engine's GPU frames back on the thread that makes it, through the GPU context the
// engine keeps for its frame synchroniser, which shares the processor's textures.
class CEngineFrameReader {
public:
    // False from ready() when the engine has no such context or it cannot be set up.
    explicit CEngineFrameReader(CVxStreamingEngine& engine);
    ~CEngineFrameReader();

    bool ready() const { return m_gpu.isReady(); }
    // The frame as RGB24 rows from the top, after the work that rendered it; empty on failure.
    SDecodedPicture picture(IVxVideoFrame* frame, std::int64_t time = 0);

private:
    std::unique_ptr<SQelOglContextInitParams> m_params;
    CVxVideoEffectContext m_gpu;
};

// The mean of |a - b| over all channels and pixels; 255 when the sizes differ or one is empty.
double MeanDifference(const SDecodedPicture& a, const SDecodedPicture& b);
// The peak signal-to-noise ratio of b against a in decibels (99 for equal pictures); 0 when the
// sizes differ or one is empty.
double Psnr(const SDecodedPicture& a, const SDecodedPicture& b);
// (1 - progress) a + progress b, channel by channel.
SDecodedPicture MixPictures(const SDecodedPicture& a, const SDecodedPicture& b, double progress);
