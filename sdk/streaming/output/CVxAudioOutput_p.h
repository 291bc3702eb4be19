#pragma once

#include "CVxLightUnknown.h"
#include "IVxAudioOutput.h"
#include "IVxAudioSink.h"

#include <array>
#include <atomic>
#include <memory>

// The output over a ring of five 40-millisecond buffers. A write copies data into the free buffers
// in turn and queues each one at the sound device; the device reports each buffer played from its
// own thread, which only returns the buffer to the free count. Everything else runs on the owner's
// thread, and the output has no lock.
class CVxAudioOutput final : public CVxLightUnknown, public IVxAudioOutput {
public:
    static constexpr int bufferCount = 5;
    static constexpr int bufferMilliseconds = 40;

    CVxAudioOutput(const SVxAudioOutputFormat& requested, VxAudioSinkOpener openSink);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    bool Start() override;
    void Stop() override;
    void Reset() override;
    std::int64_t Write(const void* data, std::int64_t bytes) override;
    SVxAudioOutputFormat GetFormat() override;
    std::int32_t GetState() override;
    std::int32_t GetLastError() override;
    void SetVolume(float volume) override;
    std::int64_t GetQueuedBytes() override;
    std::int32_t GetPeriodSize() override;

    // Frames in one buffer at a rate: 40 milliseconds rounded down to an even count.
    static std::int32_t framesPerBuffer(std::int32_t sampleRate);

private:
    ~CVxAudioOutput() override;

    unsigned char* buffer(int index) const { return m_block.get() + static_cast<std::size_t>(index) * m_bufferBytes; }

    const SVxAudioOutputFormat m_requested;
    const VxAudioSinkOpener m_openSink;
    SVxAudioOutputFormat m_opened;
    std::int32_t m_state = VxAudioOutputClosed;
    std::int32_t m_lastError = VxAudioOutputNoError;
    std::size_t m_bufferBytes = 0;
    int m_nextBuffer = 0;
    // The five data buffers, one after another; the device reads a queued one until it is played.
    std::unique_ptr<unsigned char[]> m_block;
    std::array<std::int64_t, bufferCount> m_lengths {};
    // Raised by the device's thread as buffers finish playing.
    std::atomic<int> m_freeBuffers { 0 };
    // Declared last, so that it closes before the buffers it reads go.
    std::unique_ptr<IVxAudioSink> m_sink;
};
