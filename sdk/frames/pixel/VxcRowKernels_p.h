#pragma once

#include "VxcColorCoefficients.h"

#include <cstdint>

// The row functions that the pixel kernels are built from. Each exists as a plain scalar
// reference and as vector forms for SSE4.1 and AVX2; all forms give the same bytes. The kernels
// ask VxcRowKernels() for the table of the form chosen at start-up from the processor's features.
// Row functions read and write exactly the bytes of the pixels they are given, never beyond.

// Chroma of a 4:2:0 image: separate U and V planes, or one plane of interleaved pairs.
enum class EVxcChroma { Planar, UV, VU };
// Where a 4-byte pixel keeps its colour: R G B A, A R G B or B G R A.
enum class EVxcRgbLayout { RGBA, ARGB, BGRA };
// Byte moves within 4-byte pixels: exchange bytes 0 and 2, or R G B A to A R G B.
enum class EVxcReorder { SwapRedBlue, RgbaToArgb };

// Rows 2k and 2k + 1 of a 4:2:0 image and their chroma row k; the last row of an odd height is a
// pair of itself (both pointers the same).
struct SVxcYuvRowPair {
    const std::uint8_t* y[2];
    const std::uint8_t* u; // or the interleaved chroma
    const std::uint8_t* v; // unused for interleaved chroma
    const std::uint8_t* a[2]; // alpha rows, or null for opaque pixels
    std::uint8_t* rgb[2];
};

struct SVxcRgbRowPair {
    const std::uint8_t* rgb[2];
    std::uint8_t* y[2];
    std::uint8_t* u; // or the interleaved chroma
    std::uint8_t* v; // unused for interleaved chroma
};

struct SVxcYuvToRgbRows {
    // 4-byte pixels in the layout's order; A from the alpha rows (planar chroma only) or 255.
    void (*toRgba)(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, EVxcRgbLayout layout,
        const VxcYuvToRgbCoefficientSet& set);
    // 3-byte R G B pixels; alpha rows are not read.
    void (*toRgb24)(const SVxcYuvRowPair& rows, int width, EVxcChroma chroma, const VxcYuvToRgbCoefficientSet& set);
};

struct SVxcRgbToYuvRows {
    // From RGBA or ARGB pixels.
    void (*toYuv)(const SVxcRgbRowPair& rows, int width, EVxcRgbLayout layout, EVxcChroma chroma,
        const VxcRgbToYuvCoefficientSet& set);
};

struct SVxcRearrangeRows {
    // out = a0 b0 a1 b1 ... for count pairs.
    void (*interleave)(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, int count);
    // The reverse of interleave.
    void (*deinterleave)(const std::uint8_t* in, std::uint8_t* a, std::uint8_t* b, int count);
    // Exchanges the two bytes of each of count pairs.
    void (*swapPairs)(const std::uint8_t* in, std::uint8_t* out, int count);
    // A row of width pixels of YUYV (or UYVY) 4:2:2: its luma; its luma and chroma ((width + 1) / 2
    // samples each); its luma and interleaved chroma.
    void (*packed422Luma)(const std::uint8_t* in, std::uint8_t* y, int width, bool uyvy);
    void (*packed422ToPlanar)(
        const std::uint8_t* in, std::uint8_t* y, std::uint8_t* u, std::uint8_t* v, int width, bool uyvy);
    void (*packed422ToInterleaved)(
        const std::uint8_t* in, std::uint8_t* y, std::uint8_t* uv, int width, bool uyvy, bool vFirst);
    void (*reorder)(const std::uint8_t* in, std::uint8_t* out, int pixels, EVxcReorder order);
    // 4-byte pixels to their first three bytes.
    void (*dropFourthByte)(const std::uint8_t* in, std::uint8_t* out, int pixels);
    // Full-range gray to video-range luma: ((g x 56283 + 32768) >> 16) + 16.
    void (*grayToVideoLuma)(const std::uint8_t* in, std::uint8_t* out, int count);
};

// One 16-byte block of a resampled row as the vector forms compute it: each target byte is a
// channel of a source unit p and of unit p + 1, blended by the unit's weight. When the units of a
// block lie within 32 bytes of the source row, a and b index that window.
struct SVxcHorizontalBlock {
    std::int32_t offset; // first byte of the window in the source row
    std::int32_t windowed;
    std::uint8_t a[16];
    std::uint8_t b[16];
    std::int16_t weight[16]; // fraction >> 1 of the byte's unit
};

// How one row of 8-bit units is resampled, worked out once for every row of a plane.
struct SVxcHorizontalPlan {
    int unitBytes; // 1, 2 or 4 channels of 8 bits
    int targetUnits;
    std::uint32_t start; // 16.16 source position of target unit 0
    std::uint32_t step;
    // Whole 16-byte blocks of the target row, from its start; the units after them are the tail.
    int blockCount;
    const SVxcHorizontalBlock* blocks; // for the vector forms
};

struct SVxcScaleRows {
    // Target units from a source row whose last unit is repeated once more after it, followed by at
    // least 32 readable bytes.
    void (*horizontal)(const std::uint8_t* paddedRow, std::uint8_t* out, const SVxcHorizontalPlan& plan);
    // out = (top x (256 - weight) + bottom x weight + 128) >> 8, weight 1..255.
    void (*vertical)(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int bytes, int weight);
    // A target row of two source rows of twice its width: the vertical blend of weight 128, then
    // units 2i and 2i + 1 blended with fraction one half, in one pass.
    void (*halve)(
        const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int targetUnits, int unitBytes);
};

struct SVxcTurnRows {
    // out holds the units of in in reverse order.
    void (*mirror)(const std::uint8_t* in, std::uint8_t* out, int units, int unitBytes);
    // out (x, y) = in (y, x) for a source of width x height units; the target is height units wide.
    void (*transpose)(const std::uint8_t* in, int inLineSize, std::uint8_t* out, int outLineSize, int width, int height,
        int unitBytes);
};

struct SVxcRowKernels {
    const SVxcYuvToRgbRows* yuvToRgb;
    const SVxcRgbToYuvRows* rgbToYuv;
    const SVxcRearrangeRows* rearrange;
    const SVxcScaleRows* scale;
    const SVxcTurnRows* turn;
};

// The forms in order of preference: a form may run only where the processor has its features.
enum class EVxcKernelForm { Scalar, Sse41, Avx2 };

bool VxcProcessorRuns(EVxcKernelForm form);
// The table of the best form the processor runs, unless VxcUseKernelForm chose another.
const SVxcRowKernels& VxcRowKernels();
// Makes the kernels use that form from now on, so that tests can compare the forms; false, and
// nothing changed, when the processor cannot run it.
bool VxcUseKernelForm(EVxcKernelForm form);
EVxcKernelForm VxcBestKernelForm();

// The tables of each form, and the scalar rows on their own: the vector forms finish rows with them
// where that moves the same bytes.
extern const SVxcYuvToRgbRows kVxcYuvToRgbRowsScalar;
extern const SVxcRgbToYuvRows kVxcRgbToYuvRowsScalar;
extern const SVxcRearrangeRows kVxcRearrangeRowsScalar;
extern const SVxcScaleRows kVxcScaleRowsScalar;
extern const SVxcTurnRows kVxcTurnRowsScalar;
extern const SVxcRowKernels kVxcRowKernelsScalar;
extern const SVxcRowKernels kVxcRowKernelsSse41;
extern const SVxcRowKernels kVxcRowKernelsAvx2;
