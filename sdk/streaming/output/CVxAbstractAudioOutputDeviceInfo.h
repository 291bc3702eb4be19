#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxAudioOutputFormat.h"

#include <cstdint>
#include <vector>

// What the default sound device takes and which format it prefers. Descriptions are immutable once
// made, so any thread may read one; callers hold them through CVxRefPtr.
class CVxAbstractAudioOutputDeviceInfo : public CVxRefCountedObjBase {
public:
    virtual SVxAudioOutputFormat GetPreferredFormat() const = 0;
    // Replace the caller's list with the device's.
    virtual void GetSupportedSampleRates(std::vector<std::uint32_t>& rates) const = 0;
    virtual void GetSupportedSampleSizes(std::vector<std::uint32_t>& bitsPerSample) const = 0;

protected:
    ~CVxAbstractAudioOutputDeviceInfo() override;
};

// Null-safe forms: no description gives an all-zero format and leaves the lists as they were.
SVxAudioOutputFormat VxAudioOutputPreferredFormat(const CVxAbstractAudioOutputDeviceInfo* device);
void VxAudioOutputSupportedSampleRates(
    const CVxAbstractAudioOutputDeviceInfo* device, std::vector<std::uint32_t>& rates);
void VxAudioOutputSupportedSampleSizes(
    const CVxAbstractAudioOutputDeviceInfo* device, std::vector<std::uint32_t>& bitsPerSample);

// Describes the device that the factory's outputs open, probing it now.
CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> VxCreateAudioOutputDeviceInfo();
