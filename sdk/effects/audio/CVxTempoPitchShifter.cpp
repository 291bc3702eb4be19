#include "CVxTempoPitchShifter_p.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int kSpeechSequenceMs = 40;
constexpr int kSpeechSeekWindowMs = 15;
constexpr int kSpeechOverlapMs = 8;

// A fresh processor starts this long of input before a sound (times the rate when that raises
// the pitch, so that the crossing over ends before the sound): the whole of the sound's beginning
// still falls into the first piece, which the processor keeps whole.
constexpr double kPreRollSeconds = 0.004;
constexpr double kMostPreRollRate = 4.0;
// The crossing over from the processor before, in output frames.
constexpr double kCrossOverSeconds = 0.003;
// How quickly the processor before falls silent from the fresh one's start.
constexpr double kSilencingSeconds = 0.002;
// No fresh processor for a sound within this long of the last one's start.
constexpr double kShortestRunSeconds = 0.02;
// The onset detector's step and a margin: what it takes to find a sound once its frames are in.
constexpr double kFindingSeconds = 0.002;

std::int64_t framesOf(double seconds, int sampleRate)
{
    return std::max<std::int64_t>(1, std::llround(seconds * sampleRate));
}

// A processor as the tempo-and-pitch effect sets one up, in the library's order.
std::unique_ptr<soundtouch::SoundTouch> makeProcessor(int sampleRate, int channels, const SVxTempoPitchChange& change)
{
    auto processor = std::make_unique<soundtouch::SoundTouch>();
    processor->setSampleRate(std::uint32_t(sampleRate));
    processor->setChannels(std::uint32_t(channels));
    processor->setTempoChange(change.tempo);
    processor->setPitchSemiTones(change.pitch);
    processor->setRateChange(change.rate);
    processor->setSetting(SETTING_USE_QUICKSEEK, 1);
    processor->setSetting(SETTING_USE_AA_FILTER, 0);
    if (change.speech) {
        processor->setSetting(SETTING_SEQUENCE_MS, kSpeechSequenceMs);
        processor->setSetting(SETTING_SEEKWINDOW_MS, kSpeechSeekWindowMs);
        processor->setSetting(SETTING_OVERLAP_MS, kSpeechOverlapMs);
    }
    return processor;
}

double outputPerInputOf(const SVxTempoPitchChange& change)
{
    return 1.0 / ((1.0 + change.tempo / 100.0) * (1.0 + change.rate / 100.0));
}

} // namespace

// One processor's share of the stream: the input frames it takes, from its start on, and the
// output frames it gives, from its base on.
struct CVxTempoPitchShifter::SRun {
    std::unique_ptr<soundtouch::SoundTouch> processor;
    std::int64_t start = 0;
    std::int64_t fed = 0;
    // The input frame from which it gets silence, -1 while it takes the input.
    std::int64_t silentFrom = -1;
    std::int64_t base = 0;
    // Its output not yet delivered, from output frame readyStart on.
    std::vector<float> ready;
    std::int64_t readyStart = 0;

    std::int64_t readyEnd(int channels) const { return readyStart + std::int64_t(ready.size()) / channels; }
    // Takes what the processor has ready.
    void collect(int channels)
    {
        const std::uint32_t available = processor->numSamples();
        const std::size_t held = ready.size();
        ready.resize(held + std::size_t(available) * std::size_t(channels));
        const std::uint32_t received = processor->receiveSamples(ready.data() + held, available);
        ready.resize(held + std::size_t(received) * std::size_t(channels));
    }
};

CVxTempoPitchShifter::CVxTempoPitchShifter(int sampleRate, int channels, const SVxTempoPitchChange& change)
    : m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_change(change)
    , m_outputPerInput(outputPerInputOf(change))
    , m_onsets(sampleRate, channels)
{
    auto first = std::make_unique<SRun>();
    first->processor = makeProcessor(sampleRate, channels, change);
    m_runs.push_back(std::move(first));
}

CVxTempoPitchShifter::~CVxTempoPitchShifter() = default;

soundtouch::SoundTouch& CVxTempoPitchShifter::processor() const
{
    return *m_runs.back()->processor;
}

double CVxTempoPitchShifter::effectiveRate() const
{
    return (1.0 + m_change.rate / 100.0) * std::pow(2.0, m_change.pitch / 12.0);
}

double CVxTempoPitchShifter::outputIndexOf(std::int64_t inputFrame) const
{
    return m_anchorOutput + double(inputFrame - m_anchorInput) * m_outputPerInput;
}

void CVxTempoPitchShifter::changeTempoAndRate(const SVxTempoPitchChange& change)
{
    const double outputPerInput = outputPerInputOf(change);
    if (outputPerInput != m_outputPerInput) {
        m_anchorOutput = outputIndexOf(m_inputEnd);
        m_anchorInput = m_inputEnd;
        m_outputPerInput = outputPerInput;
    }
    m_change.tempo = change.tempo;
    m_change.rate = change.rate;
    for (const std::unique_ptr<SRun>& run : m_runs) {
        run->processor->setRateChange(change.rate);
        run->processor->setTempoChange(change.tempo);
    }
}

void CVxTempoPitchShifter::put(const float* frames, std::uint32_t count)
{
    m_history.insert(m_history.end(), frames, frames + std::size_t(count) * std::size_t(m_channels));
    m_inputEnd += count;
    std::vector<std::int64_t> onsets;
    m_onsets.put(frames, count, &onsets);
    for (const std::int64_t onset : onsets)
        startRunBefore(onset);
    const double mostRate = std::clamp(effectiveRate(), 1.0, kMostPreRollRate);
    const std::int64_t lag = framesOf(kPreRollSeconds * mostRate + kFindingSeconds, m_sampleRate);
    feedRuns(m_inputEnd - lag);
}

