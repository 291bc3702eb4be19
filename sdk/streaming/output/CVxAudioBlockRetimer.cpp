#include "CVxAudioBlockRetimer_p.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "VxFFMpegFormats.h"
#include "VxRescaleTime.h"
#include "VxSampleFormat.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

struct SChannelLayout {
    explicit SChannelLayout(int channels) { av_channel_layout_default(&layout, channels); }
    ~SChannelLayout() { av_channel_layout_uninit(&layout); }
    SChannelLayout(const SChannelLayout&) = delete;
    SChannelLayout& operator=(const SChannelLayout&) = delete;

    AVChannelLayout layout {};
};

// The rate at which a segment's audio is resampled so that, played at the input rate, it lasts as
// long as the segment does on the presentation side. Out of range (a segment of no length, say)
// gives 0, which the resampler refuses.
int segmentOutputRate(int inputRate, const SVxPlaybackTimeSegment& segment)
{
    const double source = double(segment.sourceEnd - segment.sourceStart);
    const double target = double(segment.targetEnd - segment.targetStart);
    const double rate = double(inputRate) * target / source + 0.5;
    if (!(rate >= 1.0) || rate > double(INT_MAX))
        return 0;
    return int(rate);
}

void logResamplerError(const char* format, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    CVxMessageLogger().error(format, text);
}

// The segment's gain as the resampler's mixing matrix, set before it is initialised. Only mono and
// stereo have one; other sound plays at its own loudness.
void applySegmentGain(SwrContext* context, int channels, double gain)
{
    if (channels != 1 && channels != 2) {
        CVxMessageLogger().error("Unsupported channel count!");
        return;
    }
    const double matrix[4] = { gain, 0.0, 0.0, gain };
    const int error = swr_set_matrix(context, matrix, channels);
    if (error < 0)
        logResamplerError("swr_set_matrix() failed due to: %s ", error);
}

} // namespace

int CVxAudioBlockRetimer::SFormat::bytesPerFrame() const
{
    return VxBytesPerSample(sampleFormat) * channelCount;
}

void CVxAudioBlockRetimer::SResamplerDeleter::operator()(SwrContext* context) const
{
    swr_free(&context);
}

CVxAudioBlockRetimer::CVxAudioBlockRetimer(BlockReady blockReady, ReturnCredit returnCredit)
    : m_blockReady(std::move(blockReady))
    , m_returnCredit(std::move(returnCredit))
{
}

CVxAudioBlockRetimer::~CVxAudioBlockRetimer() = default;

void CVxAudioBlockRetimer::flush()
{
    if (m_resampler) {
        drainResampler();
        m_resampler.reset();
        m_segmentIndex = -1;
    }
    if (m_block && m_block->GetActualSampleCount() > 0)
        m_blockReady(std::move(m_block), m_nextBlockTime, std::exchange(m_blockHoldsCredit, false));
}

void CVxAudioBlockRetimer::reset()
{
    m_resampler.reset();
    m_segmentIndex = -1;
    m_conversion = {};
    m_block.reset();
    m_nextBlockTime = -1;
    if (std::exchange(m_blockHoldsCredit, false))
        m_returnCredit();
}

void CVxAudioBlockRetimer::retime(IVxAudioSamples& samples, std::int64_t streamTime, const CVxPlaybackTimeMap& map)
{
    if (!m_allocator) {
        IVxAudioSamplesAllocator* allocator = nullptr;
        if (VxCreateHostAudioSamplesAllocator(nullptr, &allocator) != VxResultSuccess) {
            m_returnCredit();
            return;
        }
        m_allocator.reset(allocator);
    }
    if (m_nextBlockTime == -1)
        m_nextBlockTime = map.mapTime(streamTime);

    SVxPlaybackTimeSegment segment {};
    const int index = map.findSegment(streamTime, &segment);
    if (m_resampler && index != m_segmentIndex) {
        drainResampler();
        m_resampler.reset();
        m_segmentIndex = -1;
    }

    const SFormat format { samples.GetSampleFormat(), samples.GetSampleRate(), samples.GetChannelCount() };
    SVxAudioPlanes planes;
    samples.GetDataPlanes(&planes);
    const int frames = samples.GetActualSampleCount();
    m_blockFormat = format;
    if (index < 0) {
        append(planes.planes[0], frames, true);
        return;
    }
    if (!m_resampler && !makeResampler(format, segment)) {
        m_returnCredit();
        return;
    }
    m_segmentIndex = index;

    const std::int64_t capacity = resampledFrames(frames);
    if (!growConversionBuffer(capacity, format.bytesPerFrame())) {
        m_returnCredit();
        return;
    }
    std::uint8_t* output = m_conversion.data();
    const std::uint8_t* input = planes.planes[0];
    const int converted = swr_convert(m_resampler.get(), &output, int(capacity), &input, frames);
    if (converted < 0) {
        m_returnCredit();
        return;
    }
    append(m_conversion.data(), converted, true);
}

