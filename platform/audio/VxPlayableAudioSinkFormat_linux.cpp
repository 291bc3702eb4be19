#include "IVxAudioSink.h"

bool VxIsPlayableAudioSinkFormat(const SVxAudioSinkFormat& format)
{
    if (format.channelCount != 1 && format.channelCount != 2)
        return false;
    // No device runs faster; a larger rate would only size buffers beyond reason.
    if (format.sampleRate <= 0 || format.sampleRate > 384000)
        return false;
    if (format.sampleType == EVxAudioSinkSampleType::FloatingPoint)
        return format.bitsPerSample == 32;
    return format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 32;
}
