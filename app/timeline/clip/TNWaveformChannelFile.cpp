#include "TNWaveformChannelFile.h"

STNWaveformChannel readWaveformChannel(const QByteArray& bytes)
{
    STNWaveformChannel channel;
    channel.values.reserve(std::size_t(bytes.size()));
    for (const char byte : bytes)
        channel.values.push_back(static_cast<signed char>(byte) / 127.0f);
    // Whole seconds first, as the files count them.
    channel.sampleCount = std::int64_t(channel.values.size()) / 2 / 150 * 44100;
    return channel;
}
