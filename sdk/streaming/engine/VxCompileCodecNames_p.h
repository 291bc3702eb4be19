#pragma once

#include "CVxString.h"

// The writer names the codec it encodes with ("avc", "hevc", "mpeg2video", ...), the settings name
// the encoder to ask for ("video-encoder-name": "hevc", "mpeg2", ...). A resumable compile keeps the
// codec of its first segments, so it turns one into the other.

// The codec the writer chooses for "video-encoder-name" (compared without regard to case): H.264
// ("avc") unless the name is one of the others.
CVxString VxCodecNameOfEncoder(const CVxString& encoderName);
// The "video-encoder-name" that makes the writer choose the codec; the codec name itself for one the
// settings cannot name.
CVxString VxEncoderNameOfCodec(const CVxString& codecName);
