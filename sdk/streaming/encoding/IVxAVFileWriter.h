#pragma once

#include "CVxString.h"
#include "IVxAudioSamples.h"
#include "IVxVideoFrame.h"
#include "SVxAudioResolution.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"

#include <cstdint>
#include <vector>

// {6AF8E2DD-40D8-49D4-B977-81099CCC2067}
inline constexpr IID IID_IVxAVFileWriter
    = { 0x6AF8E2DD, 0x40D8, 0x49D4, { 0xB9, 0x77, 0x81, 0x09, 0x9C, 0xCC, 0x20, 0x67 } };

// Bits of the flags a writer is created with that the writer reads; it ignores the others, so
// callers pass their own flags in the same word.
enum EVxAVFileWriterFlag : std::uint32_t {
    // Packets go out as they come (no interleaving), the software encoder keeps no B-frames and the
    // video bit rate is three quarters of the normal one.
    VX_AVFILE_WRITER_FLAG_LOW_LATENCY = 0x1,
    VX_AVFILE_WRITER_FLAG_NO_HARDWARE_ENCODER = 0x4,
    // Video frames arrive in host memory instead of as GPU textures.
    VX_AVFILE_WRITER_FLAG_HOST_FRAMES = 0x20,
};

// Display rotations of the video stream, in quarter turns clockwise.
enum EVxVideoStreamRotation : std::int32_t {
    VxVideoStreamRotation0 = 0,
    VxVideoStreamRotation90 = 1,
    VxVideoStreamRotation180 = 2,
    VxVideoStreamRotation270 = 3,
};

// Writes one media file: at most one video stream and any number of audio streams, added before
// Start; then frames and sample buffers with their stream times (microseconds); then both flushes
// and Finish. Releasing a writer that did not finish closes the file without its trailer.
//
// Threads: all calls on one writer come from its caller's one writer thread; the GPU frames it
// takes need that thread's current rendering context.
class IVxAVFileWriter : public IUnknown {
public:
    // True when the writer keeps frames and buffers after the write call and reports each through
    // the writer callback, from any thread, at the latest while it is released.
    virtual bool IsAsynchronous() = 0;
    // True unless the writer was made with VX_AVFILE_WRITER_FLAG_HOST_FRAMES.
    virtual bool UsesGpuInput() = 0;
    // Pixel formats (VxPixelFormat) of host frames the video encoder would take; appended.
    virtual void GetSupportedPixelFormats(std::vector<std::int32_t>* out) = 0;
    // Sample formats (VxSampleFormat) of the audio encoder; appended.
    virtual void GetSupportedSampleFormats(std::vector<std::int32_t>* out) = 0;
    // Channel counts of the audio encoder, each once; appended.
    virtual void GetSupportedChannelCounts(std::vector<std::int32_t>* out) = 0;
    virtual VxResult AddVideoStream(const SVxVideoResolution& resolution, const SVxRational& frameRate,
        std::int32_t pixelFormat, std::int32_t rotation)
        = 0;
    virtual bool HasVideoStream() = 0;
    virtual VxResult AddAudioStream(const SVxAudioResolution& resolution) = 0;
    virtual std::int32_t GetAudioStreamCount() = 0;
    // Samples per channel that each buffer of the stream must hold.
    virtual std::int32_t GetAudioFrameSize(std::int32_t streamIndex) = 0;
    // Opens the file and writes the header.
    virtual VxResult Start() = 0;
    virtual VxResult WriteVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) = 0;
    // One buffer and one time per audio stream, in stream order.
    virtual VxResult WriteAudioSamples(IVxAudioSamples* const* samples, const std::int64_t* streamTimes) = 0;
    virtual void BeginVideoFlush() = 0;
    virtual void BeginAudioFlush() = 0;
    // Drains the encoders, writes the trailer and closes the file.
    virtual VxResult Finish() = 0;
    virtual void GetVideoCodecName(CVxString* out) = 0;

protected:
    ~IVxAVFileWriter() = default;
};
