#pragma once

#include "CVxObject.h"
#include "CVxReaderCache_p.h"
#include "IVxAudioEffect.h"
#include "IVxAudioEffectResourceManager.h"
#include "IVxAudioFileReaderFactory.h"
#include "IVxAudioSamplesAllocator.h"
#include "IVxEffectSettings.h"

#include <cstdint>

class CVxPlatformEventHandler;
class CVxWaveformRequestQueue;
struct SVxWaveformRequest;

// Computes the waveform engine's peaks, one request per work event, and hands every request that
// was not cancelled to the engine's finished queue (a failed one with no peaks). Sound is read by
// FFmpeg audio readers kept open per file and brought to packed float, mono or stereo, through the
// audio copier.
//
// Threads: lives on "Waveform Engine Worker" and is deleted there (deleteLater); it alone uses the
// readers, their factory and the effect resources. The engine and the queue outlive it.
class CVxWaveformEngineWorker : public CVxObject {
public:
    static constexpr int kReaderLimit = 64;

    CVxWaveformEngineWorker(CVxPlatformEventHandler* engine, CVxWaveformRequestQueue* queue);
    ~CVxWaveformEngineWorker() override;

protected:
    void customEvent(CVxEvent* event) override;

private:
    enum class EOutcome { Done, Failed, Cancelled };

    // The audio copier with its settings (packed float; the channel count is set per request), for
    // blocks of another format or channel count.
    struct SConverter {
        CVxComPtr<IVxAudioEffect> copier;
        CVxComPtr<IVxEffectSettings> settings;
    };

    // Where a partial request's first point begins: the block and the frame within it.
    struct SStart {
        CVxComPtr<IVxAudioSamples> block;
        std::int64_t frame = 0;
    };

    void processNextRequest();
    EOutcome computePeaks(SVxWaveformRequest* request);
    bool makeConverter(SConverter* out) const;
    CVxComPtr<IVxAudioSamples> toPackedFloat(IVxAudioSamples* block, int channels, const SConverter& converter) const;
    bool findFirstPoint(IVxAudioFileReader* reader, std::int64_t frame, int rate, SStart* out) const;
    CVxComPtr<IVxAudioFileReader> openReader(const CVxString& path);

    CVxPlatformEventHandler* const m_engine;
    CVxWaveformRequestQueue* const m_queue;
    CVxComPtr<IVxAudioSamplesAllocator> m_allocator;
    CVxComPtr<IVxAudioEffectResourceManager> m_effects;
    CVxComPtr<IVxAudioFileReaderFactory> m_factory;
    // Set once making the factory failed: it is never tried again.
    bool m_factoryFailed = false;
    CVxReaderCache<IVxAudioFileReader> m_readers { kReaderLimit };
};
