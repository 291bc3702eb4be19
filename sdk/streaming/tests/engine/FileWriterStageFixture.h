#pragma once

// Test-only: the file-writer stage in a real engine in compile state, with a video processor that
// renders frames of the test picture on a GPU context of the engine's own, as the real one does.

#include "CTemporaryFolder.h"
#include "CVxStreamingFileWriter.h"
#include "CVxVideoEffectContext.h"
#include "EngineTestFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Sets up its GPU context on its thread when the engine starts it, and runs work of the test there.
class CFrameProducer : public IVxEngineVideoProcessor, public CVxVideoEffectContext {
public:
    CFrameProducer(CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu);
    void setCompileMode(bool) override { }
    // Runs the work on the producer's thread; false when it did not end in time.
    bool run(const std::function<void()>& work);

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxStreamingEngine* const m_engine;
    std::unique_ptr<SQelOglContextInitParams> m_gpu;
};

// What a test compile pushes through the engine: video frames of the test picture at 25 frames a
// second and stereo tone buffers interleaved with them, from the producer's thread, each after a
// credit of the engine (a bounded wait). As from the readers, a frame shows the picture of the
// timeline's frame on screen at its time; the tone goes on from the timeline's start.
struct SStageFeed {
    int frames = 10;
    int width = 320;
    int height = 240;
    SVxRational pixelAspectRatio { 1, 1 };
    bool video = true;
    bool audio = true;
    int sampleRate = 44100;
    int sampleFormat = 1; // the timeline's signed 16-bit
    int channels = 2;
    int samplesPerBuffer = 1024;
    // Audio goes on this long after the last frame (ends this much before it when negative).
    std::int64_t audioBeyondVideo = 0;
    // The stream time of the first frame and buffer.
    std::int64_t startTime = 0;
    bool endStreams = true;
};

class FileWriterStageTest : public EngineTest {
protected:
    void SetUp() override;

    // An engine whose file writer is the stage over writers of the maker's factories (the FFmpeg
    // factory unless given), with timeline 1 of the length in the size.
    void makeStageEngine(
        VxFileWriterFactoryMaker maker = {}, std::int64_t duration = kSecond, int width = 320, int height = 240);
    bool compile(const std::string& file, std::int64_t end = kSecond, const CVxSettingsMap& settings = {},
        std::int32_t flags = 0);
    // Pushes what the feed says; false when a credit did not come in time.
    bool push(const SStageFeed& feed);
    // The calls of onCompileCompleted once one came (empty when none came in time).
    std::string waitForCompletion();
    // The completion of a compile into the file that was written, as the callback records it.
    std::string completedInto(const std::string& file, bool hardwareEncoder = true) const
    {
        return "onCompileCompleted 1 " + std::string(hardwareEncoder ? "1" : "0") + " 0 '" + pathOf(file) + "' 0";
    }
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
    // Both credits are all back.
    bool creditsReturned() const;
    std::string pathOf(const std::string& file) const { return folder.bytesOf(file); }
    CVxStreamingFileWriter* stage() const;
    // Waits until the stage has handled every event posted to it so far.
    bool waitForStageEvents() const;

    CTemporaryFolder folder;
    CFrameProducer* producer = nullptr;
    SVxVideoResolution outputResolution { 320, 240, { 1, 1 }, { 1, 1 }, 0 };
};
