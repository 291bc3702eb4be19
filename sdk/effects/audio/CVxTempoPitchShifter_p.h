#pragma once

#include "CVxSoundOnsetDetector_p.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

// How "audio_soundtouch" changes the sound: tempo and rate in percent, pitch in semitones, and
// the speech mode's shorter splicing windows.
struct SVxTempoPitchChange {
    double tempo = 0;
    double pitch = 0;
    double rate = 0;
    bool speech = false;
};

// Tempo, pitch and rate changed through SoundTouch without losing a short sound. SoundTouch
// splices its input in pieces of some tens of milliseconds; to lower the pitch it has to leave
// out part of each piece, and a click, a consonant or a struck note that falls there is lost.
// Where a sound starts, the shifter therefore starts a fresh processor just before it, which
// keeps the beginning of what it is given whole, places it so that the sound comes out where the
// tempo puts it, and crosses over to it from the processor before in the moments before the sound;
// that one gets silence from then on, so that it cannot sound it early. The processors lag the
// input by a few milliseconds more, so that a sound is found before any of them takes it in; the
// audio source reads on past that latency like past SoundTouch's own.
//
// Frames are interleaved floats of one rate and channel count. One thread.
class CVxTempoPitchShifter {
public:
    CVxTempoPitchShifter(int sampleRate, int channels, const SVxTempoPitchChange& change);
    ~CVxTempoPitchShifter();
    CVxTempoPitchShifter(const CVxTempoPitchShifter&) = delete;
    CVxTempoPitchShifter& operator=(const CVxTempoPitchShifter&) = delete;

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Tempo and rate apply from the frames put in next; the pitch stays the one it was made with.
    void changeTempoAndRate(const SVxTempoPitchChange& change);
    void put(const float* frames, std::uint32_t count);
    // The frames ready, appended to *out.
    void take(std::vector<float>* out);
    // Everything put in goes through: what remains of it, up to where the tempo ends it, is
    // appended to *out.
    void flush(std::vector<float>* out);
    // The processor that takes the frames put in now.
    soundtouch::SoundTouch& processor() const;

private:
    struct SRun;

    double outputIndexOf(std::int64_t inputFrame) const;
    double effectiveRate() const;
    void startRunBefore(std::int64_t onset);
    void feedRuns(std::int64_t until);
    void deliver(std::int64_t until, std::vector<float>* out);
    // Copies frames of the run from the frame delivered next on, or crosses over to them from the
    // run before; the number of frames written.
    std::int64_t deliverFrom(std::size_t run, std::int64_t limit, std::vector<float>* out);

    const int m_sampleRate;
    const int m_channels;
    SVxTempoPitchChange m_change;
    // Output frames per input frame, and the input and output frames it is counted from.
    double m_outputPerInput = 1.0;
    std::int64_t m_anchorInput = 0;
    double m_anchorOutput = 0.0;
    CVxSoundOnsetDetector m_onsets;
    // Interleaved input from frame m_historyStart on, up to m_inputEnd.
    std::vector<float> m_history;
    std::int64_t m_historyStart = 0;
    std::int64_t m_inputEnd = 0;
    std::int64_t m_delivered = 0;
    // Oldest first; the last one takes the frames put in now.
    std::deque<std::unique_ptr<SRun>> m_runs;
};
