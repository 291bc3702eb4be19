#include "CVxPCMFileReader_p.h"

#include "CVxByteArrayAudioSamples_p.h"
#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAudioSampleTime_p.h"
#include "VxSampleFormat.h"
#include "VxSettingValues_p.h"

#include <algorithm>

namespace {

constexpr int kBlockBytes = 524288;
constexpr int kBufferFrames = 1024;
constexpr int kMostChannels = 8;

} // namespace

CVxPCMFileReader::CVxPCMFileReader(const CVxString& path, const CVxSettingsMap& settings)
    : m_path(path)
{
    const CVxMessageLogger log;
    m_sampleRate = VxSettingInt(settings, "convert_custom_audio_samplerate", 0);
    m_channels = VxSettingInt(settings, "convert_custom_audio_channel", 0);
    if (m_sampleRate <= 0 || m_channels <= 0 || m_channels > kMostChannels) {
        log.error("Pcm file sample rate or channel count is invalid!");
        return;
    }
    m_file.setFileName(path);
    if (!m_file.open(CVxIODevice::ReadOnly)) {
        log.error() << "open file error :" << path;
        return;
    }
    m_open = true;
    m_totalFrames = m_file.size() / frameBytes();
    m_readPosition = m_totalFrames * frameBytes();
}

CVxPCMFileReader::~CVxPCMFileReader() = default;

VxResult CVxPCMFileReader::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioFileReader))
        return VxGetInterface(static_cast<IVxAudioFileReader*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxPCMFileReader::getAudioStreamInfo(SVxAudioStreamInfo* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = SVxAudioStreamInfo {};
    if (!m_open)
        return VxResultFailure;
    out->duration = VxTimeOfSamples(m_totalFrames, m_sampleRate);
    out->sampleRate = m_sampleRate;
    out->channelCount = m_channels;
    out->decoderAvailable = true;
    return VxResultSuccess;
}

VxResult CVxPCMFileReader::seek(std::int64_t time, int)
{
    if (!m_open)
        return VxResultFailure;
    const std::int64_t frames = std::clamp<std::int64_t>(VxSamplesAtTime(time, m_sampleRate), 0, m_totalFrames);
    m_readPosition = (m_totalFrames - frames) * frameBytes();
    m_offset = 0;
    m_validBytes = 0;
    return VxResultSuccess;
}

VxResult CVxPCMFileReader::readBlock()
{
    const int bytes = frameBytes();
    // Whole frames, so that the block starts on a frame whatever the channel count.
    const int wanted = int(std::min<std::int64_t>(m_readPosition, kBlockBytes / bytes * bytes));
    const std::int64_t blockStart = m_readPosition - wanted;
    // Buffers handed out keep the block they view; this one gets a block of its own.
    if (m_buffer.size() != kBlockBytes || !m_buffer.isDetached())
        m_buffer = CVxByteArray(kBlockBytes, Vx::NoInit);
    char* block = m_buffer.data();
    const std::int64_t got = m_file.seek(blockStart) ? m_file.read(block, wanted) : -1;
    // A short read means the file changed under the reader: its frames would not end at the
    // read position.
    if (got != wanted) {
        m_readPosition = 0;
        return VxResultFailure;
    }
    m_readPosition = blockStart;
    // Frames in reverse order, the samples of each frame as they were.
    const int frames = wanted / bytes;
    for (int front = 0, back = frames - 1; front < back; ++front, --back)
        std::swap_ranges(block + front * bytes, block + (front + 1) * bytes, block + back * bytes);
    m_offset = 0;
    m_validBytes = wanted;
    return VxResultSuccess;
}

VxResult CVxPCMFileReader::readAudioSamples(IVxAudioSamples** out, int)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!m_open)
        return VxResultFailure;
    if (m_offset >= m_validBytes) {
        if (m_readPosition <= 0)
            return VxResultEndOfStream;
        const VxResult read = readBlock();
        if (read != VxResultSuccess)
            return read;
    }
    const int count = std::min(kBufferFrames, (m_validBytes - m_offset) / frameBytes());
    const std::int64_t framesFromEnd
        = (m_totalFrames * frameBytes() - m_readPosition - m_validBytes + m_offset) / frameBytes();
    auto* samples
        = new CVxByteArrayAudioSamples({ VxSampleFormatS16, m_sampleRate, count, m_channels }, m_buffer, m_offset);
    samples->SetActualSampleCount(std::uint32_t(count));
    samples->SetStreamTime(VxTimeOfSamples(std::max<std::int64_t>(0, framesFromEnd), m_sampleRate));
    m_offset += count * frameBytes();
    *out = samples;
    return VxResultSuccess;
}
