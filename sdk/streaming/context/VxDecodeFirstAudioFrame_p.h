#pragma once

struct AVFormatContext;

// Decodes the stream's packets, read on from where the demuxer stands, up to the first frame that
// holds samples. False (after an error record, except at the end of the file) when none comes; the
// out-values are written only from such a frame. One decoding thread.
bool VxDecodeFirstAudioFrame(AVFormatContext* context, int streamIndex, int* sampleRate, int* channelCount);
