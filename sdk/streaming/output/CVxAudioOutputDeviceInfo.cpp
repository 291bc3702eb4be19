#include "CVxAudioOutputDeviceInfo_p.h"

#include "VxSystemAudioSink.h"

CVxAudioOutputDeviceInfo::CVxAudioOutputDeviceInfo(SVxAudioDeviceCaps caps)
    : m_caps(std::move(caps))
{
}

CVxAudioOutputDeviceInfo::~CVxAudioOutputDeviceInfo() = default;

SVxAudioOutputFormat CVxAudioOutputDeviceInfo::GetPreferredFormat() const
{
    return { 2, 16, 44100, VxAudioOutputSignedInteger };
}

void CVxAudioOutputDeviceInfo::GetSupportedSampleRates(std::vector<std::uint32_t>& rates) const
{
    rates = m_caps.sampleRates;
}

void CVxAudioOutputDeviceInfo::GetSupportedSampleSizes(std::vector<std::uint32_t>& bitsPerSample) const
{
    bitsPerSample = m_caps.sampleSizes;
}

CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> VxCreateAudioOutputDeviceInfo()
{
    return CVxRefPtr<CVxAbstractAudioOutputDeviceInfo>(new CVxAudioOutputDeviceInfo(VxProbeSystemAudioDevice()));
}
