#pragma once

#include <cstdint>

struct AVChannelLayout;
struct AVCodecContext;
struct AVFormatContext;
struct AVStream;

// Small questions the readers and writers ask of FFmpeg's contexts.

// Where the stream's time 0 lies, in microseconds: the file's start time (the stream's own when
// the file states none; 0 for a start before 0), which keeps the streams in step, so that a clip
// begins at its first frame. A video stream that begins less than a frame after it begins at 0.
std::int64_t streamStartOffset(const AVFormatContext& context, const AVStream& stream);
// The decoder's pixel format has alpha; QuickTime RLE reports alpha it does not use.
bool hasAlphaPixelFormat(const AVCodecContext& context);
// The input format is exactly "mpegts" or "flv".
bool isMpegTsOrFlv(const AVFormatContext& context);
// FFmpeg's default layout for a channel count.
void VxDefaultChannelLayout(int channelCount, AVChannelLayout* out);
// Whether FFmpeg's decoders take frames of the size: none takes a frame whose side is 0 or whose
// rows of 8 bytes a pixel, with their margins, reach 2 GiB (about 16000 x 16000), so a file that
// declares more plays nothing. Says nothing of its own: a refusal is the caller's to tell.
bool VxIsDecodableVideoSize(int width, int height);
// FFmpeg's network layer; called once by the SDK's initialisation.
void VxInitNetwork();
