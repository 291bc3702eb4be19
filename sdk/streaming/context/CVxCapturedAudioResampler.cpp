/*
 * Converts captured audio buffers to one output rate with libswresample. A buffer at another rate
 * goes, under the mutex, through a lazily made allocator, a size estimate and a converter kept
 * between calls, which lets the resampler carry leftover samples from one buffer into the next.
 * The converter is replaced when the input format changes, and what the old one still held is
 * dropped with it.
 */
#include "CVxCapturedAudioResampler_p.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <limits>

namespace {

// Room for what the converter still holds from the previous buffer.
constexpr int kSpareSamples = 10;

// The count of samples at the output rate, or 0 or below when there is none (a rate of 0 or below
// gives no finite count).
int expectedOutputCount(int sampleCount, int inputRate, int outputRate)
{
    // The 0.5 rounds to the nearest sample: 1024 samples from 44100 to 48000 give about 1114.56 +
    // 0.5, cut to 1115. An input rate of 0 makes the quotient infinite or not a number, which the
    // next test turns into 0.
    const double count = sampleCount / (double(inputRate) / outputRate) + 0.5;
    // The upper bound leaves room to add kSpareSamples without overflowing an int.
    if (!std::isfinite(count) || count <= 0 || count > std::numeric_limits<int>::max() - kSpareSamples)
        return 0;
    return int(count);
}

} // namespace

CVxCapturedAudioResampler::CVxCapturedAudioResampler(int outputRate)
    : m_outputRate(outputRate)
{
}

CVxCapturedAudioResampler::~CVxCapturedAudioResampler()
{
    freeConverter();
}

CVxComPtr<IVxAudioSamples> CVxCapturedAudioResampler::resample(IVxAudioSamples* samples)
{
    // m_outputRate never changes, so this test needs no lock, and buffers already at the rate skip
    // the mutex.
    if (samples->GetSampleRate() != m_outputRate) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (allocator())
            return convert(samples);
    }
    // The count added here belongs to the returned pointer.
    samples->AddRef();
    return CVxComPtr<IVxAudioSamples>(samples);
}

IVxAudioSamplesAllocator* CVxCapturedAudioResampler::allocator()
{
    if (!m_allocator) {
        IVxAudioSamplesAllocator* made = nullptr;
        if (VxCreateHostAudioSamplesAllocator(nullptr, &made) == VxResultSuccess)
            m_allocator.reset(made);
    }
    return m_allocator.get();
}

// Runs with m_mutex held and m_allocator set, both seen to by resample.
CVxComPtr<IVxAudioSamples> CVxCapturedAudioResampler::convert(IVxAudioSamples* samples)
{
    const SInputFormat input { samples->GetSampleRate(), samples->GetSampleFormat(), samples->GetChannelCount() };
    const int inputCount = samples->GetActualSampleCount();
    const int count = expectedOutputCount(inputCount, input.sampleRate, m_outputRate);
    if (count <= 0) {
        CVxMessageLogger().error("current sample rate is invalid! sampleRate:%d", m_outputRate);
        return nullptr;
    }
    // For the 1115 samples of the example above, the buffer has room for 1125. Output that still
    // does not fit stays in the converter for the next call.
    const int capacity = count + kSpareSamples;
    IVxAudioSamples* made = nullptr;
    if (m_allocator->Allocate(input.sampleFormat, m_outputRate, capacity, input.channelCount, &made) != VxResultSuccess)
        return nullptr;
    const CVxComPtr<IVxAudioSamples> output(made);
    if (!prepareConverter(input))
        return nullptr;

    SVxAudioPlanes from;
    SVxAudioPlanes to;
    if (samples->GetDataPlanes(&from) != VxResultSuccess || output->GetDataPlanes(&to) != VxResultSuccess)
        return nullptr;
    const int converted
        = swr_convert(m_converter, to.planes, capacity, const_cast<const std::uint8_t**>(from.planes), inputCount);
    if (converted < 0) {
        CVxMessageLogger().error("swr_convert failed!");
        return nullptr;
    }
    // The resampler may keep a short input back entirely; those samples come out with a later
    // buffer.
    if (converted == 0)
        return nullptr;
    // The buffer was allocated with spare room, so its count is set to what was really written.
    output->SetActualSampleCount(std::uint32_t(converted));
    output->SetStreamTime(samples->GetStreamTime());
    return output;
}

bool CVxCapturedAudioResampler::prepareConverter(const SInputFormat& input)
{
    // A converter made for another rate or layout would read the samples wrongly.
    if (m_converter && m_converterInput == input)
        return true;
    freeConverter();
    AVChannelLayout layout {};
    // Only a channel count is known, so FFmpeg's default layout for it is used on both sides,
    // which keeps the channels as they are.
    av_channel_layout_default(&layout, input.channelCount);
    const auto format = AVSampleFormat(input.sampleFormat);
    // The converter keeps copies of the layouts.
    int result = swr_alloc_set_opts2(
        &m_converter, &layout, format, m_outputRate, &layout, format, input.sampleRate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (result >= 0)
        result = swr_init(m_converter);
    if (result < 0) {
        CVxMessageLogger().error() << "swr_init() failed due to " << VxAVErrorText(result);
        freeConverter();
        return false;
    }
    // Recorded only after swr_init succeeds, so a failed setup is tried again with the next
    // buffer.
    m_converterInput = input;
    return true;
}

void CVxCapturedAudioResampler::freeConverter()
{
    // swr_free also clears the pointer and accepts a null one, so this can run before any
    // converter exists.
    swr_free(&m_converter);
    m_converterInput = {};
}