bool CVxAudioBlockRetimer::makeResampler(const SFormat& format, const SVxPlaybackTimeSegment& segment)
{
    SChannelLayout layout(format.channelCount);
    const auto sampleFormat = AVSampleFormat(VxSampleFormatToAV(format.sampleFormat));
    const int outputRate = segmentOutputRate(format.sampleRate, segment);
    SwrContext* context = nullptr;
    int error = swr_alloc_set_opts2(&context, &layout.layout, sampleFormat, outputRate, &layout.layout, sampleFormat,
        format.sampleRate, 0, nullptr);
    if (error >= 0) {
        applySegmentGain(context, format.channelCount, segment.gain);
        error = swr_init(context);
    }
    if (error < 0) {
        logResamplerError("swr_init() failed due to: %s ", error);
        swr_free(&context);
        return false;
    }
    m_resampler.reset(context);
    m_resamplerFormat = format;
    m_resamplerOutputRate = outputRate;
    return true;
}

std::int64_t CVxAudioBlockRetimer::resampledFrames(int inputFrames) const
{
    const int inputRate = m_resamplerFormat.sampleRate;
    const std::int64_t pending = swr_get_delay(m_resampler.get(), inputRate) + inputFrames;
    return av_rescale_rnd(pending, m_resamplerOutputRate, inputRate, AV_ROUND_UP);
}

bool CVxAudioBlockRetimer::growConversionBuffer(std::int64_t frames, int bytesPerFrame)
{
    if (frames > INT_MAX)
        return false;
    const auto bytes = static_cast<std::size_t>(frames) * static_cast<std::size_t>(bytesPerFrame);
    if (m_conversion.size() >= bytes)
        return true;
    try {
        m_conversion.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CVxAudioBlockRetimer::drainResampler()
{
    const std::int64_t frames = resampledFrames(0);
    if (frames <= 0 || !growConversionBuffer(frames, m_resamplerFormat.bytesPerFrame()))
        return;
    std::uint8_t* output = m_conversion.data();
    const int flushed = swr_convert(m_resampler.get(), &output, int(frames), nullptr, 0);
    if (flushed <= 0)
        return;
    m_blockFormat = m_resamplerFormat;
    append(m_conversion.data(), flushed, false);
}

void CVxAudioBlockRetimer::append(const std::uint8_t* data, std::int64_t frames, bool credit)
{
    const int bytesPerFrame = m_blockFormat.bytesPerFrame();
    // A block that the resampler swallowed whole still earns its credit.
    bool creditPending = credit;
    while (frames > 0) {
        if (!m_block) {
            IVxAudioSamples* block = nullptr;
            if (m_allocator->Allocate(m_blockFormat.sampleFormat, m_blockFormat.sampleRate, blockFrames,
                    m_blockFormat.channelCount, &block)
                != VxResultSuccess)
                break;
            m_block.reset(block);
        }
        const int held = m_block->GetActualSampleCount();
        const int taken = int(std::min<std::int64_t>(frames, blockFrames - held));
        SVxAudioPlanes planes;
        m_block->GetDataPlanes(&planes);
        std::memcpy(planes.planes[0] + std::size_t(held) * std::size_t(bytesPerFrame), data,
            std::size_t(taken) * std::size_t(bytesPerFrame));
        m_block->SetActualSampleCount(std::uint32_t(held + taken));
        if (std::exchange(creditPending, false)) {
            if (m_blockHoldsCredit)
                m_returnCredit();
            m_blockHoldsCredit = true;
        }
        data += std::size_t(taken) * std::size_t(bytesPerFrame);
        frames -= taken;
        if (held + taken < blockFrames)
            continue;
        m_blockReady(std::move(m_block), m_nextBlockTime, std::exchange(m_blockHoldsCredit, false));
        m_nextBlockTime += VxRescaleTime(blockFrames, { 1, m_blockFormat.sampleRate }, { 1, 1000000 });
    }
    if (creditPending)
        m_returnCredit();
}
