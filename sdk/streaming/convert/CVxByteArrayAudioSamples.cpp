#include "CVxByteArrayAudioSamples_p.h"

#include "CVxMessageLogger.h"
#include "VxSampleFormat.h"

CVxByteArrayAudioSamples::CVxByteArrayAudioSamples(
    const SVxAudioSamplesFormat& format, const CVxByteArray& bytes, int offset)
    : CVxBaseAudioSamples(format)
    , m_bytes(bytes)
    , m_offset(offset)
{
}

CVxByteArrayAudioSamples::~CVxByteArrayAudioSamples() = default;

VxResult CVxByteArrayAudioSamples::GetDataPlanes(SVxAudioPlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = SVxAudioPlanes {};
    if (VxIsPlanarSampleFormat(GetSampleFormat())) {
        CVxMessageLogger().error("Can not support planar audio sample format for bytearray!");
        return VxResultNullPointer;
    }
    const WriteLock locker(lock());
    // data() detaches a shared array.
    out->planes[0] = reinterpret_cast<std::uint8_t*>(m_bytes.data()) + m_offset;
    out->lineSize = VxBytesPerSample(GetSampleFormat()) * GetMaxSampleCount() * GetChannelCount();
    return VxResultSuccess;
}
