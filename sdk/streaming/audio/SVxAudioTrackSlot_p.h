#pragma once

#include "CVxEngineClip.h"
#include "CVxLightUnknown.h"
#include "IVxAudioFileReader.h"
#include "VxSwresample_p.h"

#include <cstdint>
#include <vector>

class CVxAudioReaderPool;
class CVxAudioSourceEffects;

// A clip of a nested timeline rather than of a file.
inline bool VxPlaysNestedTimeline(const CVxEngineClip& clip)
{
    return clip.sourceKind == 1;
}

// One audio sub-track of a timeline as the audio source reads it: the clip bound to it now, the
// pooled reader of the clip's file with the read position in it (samples at the file's rate), the
// resampler that brings the file to the mixing rate and carries out a constant speed, the buffer a
// seek found and the samples a read produced beyond what was asked for. A nested timeline's clip
// has no reader; the source mixes that timeline into the slot instead. Lives on the audio source's
// thread.
class SVxAudioTrackSlot {
public:
    SVxAudioTrackSlot() = default;
    SVxAudioTrackSlot(const SVxAudioTrackSlot&) = delete;
    SVxAudioTrackSlot& operator=(const SVxAudioTrackSlot&) = delete;

    CVxEngineClip* clip() const { return m_clip; }
    bool playsNestedTimeline() const;
    bool hasReader() const { return bool(m_reader); }
    // The rate the reader delivers; 0 for a nested timeline.
    int fileRate() const { return m_fileRate; }
    // -1 until known.
    int format() const { return m_format; }
    int channels() const { return m_channels; }
    // A nested timeline's slot learns both from its first buffer.
    void setFormat(int format, int channels);

    // Binds the clip to the slot, which must be closed. For a file it also opens the file's reader
    // from the pool, settled on a sample format (requestedFormat, or the file's own for -1) and
    // rate; false, the clip bound without a reader, when that fails (the reasons are logged).
    void bindNestedTimeline(CVxEngineClip* clip, std::int64_t duration);
    bool bindFile(CVxEngineClip* clip, CVxAudioReaderPool& pool, int requestedFormat, std::int64_t time);
    // A resampler from the file rate to outputRate; false (logged, the slot ended) when FFmpeg
    // refuses it.
    bool makeResampler(int outputRate);
    // Positions the reader at the file time of a stream time; a failure ends the slot, but a reader
    // that has no data yet (web media) leaves it waiting for data.
    void seek(std::int64_t time);
    // When the reader had no data yet at the last seek or read, the clip is silent until a seek at
    // a later stream time finds data, so that it keeps its place when the data comes: this forgets
    // what the slot read before and seeks at the stream time now due. False while the reader
    // still has no data; true at once for a slot that was not waiting.
    bool resumeAt(std::int64_t time);
    // The next piece of the file at the resampler's output rate (the file rate without one), in
    // the slot's format and channels; silence once the file has ended; null when nothing can be
    // read now.
    CVxComPtr<IVxAudioSamples> readChunk(CVxAudioSourceEffects& effects, int mixingRate);

    // The samples of the last read beyond what was asked for.
    IVxAudioSamples* leftover() const { return m_leftover.get(); }
    int leftoverCount() const { return m_leftoverCount; }
    int leftoverOffset() const { return m_leftoverOffset; }
    void keepLeftover(CVxComPtr<IVxAudioSamples> buffer, int offset, int count);
    void takeFromLeftover(int count);

    // Gives the reader back to the pool and forgets everything.
    void close(CVxAudioReaderPool& pool);

private:
    bool probeReader(int requestedFormat, std::int64_t time);
    void dropReader(CVxAudioReaderPool& pool);
    CVxComPtr<IVxAudioSamples> readRawChunk(CVxAudioSourceEffects& effects, int mixingRate);
    CVxComPtr<IVxAudioSamples> readNextBuffer(CVxAudioSourceEffects& effects, VxResult* result);
    CVxComPtr<IVxAudioSamples> takePending(CVxAudioSourceEffects& effects);
    CVxComPtr<IVxAudioSamples> readResampledChunk(CVxAudioSourceEffects& effects, int mixingRate);
    CVxComPtr<IVxAudioSamples> joinInSlotShape(
        CVxAudioSourceEffects& effects, const std::vector<CVxComPtr<IVxAudioSamples>>& chunks, int count) const;
    CVxComPtr<IVxAudioSamples> inSlotFormat(CVxAudioSourceEffects& effects, CVxComPtr<IVxAudioSamples> buffer) const;
    CVxComPtr<IVxAudioSamples> silence(CVxAudioSourceEffects& effects, int count) const;
    std::int64_t fileSamplesAt(std::int64_t fileTime) const;
    void clear();

    CVxEngineClip* m_clip = nullptr;
    CVxComPtr<IVxAudioFileReader> m_reader;
    std::int64_t m_duration = 0;
    int m_fileRate = 0;
    int m_channels = 0;
    int m_format = -1;
    bool m_ended = false;
    bool m_awaitingData = false;
    VxSwrContextPtr m_resampler;
    int m_resamplerRate = 0;
    std::int64_t m_position = 0;
    CVxComPtr<IVxAudioSamples> m_pending;
    std::int64_t m_pendingStart = 0;
    std::int64_t m_pendingEnd = 0;
    CVxComPtr<IVxAudioSamples> m_leftover;
    int m_leftoverCount = 0;
    int m_leftoverOffset = 0;
};
