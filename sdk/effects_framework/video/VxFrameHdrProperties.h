#pragma once

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
}

class IVxVideoFrame;

// A frame's HDR description as its properties give it. The properties come from outside, so a byte
// array too short for what it should hold counts as missing; the bytes are copied, as they need
// not be aligned for floats or the record.
struct SVxFrameHdrProperties {
    // "color-transfer-characteristic": non-zero marks HDR.
    std::int32_t transfer = 0;
    // "hdr-info": mastering luminance, minimum, content light level.
    bool hasInfo = false;
    float info[3] = {};
    // "hdr-plus-meta-data"; null without a whole record.
    std::unique_ptr<AVDynamicHDRPlus> record;

    const float* Info() const { return hasInfo ? info : nullptr; }
};

SVxFrameHdrProperties VxReadFrameHdrProperties(IVxVideoFrame* frame);
