// Reads arbitrary bytes as the codec extradata of an H.264 and of an HEVC stream the way a
// passthrough join does before it puts their parameter sets in front of a key frame. No read out
// of bounds, and no more units come out than the bytes could hold.
#include "VxInBandParameterSets_p.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A heap block of exactly the input's size, so that the sanitizer catches a read past it.
    const auto bytes = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, bytes.get());
    for (const int codec : { AV_CODEC_ID_H264, AV_CODEC_ID_HEVC }) {
        // Each unit costs at least two bytes of length in a record and at most four in the output.
        if (VxInBandParameterSets(codec, bytes.get(), size).size() > 2 * size)
            std::abort();
    }
    return 0;
}
