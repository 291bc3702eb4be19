#pragma once

#include <cstdint>
#include <functional>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

// A host picture of 8-bit RGBA rows from the top, tightly packed: what both sides of an effect
// benchmark start from, ours uploaded into a texture and the peer's converted to its own format.
struct SBenchRgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    // Each pixel from its column and row, as four bytes R, G, B, A.
    static SBenchRgbaPicture generate(
        int width, int height, const std::function<void(int x, int y, std::uint8_t rgba[4])>& pixel);
    // A new frame of the picture in the FFmpeg format (libswscale, point sampling; RGB formats keep
    // their values exactly); null when libswscale cannot make it.
    AVFrame* toAVFrame(AVPixelFormat format) const;
};
