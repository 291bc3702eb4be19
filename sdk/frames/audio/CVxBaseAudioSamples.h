#pragma once

#include "CVxMediaObject.h"
#include "IVxAudioSamples.h"

// The format of a sample buffer, fixed when it is made.
struct SVxAudioSamplesFormat {
    int sampleFormat;
    int sampleRate;
    int maxSampleCount;
    int channelCount;
};

// The shared implementation of IVxAudioSamples: the format, read without a lock, and the actual
// count behind the lock of CVxMediaObject. Subclasses say where the samples are (GetDataPlanes).
class CVxBaseAudioSamples : public CVxMediaObject<IVxAudioSamples> {
public:
    // IID_IVxAudioSamples, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    int GetSampleFormat() override;
    int GetSampleRate() override;
    int GetMaxSampleCount() override;
    int GetChannelCount() override;
    // Above the capacity: logged, and the count kept.
    VxResult SetActualSampleCount(std::uint32_t count) override;
    int GetActualSampleCount() override;

protected:
    explicit CVxBaseAudioSamples(const SVxAudioSamplesFormat& format);
    ~CVxBaseAudioSamples() override;

private:
    const SVxAudioSamplesFormat m_format;
    int m_actualSampleCount = 0;
};
