#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A sound device that plays whole buffers in the order they are queued. Its user owns the buffers and
// keeps each one unchanged until the sink reports it played (or until reset or destruction); the
// sink copies nothing.

enum class EVxAudioSinkSampleType { SignedInteger = 1, UnsignedInteger = 2, FloatingPoint = 3 };

struct SVxAudioSinkFormat {
    int channelCount = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    EVxAudioSinkSampleType sampleType = EVxAudioSinkSampleType::SignedInteger;

    int bytesPerFrame() const { return channelCount * bitsPerSample / 8; }
};

// Called on the sink's own thread once for every buffer that has finished playing, in queue order.
// It must be short and must not call back into the sink.
using VxAudioBufferPlayed = std::function<void()>;

// An opened device. Its members are called from one thread, the owner's.
class IVxAudioSink {
public:
    // Closes the device: queued buffers are dropped and none is reported afterwards.
    virtual ~IVxAudioSink() = default;

    // Hands one buffer (a whole number of frames) to the device. 0 when it was taken, else the
    // device's negative error code; a refused buffer is never reported.
    virtual int queue(const void* data, std::size_t bytes) = 0;
    // Drops every queued buffer unplayed. When it returns, no dropped buffer is read or reported.
    virtual void reset() = 0;
};

// Opens a device for a format; null when it cannot be opened.
using VxAudioSinkOpener
    = std::function<std::unique_ptr<IVxAudioSink>(const SVxAudioSinkFormat& format, VxAudioBufferPlayed played)>;

// What a device takes.
struct SVxAudioDeviceCaps {
    std::vector<std::uint32_t> sampleRates;
    std::vector<std::uint32_t> channelCounts;
    std::vector<std::uint32_t> sampleSizes;
    std::vector<std::uint32_t> sampleTypes;
};

// Integer samples of 8, 16 or 32 bits, signed or not, or 32-bit floating point, in one or two
// channels at up to 384 kHz: the formats every sink here can be asked for.
bool VxIsPlayableAudioSinkFormat(const SVxAudioSinkFormat& format);
