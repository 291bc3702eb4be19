#pragma once

#include "CVxFile.h"
#include "CVxLightUnknown.h"
#include "IVxAVFileWriter.h"

// A file cannot be opened.
constexpr VxResult VxResultFileNotOpened = static_cast<VxResult>(0x8666600Bu);

// A writer of raw PCM files: one audio stream of interleaved signed 16-bit little-endian samples,
// one or two channels, with no header; the rate and channel count are not in the file, so whoever
// reads it must know them. It takes no video.
//
// Threads: the caller's writer thread only.
class CVxPCMFileWriter : public CVxLightUnknown, public IVxAVFileWriter {
public:
    explicit CVxPCMFileWriter(const CVxString& path);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    bool IsAsynchronous() override { return false; }
    bool UsesGpuInput() override { return false; }
    void GetSupportedPixelFormats(std::vector<std::int32_t>*) override { }
    void GetSupportedSampleFormats(std::vector<std::int32_t>* out) override;
    void GetSupportedChannelCounts(std::vector<std::int32_t>* out) override;
    VxResult AddVideoStream(const SVxVideoResolution&, const SVxRational&, std::int32_t, std::int32_t) override
    {
        return VxResultFailure;
    }
    bool HasVideoStream() override { return false; }
    VxResult AddAudioStream(const SVxAudioResolution&) override { return VxResultSuccess; }
    std::int32_t GetAudioStreamCount() override { return 1; }
    std::int32_t GetAudioFrameSize(std::int32_t) override { return 1024; }
    // Opens the file for writing; VxResultFileNotOpened when it cannot be opened.
    VxResult Start() override;
    VxResult WriteVideoFrame(IVxVideoFrame*, std::int64_t) override { return VxResultFailure; }
    // Appends the buffer's samples; the time is not used, the file being contiguous by itself.
    VxResult WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes) override;
    void BeginVideoFlush() override { }
    void BeginAudioFlush() override { }
    // Closes the file, which is complete after this.
    VxResult Finish() override;
    void GetVideoCodecName(CVxString* out) override;

private:
    ~CVxPCMFileWriter() override;

    const CVxString m_path;
    CVxFile m_file;
};
