#pragma once

#include "SVxAudioPlanes.h"

// The peak levels of a block for the level meters, in dB: left, right, then the same two again.
struct SVxAudioLevels {
    float values[4] = {};
};

// Peaks over count samples per channel. The left level is channel 0's, the right level the last
// channel's (none for one channel); a magnitude of 0 gives -100 dB. Integer samples are scaled to
// full scale (8-bit around 128). A count of 0 or below gives four zeros; null arguments and unknown
// formats leave *levels alone. Only the samples the record holds are read, whatever the layout.
void VxAudioPeakLevels(const SVxAudioPlanes* planes, int count, int channels, int format, SVxAudioLevels* levels);
