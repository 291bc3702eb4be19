/*
 * Holds the format and the actual sample count of a buffer. The format is const after
 * construction, so its getters need no lock, while the count can change at any time and is read
 * and written under the inherited lock.
 */
#include "CVxBaseAudioSamples.h"

#include "CVxMessageLogger.h"

CVxBaseAudioSamples::CVxBaseAudioSamples(const SVxAudioSamplesFormat& format)
    : m_format(format)
{
}

CVxBaseAudioSamples::~CVxBaseAudioSamples() = default;

VxResult CVxBaseAudioSamples::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioSamples))
        return VxGetInterface(static_cast<IVxAudioSamples*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

int CVxBaseAudioSamples::GetSampleFormat()
{
    return m_format.sampleFormat;
}

int CVxBaseAudioSamples::GetSampleRate()
{
    return m_format.sampleRate;
}

int CVxBaseAudioSamples::GetMaxSampleCount()
{
    return m_format.maxSampleCount;
}

int CVxBaseAudioSamples::GetChannelCount()
{
    return m_format.channelCount;
}

VxResult CVxBaseAudioSamples::SetActualSampleCount(std::uint32_t count)
{
    // Checked before locking, since the capacity is const. Comparing as unsigned keeps huge counts
    // out: 4294967295 is refused here and never becomes -1 through the cast below.
    if (count > std::uint32_t(m_format.maxSampleCount)) {
        CVxMessageLogger().error("Actual sample count exceed max sample count!");
        return VxResultInvalidArgument;
    }
    const WriteLock locker(lock());
    m_actualSampleCount = int(count);
    return VxResultSuccess;
}

int CVxBaseAudioSamples::GetActualSampleCount()
{
    const ReadLock locker(lock());
    return m_actualSampleCount;
}
