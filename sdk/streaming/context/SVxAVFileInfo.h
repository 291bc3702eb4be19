#pragma once

#include "SVxRational.h"

#include <cstdint>

// What a probe learns of a media file; a plain record owned and cleared by its caller.

// The codec class of a video stream.
enum VxVideoCodecKind : int {
    VxVideoCodecOther = 0,
    VxVideoCodecH264 = 1,
    VxVideoCodecHevc = 2,
    VxVideoCodecHevcHev1 = 3, // HEVC tagged "hev1"
    VxVideoCodecMpeg4 = 4, // MPEG-4 Part 2 and Microsoft's MPEG-4 variants
    VxVideoCodecVp8 = 5,
    VxVideoCodecVp9 = 6,
    VxVideoCodecWmv = 7,
    VxVideoCodecMpeg1 = 8,
    VxVideoCodecMpeg2 = 9,
    VxVideoCodecMjpeg = 10,
};

// What a file is: 0 audio-video, 1 audio only, 2 still image.
enum VxAVFileType : int { VxAVFileTypeAudioVideo = 0, VxAVFileTypeAudio = 1, VxAVFileTypeImage = 2 };

struct SVxVideoStreamInfo {
    std::int64_t duration; // microseconds
    std::int32_t width;
    std::int32_t height;
    std::int32_t codecType; // VxVideoCodecKind
    SVxRational pixelAspectRatio; // reduced
    SVxRational frameRate;
    std::int32_t profile; // -1 unknown
    std::int32_t level; // -1 unknown
    std::int32_t displayRotation; // quarter turns clockwise, 0-3
    std::int32_t componentBitDepth; // 8, 9 or 10; 0 for still images
    std::int32_t hdrTransfer; // 0 SDR, 1 PQ, 2 HLG
};

struct SVxAudioStreamInfo {
    std::int64_t duration; // microseconds
    std::int32_t sampleRate;
    std::int32_t channelCount;
    bool decoderAvailable;
};

struct SVxAVFileInfo {
    static constexpr int kMaxAudioStreams = 8;

    std::int32_t avFileType; // VxAVFileType
    std::int32_t videoStreamCount; // 0 or 1
    SVxVideoStreamInfo videoStreamInfo;
    std::int32_t audioStreamCount;
    SVxAudioStreamInfo audioStreamInfo[kMaxAudioStreams];
    std::int32_t audioStreamTotal;
    std::int64_t duration; // microseconds
    std::int64_t dataRate; // bits per second, 0 unknown
};
