/*
 * Gives effects one way to index a channel of packed or planar float samples, and a check of rate
 * and channel count to make beforehand.
 */
#include "VxFloatChannels_p.h"

#include "CVxMessageLogger.h"
#include "IVxAudioSamples.h"
#include "VxSampleFormat.h"

// The view borrows the samples' memory and takes no reference, so it must not outlive them.
// Neither the channel index nor the float format is checked here.
SVxFloatChannel VxFloatChannelOf(IVxAudioSamples* samples, int channel)
{
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    if (VxIsPlanarSampleFormat(samples->GetSampleFormat()))
        return { reinterpret_cast<float*>(planes.planes[channel]), 1 };
    const auto channels = std::size_t(samples->GetChannelCount());
    // In packed stereo, frame 3 of channel 1 is float 1 + 3 * 2 = 7.
    return { reinterpret_cast<float*>(planes.planes[0]) + channel, channels };
}

VxResult VxCheckMonoOrStereo(IVxAudioSamples* input, const CVxByteArray& effectName)
{
    const int channels = input->GetChannelCount();
    if (input->GetSampleRate() == 0 || channels == 0)
        return VxResultFailure;
    if (channels <= 2)
        return VxResultSuccess;
    CVxMessageLogger().error("Only mono and stereo samples are supported, not %d channels! audio effect=%s", channels,
        effectName.constData());
    return VxResultInvalidArgument;
}
