#pragma once

#include "IVxVideoFrame.h"
#include "SVxAVFileInfo.h"
#include "SVxVideoResolution.h"
#include "VxUnknown.h"

#include <cstdint>

// {18D5778D-CFBE-4EB7-AFF3-9C2DA39AA65F}
inline constexpr IID IID_IVxVideoFileReader
    = { 0x18D5778D, 0xCFBE, 0x4EB7, { 0xAF, 0xF3, 0x9C, 0x2D, 0xA3, 0x9A, 0xA6, 0x5F } };

// Result codes of the readers.
constexpr VxResult VxResultNotOpen = static_cast<VxResult>(0x86666006u);
constexpr VxResult VxResultEndOfStream = static_cast<VxResult>(0x86666013u);
constexpr VxResult VxResultInterrupted = static_cast<VxResult>(0x86666014u);
// Nothing to hand out yet (web data still on its way); the caller asks again later.
constexpr VxResult VxResultNoDataYet = static_cast<VxResult>(0x86666015u);
constexpr VxResult VxResultReadError = static_cast<VxResult>(0x86666018u);
// The first key frame after a seek lies after the target time.
constexpr VxResult VxResultKeyFrameTooLate = static_cast<VxResult>(0x86666019u);

// What the video source asks of one read (bits of flags).
struct SVxVideoReadRequest {
    enum Flag : std::uint32_t {
        Reverse = 0x1, // frames come from the backward decode worker; ignored for intra-only streams
        KeyFramesOnly = 0x2,
        Prefetch = 0x4, // the web reader asks for the next slice early
        GpuCopyFlag = 0x20, // passed to the hardware reader's GPU copy
        Continuous = 0x40, // decode on from the current frame when the target is near
        TimeBounded = 0x80, // stop decoding towards the target after 300 ms
        FieldMode = 0x100, // interlaced frames come as two fields, half a frame apart
    };
    std::uint32_t flags = 0;
    // The stream, at the clip's speed, runs at more than twice the output's frame rate.
    bool highRateSource = false;
};

// Capability bits of getCapabilities.
enum VxVideoReaderCapability : int { VxReaderDeliversHostFrames = 2, VxReaderAcceptsCues = 4 };

// A reader of one media file's video, driven by one thread at a time (the video source's). Times are
// microseconds of the file's own timeline; frames come out with their stream time set.
class IVxVideoFileReader : public IUnknown {
public:
    virtual int getVideoStreamCount() = 0;
    virtual VxResult getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out) = 0;
    // The frame that shows time, reusing the current one when it lies within tolerance.
    virtual VxResult getVideoFrameAtTime(std::int64_t time, std::int64_t tolerance,
        const SVxVideoResolution& resolution, int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out)
        = 0;
    // Positions the reader so that getNextVideoFrame continues at time; flags as in the request.
    virtual VxResult seek(std::int64_t time, std::int64_t tolerance, int reserved, unsigned flags) = 0;
    virtual VxResult getNextVideoFrame(
        const SVxVideoResolution& resolution, int rotation, const SVxVideoReadRequest* request, IVxVideoFrame** out)
        = 0;
    // Announces a time that will be asked for; frames before a skippable cue need not be decoded.
    virtual VxResult addCueTime(std::int64_t time, bool skippable) = 0;
    virtual int getCapabilities() = 0;
    virtual int getReserved() = 0;

protected:
    ~IVxVideoFileReader() = default;
};
