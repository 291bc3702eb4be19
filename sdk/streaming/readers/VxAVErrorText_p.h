#pragma once

#include "CVxString.h"

extern "C" {
#include <libavutil/error.h>
}

// FFmpeg's text for an error code, for log records.
inline CVxString VxAVErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return CVxString::fromUtf8(text);
}
