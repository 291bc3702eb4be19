#pragma once

#include "SVxAudioOutputFormat.h"
#include "VxUnknown.h"

#include <cstdint>

// {86EECA9C-A7A9-47FA-A92E-B487031BB70E}
inline constexpr IID IID_IVxAudioOutput
    = { 0x86EECA9C, 0xA7A9, 0x47FA, { 0xA9, 0x2E, 0xB4, 0x87, 0x03, 0x1B, 0xB7, 0x0E } };

enum EVxAudioOutputState : std::int32_t {
    VxAudioOutputPlaying = 0,
    VxAudioOutputClosed = 2,
    VxAudioOutputIdle = 3,
};

enum EVxAudioOutputError : std::int32_t {
    VxAudioOutputNoError = 0,
    VxAudioOutputOpenFailed = 1,
    VxAudioOutputWriteFailed = 2,
};

// The default sound device opened for one format, fed with packed sample data. Every operation is
// called from one thread, the owner's.
class IVxAudioOutput : public IUnknown {
public:
    // Closes the device if open, then opens it for the requested format; true when it opened.
    virtual bool Start() = 0;
    // Closes the device, dropping what it had not played. The state keeps its value.
    virtual void Stop() = 0;
    // Drops what the device had not played; it stays open.
    virtual void Reset() = 0;
    // Bytes taken, fewer than asked when the device's buffers ran out (0 when none was free); -1
    // when the device refused a buffer.
    virtual std::int64_t Write(const void* data, std::int64_t bytes) = 0;
    // The opened format; all zero while closed.
    virtual SVxAudioOutputFormat GetFormat() = 0;
    virtual std::int32_t GetState() = 0;
    virtual std::int32_t GetLastError() = 0;
    virtual void SetVolume(float volume) = 0;
    // Bytes handed to the device and not yet played; 0 while closed.
    virtual std::int64_t GetQueuedBytes() = 0;
    // Bytes of one device buffer; 0 while closed.
    virtual std::int32_t GetPeriodSize() = 0;

protected:
    ~IVxAudioOutput() = default;
};
