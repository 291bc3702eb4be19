#include "CVxAudioSamplesWrapper.h"

CVxAudioSamplesWrapper::CVxAudioSamplesWrapper(
    const SVxAudioPlanes& planes, int sampleFormat, int sampleRate, int maxSampleCount, int channelCount)
    : CVxBaseAudioSamples({ sampleFormat, sampleRate, maxSampleCount, channelCount })
    , m_planes(planes)
{
}

CVxAudioSamplesWrapper::~CVxAudioSamplesWrapper() = default;

VxResult CVxAudioSamplesWrapper::GetDataPlanes(SVxAudioPlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_planes;
    return VxResultSuccess;
}
