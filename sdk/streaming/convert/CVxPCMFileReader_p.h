#pragma once

#include "CVxByteArray.h"
#include "CVxFile.h"
#include "CVxLightUnknown.h"
#include "CVxSettingsMap.h"
#include "IVxAudioFileReader.h"

#include <cstdint>

// Reads a raw PCM file of interleaved signed 16-bit samples backwards, from its end towards its
// start, in buffers of 1024 sample frames whose frames run backwards too; the time of a buffer
// counts from the end of the file. The rate and channel count come from the settings
// "convert_custom_audio_samplerate" and "convert_custom_audio_channel". The file is read in
// blocks of 512 KiB, and the buffers are views into the block, which a refill leaves to them.
//
// Threads: its owner's one thread; the buffers it hands out may go to other threads.
class CVxPCMFileReader : public CVxLightUnknown, public IVxAudioFileReader {
public:
    // Stays closed (logged) when the settings lack the rate or channel count or the file does not
    // open; then every seek fails.
    CVxPCMFileReader(const CVxString& path, const CVxSettingsMap& settings);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    bool hasAudioStream() override { return m_open; }
    VxResult getAudioStreamInfo(SVxAudioStreamInfo* out) override;
    // The next buffer starts time before the end of the file.
    VxResult seek(std::int64_t time, int flags) override;
    VxResult readAudioSamples(IVxAudioSamples** out, int flags) override;
    void setUserValue(std::int64_t value) override { m_userValue = value; }
    std::int64_t getUserValue() override { return m_userValue; }

private:
    ~CVxPCMFileReader() override;

    int frameBytes() const { return 2 * m_channels; }
    // Reads the block that ends at the read position into the buffer, frames reversed.
    VxResult readBlock();

    bool m_open = false;
    const CVxString m_path;
    int m_sampleRate = 0;
    int m_channels = 0;
    // Whole sample frames; a trailing part of a frame is never read.
    std::int64_t m_totalFrames = 0;
    CVxFile m_file;
    std::int64_t m_readPosition = 0;
    CVxByteArray m_buffer;
    int m_offset = 0;
    int m_validBytes = 0;
    std::int64_t m_userValue = 0;
};
