#pragma once

#include <cstdint>

struct AVChannelLayout;
struct AVCodecContext;
struct AVFormatContext;
struct AVStream;

// Small questions the readers and writers ask of FFmpeg's contexts.

// The stream's start time in microseconds when it lies more than ten seconds in; else 0.
std::int64_t streamStartOffset(const AVStream& stream);
// The decoder's pixel format has alpha; QuickTime RLE reports alpha it does not use.
bool hasAlphaPixelFormat(const AVCodecContext& context);
// The input format is exactly "mpegts" or "flv".
bool isMpegTsOrFlv(const AVFormatContext& context);
// FFmpeg's default layout for a channel count.
void VxDefaultChannelLayout(int channelCount, AVChannelLayout* out);
// FFmpeg's network layer; called once by the SDK's initialisation.
void VxInitNetwork();
