#pragma once

#include "IVxAudioSink.h"

// The system's sound device: ALSA's default device when it opens, else the null device paced by the
// monotonic clock. VX_AUDIO_OUTPUT=null chooses the null device without trying ALSA.

std::unique_ptr<IVxAudioSink> VxOpenSystemAudioSink(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played);

// What the device that VxOpenSystemAudioSink would open takes.
SVxAudioDeviceCaps VxProbeSystemAudioDevice();
