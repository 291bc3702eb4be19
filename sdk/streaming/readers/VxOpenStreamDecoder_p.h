#pragma once

#include "VxFFMpegPointers_p.h"

#include <functional>

struct AVCodecParameters;

// A decoder of the stream's codec over the stream's parameters, opened after configure (when given)
// has set its context up; null after an error record.
CVxAVCodecContext VxOpenStreamDecoder(
    const AVCodecParameters& parameters, const std::function<void(AVCodecContext&)>& configure);
