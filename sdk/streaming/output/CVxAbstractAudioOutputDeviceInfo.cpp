#include "CVxAbstractAudioOutputDeviceInfo.h"

CVxAbstractAudioOutputDeviceInfo::~CVxAbstractAudioOutputDeviceInfo() = default;

SVxAudioOutputFormat VxAudioOutputPreferredFormat(const CVxAbstractAudioOutputDeviceInfo* device)
{
    if (!device)
        return {};
    return device->GetPreferredFormat();
}

void VxAudioOutputSupportedSampleRates(
    const CVxAbstractAudioOutputDeviceInfo* device, std::vector<std::uint32_t>& rates)
{
    if (device)
        device->GetSupportedSampleRates(rates);
}

void VxAudioOutputSupportedSampleSizes(
    const CVxAbstractAudioOutputDeviceInfo* device, std::vector<std::uint32_t>& bitsPerSample)
{
    if (device)
        device->GetSupportedSampleSizes(bitsPerSample);
}
