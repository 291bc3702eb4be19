#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

// FFmpeg's own threading where the encoder has it, else one thread per processor; frame threads
// unless the encoder has slice threads only.
void VxChooseEncoderThreads(const AVCodec& codec, AVCodecContext* context);
