#pragma once

// The sample layout that timelines, requests and outputs agree on.
struct SVxAudioResolution {
    int sampleRate = 0;
    // A VxSampleFormat code.
    int sampleFormat = 0;
    int channelCount = 0;
};
