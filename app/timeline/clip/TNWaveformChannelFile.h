#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A downloaded waveform channel: raw signed bytes, no header, one value each (full scale 127), two
// values a group, 150 groups a second of source. Any bytes read as a channel.
struct STNWaveformChannel {
    static constexpr std::int64_t kSamplesPerGroup = 294;

    std::vector<float> values;
    // The source's sample frames at 44100 Hz, counted from whole seconds of groups.
    std::int64_t sampleCount = 0;
};

STNWaveformChannel readWaveformChannel(const QByteArray& bytes);
