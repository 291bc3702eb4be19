#pragma once

#include "IVxAudioSamples.h"
#include "SVxAVFileInfo.h"
#include "VxUnknown.h"

#include <cstdint>

// {A851A8DF-A17B-4B52-9FB0-076EC142DD11}
inline constexpr IID IID_IVxAudioFileReader
    = { 0xA851A8DF, 0xA17B, 0x4B52, { 0x9F, 0xB0, 0x07, 0x6E, 0xC1, 0x42, 0xDD, 0x11 } };

// A reader of one audio stream of a media file, driven by one thread at a time (its owner's).
// Buffers come out in the stream's own sample format, rate and channel layout, stamped with their
// time in microseconds of the file's timeline. Flags are the caller's (1 marks a probe read); a
// reader may ignore them.
class IVxAudioFileReader : public IUnknown {
public:
    // Open, and the file has at least one audio stream.
    virtual bool hasAudioStream() = 0;
    // Duration, sample rate and channel count of the chosen stream; the record is cleared first.
    virtual VxResult getAudioStreamInfo(SVxAudioStreamInfo* out) = 0;
    // Positions the reader so that the next buffer covers time.
    virtual VxResult seek(std::int64_t time, int flags) = 0;
    // The next decoded buffer; VxResultEndOfStream after the last one until the next seek.
    virtual VxResult readAudioSamples(IVxAudioSamples** out, int flags) = 0;
    // A value kept for the reader's owner and never read by the reader; 0 at first.
    virtual void setUserValue(std::int64_t value) = 0;
    virtual std::int64_t getUserValue() = 0;

protected:
    ~IVxAudioFileReader() = default;
};
