#pragma once

// Test-only components for the streaming engine: each writes what reaches it, and on which thread,
// into one journal shared by the whole engine, and answers the synchronous requests on its own thread.
// With the engine's own video source, the video processor also keeps what the source hands it and
// returns the video credits of the output frames as a processor does once they are rendered; the
// output's clock is the test's to set.

#include "CVxStreamingEngine.h"
#include "IVxAudioSamples.h"
#include "IVxStreamingComponentFactory.h"
#include "SVxRational.h"
#include "VxStreamTime.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SEngineJournalEntry {
    std::string component;
    std::string what;
    std::string thread;
};

// A buffer of samples as the output or the file writer received it.
struct SKeptAudio {
    std::string component;
    CVxComPtr<IVxAudioSamples> samples;
    std::int64_t streamTime = 0;
};

// A render request as the video processor received it.
struct SRecordedOperation {
    std::int64_t streamingNumber = 0;
    std::int64_t graphId = 0;
    bool main = true;
    bool seeking = false;
    std::int64_t streamTime = 0;
    std::int32_t timelineId = -1;
    std::int32_t outputId = 0;
};

// A source frame as the video processor received it.
struct SRecordedSourceFrame {
    std::int64_t streamingNumber = 0;
    std::int64_t streamTime = 0;
    // The clip's place among those its timeline shows, and the graph (0 the root) it feeds.
    std::int32_t clipIndex = 0;
    std::int32_t graphId = 0;
    bool image = false;
    bool seeking = false;
    bool hasFrame = false;
    bool onGpu = false;
    // A GPU frame whose texture stores its rows from the bottom, as drawn frames do.
    bool bottomUp = false;
    // The number the test picture carries; -1 without one.
    int frameNumber = -1;
    int width = 0;
    int height = 0;
    SVxRational proxyScale { 0, 1 };
};

// A nested timeline's graph feeding a node of another graph of the same output frame.
struct SRecordedChildRequest {
    std::int64_t streamingNumber = 0;
    std::int64_t receivingGraphId = 0;
    std::int64_t attachedGraphId = 0;
    std::int32_t nodeId = 0;
};

// What reached the recording video processor, in arrival order. The processor's thread writes; the
// test reads, waits and holds or releases credits.
class CRecordedVideoInput {
public:
    std::vector<SRecordedOperation> operations() const;
    std::vector<SRecordedSourceFrame> frames() const;
    std::vector<SRecordedChildRequest> childRequests() const;
    void clear();
    // Waits, bounded, until the check over the records holds; false when it never did.
    bool waitUntil(const std::function<bool(const CRecordedVideoInput&)>& check) const;

    // While held, the credits of output frames stay with the processor instead of returning.
    void holdCredits(bool hold);
    int heldCredits() const;
    // Returns up to count held credits to the engine.
    void releaseHeldCredits(int count);

    // The processor's side.
    void attachEngine(CVxStreamingEngine* engine);
    void addOperation(const SRecordedOperation& operation);
    void addFrame(const SRecordedSourceFrame& frame);
    void addChildRequest(const SRecordedChildRequest& request);

private:
    void changedLocked();

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    // Counts the records added, so that a wait misses none that came while it checked.
    std::uint64_t m_version = 0;
    std::vector<SRecordedOperation> m_operations;
    std::vector<SRecordedSourceFrame> m_frames;
    std::vector<SRecordedChildRequest> m_childRequests;
    CVxStreamingEngine* m_engine = nullptr;
    bool m_holdCredits = false;
    int m_heldCredits = 0;
};

// Any thread writes; the test reads.
class CEngineJournal {
public:
    void record(const std::string& component, const std::string& what);
    std::vector<SEngineJournalEntry> entries() const;
    // "component what" lines, in order, of the entries whose text starts with one of the prefixes
    // (all of them for none).
    std::vector<std::string> lines(const std::vector<std::string>& prefixes = {}) const;
    // The entries and the kept buffers.
    void clear();
    // Milliseconds a component waits before it answers a stop request.
    void setStopDelay(const std::string& component, int milliseconds);
    int stopDelay(const std::string& component) const;
    // The output resolution of the last seek or playback start that reached the video source.
    void setSourceResolution(const SVxVideoResolution& resolution);
    SVxVideoResolution sourceResolution() const;

    // The output and the file writer keep every buffer of samples they receive and give its audio
    // credit back at once, unless told to hold the credits (the test then returns them).
    void keepAudio(const std::string& component, IVxAudioSamples* samples, std::int64_t streamTime);
    std::vector<SKeptAudio> keptAudio() const;
    void setHoldAudioCredits(bool hold);
    bool holdsAudioCredits() const;

    CRecordedVideoInput& videoInput() { return m_videoInput; }
    // The stream time the output's clock has reached; VxNoStreamTime while it stands still, which
    // makes every frame early.
    void setOutputClock(std::int64_t streamTime) { m_outputClock = streamTime; }
    std::int64_t outputClock() const { return m_outputClock; }

private:
    mutable std::mutex m_mutex;
    std::vector<SEngineJournalEntry> m_entries;
    std::map<std::string, int> m_stopDelays;
    SVxVideoResolution m_sourceResolution;
    std::vector<SKeptAudio> m_audio;
    bool m_holdAudioCredits = false;
    CRecordedVideoInput m_videoInput;
    std::atomic<std::int64_t> m_outputClock { VxNoStreamTime };
};

class CRecordingFactory : public IVxStreamingComponentFactory {
public:
    // realVideoSource: the engine's own video source instead of the recording one, with a processor
    // that keeps its work (CRecordedVideoInput).
    CRecordingFactory(std::shared_ptr<CEngineJournal> journal, bool audioDevice, bool realVideoSource = false);

    std::unique_ptr<IVxEngineVideoSource> createVideoSource(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::unique_ptr<CVxStreamingComponent> createAudioSource(CVxStreamingEngine* engine) override;
    std::unique_ptr<IVxEngineOutput> createOutput(CVxStreamingEngine* engine) override;
    std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::shared_ptr<const SVxAudioDeviceInfo> defaultAudioOutputDevice() override;
    // The emulated camera's, as the engine's own factory makes it.
    VxResult createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoCaptureDeviceFactory** out) override;

private:
    std::shared_ptr<CEngineJournal> m_journal;
    bool m_audioDevice;
    bool m_realVideoSource;
};
