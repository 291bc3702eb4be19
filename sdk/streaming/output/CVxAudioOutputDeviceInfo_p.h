#pragma once

#include "CVxAbstractAudioOutputDeviceInfo.h"
#include "IVxAudioSink.h"

#include <functional>

// The system's default sound device as the platform's probe found it when the description was made.
class CVxAudioOutputDeviceInfo final : public CVxAbstractAudioOutputDeviceInfo {
public:
    explicit CVxAudioOutputDeviceInfo(SVxAudioDeviceCaps caps);

    // 2 channels, 16 bits, 44100 Hz, signed integer, whatever the device listed: the format the
    // engine asks for unless the device lacks its sample size.
    SVxAudioOutputFormat GetPreferredFormat() const override;
    void GetSupportedSampleRates(std::vector<std::uint32_t>& rates) const override;
    void GetSupportedSampleSizes(std::vector<std::uint32_t>& bitsPerSample) const override;

    const std::vector<std::uint32_t>& supportedChannelCounts() const { return m_caps.channelCounts; }
    const std::vector<std::uint32_t>& supportedSampleTypes() const { return m_caps.sampleTypes; }

private:
    ~CVxAudioOutputDeviceInfo() override;

    const SVxAudioDeviceCaps m_caps;
};
