// Reads arbitrary bytes as a downloaded waveform channel file: one value per byte, within full
// scale, and a sample count from whole seconds of groups.
#include "TNWaveformChannelFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const STNWaveformChannel channel = readWaveformChannel(input);
    if (channel.values.size() != size || channel.sampleCount != std::int64_t(size) / 2 / 150 * 44100)
        std::abort();
    for (const float value : channel.values)
        if (!(value >= -128.0f / 127.0f && value <= 1.0f))
            std::abort();
    return 0;
}
