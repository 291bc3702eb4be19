// The scalar reference of the rows that move bytes without arithmetic (and of the gray to luma
// row).
#include "VxcRowKernels_p.h"

namespace {

// The count is in pairs, so out receives 2 * count bytes.
void interleave(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, int count)
{
    for (int i = 0; i < count; ++i) {
        out[2 * i] = a[i];
        out[2 * i + 1] = b[i];
    }
}

void deinterleave(const std::uint8_t* in, std::uint8_t* a, std::uint8_t* b, int count)
{
    for (int i = 0; i < count; ++i) {
        a[i] = in[2 * i];
        b[i] = in[2 * i + 1];
    }
}

void swapPairs(const std::uint8_t* in, std::uint8_t* out, int count)
{
    for (int i = 0; i < count; ++i) {
        out[2 * i] = in[2 * i + 1];
        out[2 * i + 1] = in[2 * i];
    }
}

// Byte offsets of Y0, U, Y1, V within a group of two pixels.
struct SPacked422 {
    int y0, u, y1, v;
};

// With uyvy the chroma bytes come first in each group (U, Y0, V, Y1); otherwise luma does (Y0, U,
// Y1, V).
SPacked422 packed422Order(bool uyvy)
{
    return uyvy ? SPacked422 { 1, 0, 3, 2 } : SPacked422 { 0, 1, 2, 3 };
}

void packed422Luma(const std::uint8_t* in, std::uint8_t* y, int width, bool uyvy)
{
    const SPacked422 order = packed422Order(uyvy);
    // Two pixels share a group of four bytes. Pixel 5 is the odd one of group 2, so without uyvy
    // its luma is byte 4 * 2 + 2 = 10.
    for (int x = 0; x < width; ++x)
        y[x] = in[4 * (x >> 1) + (x & 1 ? order.y1 : order.y0)];
}

void packed422ToPlanar(const std::uint8_t* in, std::uint8_t* y, std::uint8_t* u, std::uint8_t* v, int width, bool uyvy)
{
    const SPacked422 order = packed422Order(uyvy);
    packed422Luma(in, y, width, uyvy);
    // The chroma count rounds up: width 5 gives 3 samples, the last from bytes 8 to 11. The source
    // row must therefore hold whole groups even when the width is odd.
    for (int i = 0; 2 * i < width; ++i) {
        u[i] = in[4 * i + order.u];
        v[i] = in[4 * i + order.v];
    }
}

void packed422ToInterleaved(
    const std::uint8_t* in, std::uint8_t* y, std::uint8_t* uv, int width, bool uyvy, bool vFirst)
{
    const SPacked422 order = packed422Order(uyvy);
    packed422Luma(in, y, width, uyvy);
    for (int i = 0; 2 * i < width; ++i) {
        // Both chroma orders share this loop; vFirst only exchanges which of the two bytes is
        // stored first.
        uv[2 * i] = in[4 * i + (vFirst ? order.v : order.u)];
        uv[2 * i + 1] = in[4 * i + (vFirst ? order.u : order.v)];
    }
}

// The rows must not be the same memory: a swap in place would overwrite byte 0 with byte 2 before
// byte 0 has been read for its new position.
void reorderRow(const std::uint8_t* in, std::uint8_t* out, int pixels, EVxcReorder order)
{
    // The source byte of each target byte.
    static constexpr int kSwapRedBlue[4] = { 2, 1, 0, 3 };
    static constexpr int kRgbaToArgb[4] = { 3, 0, 1, 2 };
    const int* const from = order == EVxcReorder::SwapRedBlue ? kSwapRedBlue : kRgbaToArgb;
    for (int i = 0; i < pixels; ++i) {
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = in[4 * i + from[c]];
    }
}

void dropFourthByteOfRow(const std::uint8_t* in, std::uint8_t* out, int pixels)
{
    for (int i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c)
            out[3 * i + c] = in[4 * i + c];
    }
}

void grayToVideoLuma(const std::uint8_t* in, std::uint8_t* out, int count)
{
    // Maps 0..255 to 16..235 in 16.16 fixed point, where 32768 is the rounding half. Input 255
    // gives (14352165 + 32768) >> 16 = 219, plus 16 is 235; the products stay far inside an int.
    for (int i = 0; i < count; ++i)
        out[i] = std::uint8_t(((in[i] * 56283 + 32768) >> 16) + 16);
}

} // namespace

// The entries are matched to the fields of SVxcRearrangeRows by position, so their order must
// follow the declaration there.
const SVxcRearrangeRows kVxcRearrangeRowsScalar = { interleave, deinterleave, swapPairs, packed422Luma,
    packed422ToPlanar, packed422ToInterleaved, reorderRow, dropFourthByteOfRow, grayToVideoLuma };