void CVxTempoPitchShifter::startRunBefore(std::int64_t onset)
{
    const double rate = effectiveRate();
    const std::int64_t preRoll = framesOf(kPreRollSeconds * std::clamp(rate, 1.0, kMostPreRollRate), m_sampleRate);
    const std::int64_t start = onset - preRoll;
    SRun& current = *m_runs.back();
    if (start < current.fed || start < current.start + framesOf(kShortestRunSeconds, m_sampleRate))
        return;
    // The fresh processor gives its first piece at the input's pace scaled by the rate: the sound
    // preRoll / rate output frames after its first one.
    const std::int64_t base = std::llround(outputIndexOf(onset) - double(preRoll) / rate);
    if (base < m_delivered || base < current.base + framesOf(kCrossOverSeconds, m_sampleRate))
        return;
    current.silentFrom = start;
    auto run = std::make_unique<SRun>();
    run->processor = makeProcessor(m_sampleRate, m_channels, m_change);
    run->start = run->fed = start;
    run->base = run->readyStart = base;
    m_runs.push_back(std::move(run));
}

void CVxTempoPitchShifter::feedRuns(std::int64_t until)
{
    const std::int64_t silencing = framesOf(kSilencingSeconds, m_sampleRate);
    std::vector<float> block;
    for (const std::unique_ptr<SRun>& run : m_runs) {
        if (run->fed >= until)
            continue;
        const auto first = std::size_t(run->fed - m_historyStart) * std::size_t(m_channels);
        block.assign(m_history.begin() + std::ptrdiff_t(first),
            m_history.begin() + std::ptrdiff_t(std::size_t(until - m_historyStart) * std::size_t(m_channels)));
        for (std::int64_t frame = run->fed; run->silentFrom >= 0 && frame < until; ++frame) {
            const double gain = 1.0 - double(frame - run->silentFrom) / double(silencing);
            const float weight = float(std::clamp(gain, 0.0, 1.0));
            for (int channel = 0; channel < m_channels; ++channel)
                block[std::size_t(frame - run->fed) * std::size_t(m_channels) + std::size_t(channel)] *= weight;
        }
        run->processor->putSamples(block.data(), std::uint32_t(until - run->fed));
        run->fed = until;
        run->collect(m_channels);
    }
    // Every run has taken the input up to here; a fresh one starts no earlier.
    std::int64_t needed = m_inputEnd;
    for (const std::unique_ptr<SRun>& run : m_runs)
        needed = std::min(needed, run->fed);
    if (needed > m_historyStart) {
        m_history.erase(m_history.begin(),
            m_history.begin() + std::ptrdiff_t(std::size_t(needed - m_historyStart) * std::size_t(m_channels)));
        m_historyStart = needed;
    }
}

void CVxTempoPitchShifter::take(std::vector<float>* out)
{
    deliver(std::numeric_limits<std::int64_t>::max(), out);
}

void CVxTempoPitchShifter::flush(std::vector<float>* out)
{
    feedRuns(m_inputEnd);
    for (const std::unique_ptr<SRun>& run : m_runs) {
        run->processor->flush();
        run->collect(m_channels);
    }
    deliver(std::llround(outputIndexOf(m_inputEnd)), out);
}

void CVxTempoPitchShifter::deliver(std::int64_t until, std::vector<float>* out)
{
    const std::int64_t crossOver = framesOf(kCrossOverSeconds, m_sampleRate);
    while (m_delivered < until) {
        std::size_t current = 0;
        while (current + 1 < m_runs.size() && m_runs[current + 1]->base <= m_delivered)
            ++current;
        const std::int64_t written = deliverFrom(current, until, out);
        if (written == 0)
            return;
        m_delivered += written;
        while (m_runs.size() > 1 && m_delivered >= m_runs[1]->base + crossOver)
            m_runs.pop_front();
        for (const std::unique_ptr<SRun>& run : m_runs) {
            const std::int64_t spent = std::min(m_delivered, run->readyEnd(m_channels)) - run->readyStart;
            if (spent <= 0)
                continue;
            run->ready.erase(run->ready.begin(), run->ready.begin() + std::ptrdiff_t(spent * m_channels));
            run->readyStart += spent;
        }
    }
}

std::int64_t CVxTempoPitchShifter::deliverFrom(std::size_t index, std::int64_t limit, std::vector<float>* out)
{
    const std::int64_t crossOver = framesOf(kCrossOverSeconds, m_sampleRate);
    const SRun& run = *m_runs[index];
    std::int64_t end = std::min(limit, run.readyEnd(m_channels));
    if (index + 1 < m_runs.size())
        end = std::min(end, m_runs[index + 1]->base);
    const SRun* before = index > 0 && m_delivered < run.base + crossOver ? m_runs[index - 1].get() : nullptr;
    if (before)
        end = std::min({ end, before->readyEnd(m_channels), run.base + crossOver });
    if (end <= m_delivered)
        return 0;
    for (std::int64_t frame = m_delivered; frame < end; ++frame) {
        const float* fresh = run.ready.data() + std::size_t(frame - run.readyStart) * std::size_t(m_channels);
        if (!before) {
            out->insert(out->end(), fresh, fresh + m_channels);
            continue;
        }
        const float* old = before->ready.data() + std::size_t(frame - before->readyStart) * std::size_t(m_channels);
        const float weight = float(frame - run.base) / float(crossOver);
        for (int channel = 0; channel < m_channels; ++channel)
            out->push_back(old[channel] + (fresh[channel] - old[channel]) * weight);
    }
    return end - m_delivered;
}
