#pragma once

#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "VxResult.h"

struct AVFormatContext;

// Result of a file whose duration cannot be found (no usable stream).
constexpr VxResult VxResultInvalidMedia = static_cast<VxResult>(0x86666017u);

// True when the demuxer's streams already carry what a description needs (codec parameters, a
// duration, a frame rate and size for video, channels and rate for audio), so that FFmpeg's stream
// analysis may be skipped; otherwise the reason goes to errorText when given. The video check is
// skipped for audio files.
bool VxCheckAVFormatContext(
    const AVFormatContext* context, int avFileType, bool checkVideo, bool checkAudio, CVxString* errorText = nullptr);

// Fills info (cleared first) from an opened demuxer. streamsAnalysed tells whether FFmpeg's stream
// analysis ran; without it the first audio stream's first frame is decoded, which reads the demuxer
// on. path only feeds messages. VxResultInvalidMedia when no duration can be found; errorText then
// gets the description of the last stream.
VxResult VxGetAVFileInfoFFMpeg(AVFormatContext* context, bool streamsAnalysed, const CVxString& path, int avFileType,
    bool wantVideo, bool wantAudio, SVxAVFileInfo* info, CVxString* errorText = nullptr);
