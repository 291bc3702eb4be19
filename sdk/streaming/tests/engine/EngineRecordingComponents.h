#pragma once

// Test-only components for the streaming engine: each writes what reaches it, and on which thread,
// into one journal shared by the whole engine, and answers the synchronous requests on its own thread.

#include "CVxStreamingEngine.h"
#include "IVxAudioSamples.h"
#include "IVxStreamingComponentFactory.h"

#include <atomic>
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

private:
    mutable std::mutex m_mutex;
    std::vector<SEngineJournalEntry> m_entries;
    std::map<std::string, int> m_stopDelays;
    SVxVideoResolution m_sourceResolution;
    std::vector<SKeptAudio> m_audio;
    bool m_holdAudioCredits = false;
};

class CRecordingFactory : public IVxStreamingComponentFactory {
public:
    CRecordingFactory(std::shared_ptr<CEngineJournal> journal, bool audioDevice);

    std::unique_ptr<IVxEngineVideoSource> createVideoSource(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::unique_ptr<CVxStreamingComponent> createAudioSource(CVxStreamingEngine* engine) override;
    std::unique_ptr<IVxEngineOutput> createOutput(CVxStreamingEngine* engine) override;
    std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override;
    std::shared_ptr<const SVxAudioDeviceInfo> defaultAudioOutputDevice() override;

private:
    std::shared_ptr<CEngineJournal> m_journal;
    bool m_audioDevice;
};
