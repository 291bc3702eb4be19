/*
 * Converts bytes to floats by subtracting a mean and multiplying by a scale, with SSE steps for
 * groups of pixels and scalar loops for what remains. The packed entry points differ only in the
 * byte order they pass to one shared template, which is instantiated for three or four floats a
 * pixel. Grey has its own row functions, chosen for each row by width, layout and overlap of
 * source and destination. The destination has no row padding, so its row step follows from the
 * width alone. The intrinsics need a processor with SSSE3 and SSE4.1.
 */
#include "VxcNormalize.h"

#include <smmintrin.h>
#include <tmmintrin.h>

#include <cstddef>

namespace {

// The byte offsets of red, green and blue within a packed pixel.
struct SNormalizeChannelOrder {
    int red;
    int green;
    int blue;
};

// Mean and scale are indexed by output channel, not by byte position: for BGRA, mean[0] goes with
// byte 2, the red one. A byte of 200 with mean 100 and scale 0.01 gives 1.
inline void normalizePixel(const std::uint8_t* pixel, float* out, const SNormalizeChannelOrder& order,
    const float mean[3], const float scale[3])
{
    out[0] = (static_cast<float>(pixel[order.red]) - mean[0]) * scale[0];
    out[1] = (static_cast<float>(pixel[order.green]) - mean[1]) * scale[1];
    out[2] = (static_cast<float>(pixel[order.blue]) - mean[2]) * scale[2];
}

// The shuffle that widens the red, green and blue bytes of pixel `pixel` of four into 32-bit lanes,
// with a zero fourth lane.
__m128i packedChannelShuffle(const SNormalizeChannelOrder& order, int pixel)
{
    // A shuffle index with its high bit set writes a zero byte, which clears the upper three bytes
    // of each lane.
    const char zero = static_cast<char>(0x80);
    // For BGRA and pixel 2 the base is 8, so the lanes take bytes 10, 9 and 8: red, green, blue.
    const int base = pixel * 4;
    return _mm_setr_epi8(static_cast<char>(base + order.red), zero, zero, zero, static_cast<char>(base + order.green),
        zero, zero, zero, static_cast<char>(base + order.blue), zero, zero, zero, zero, zero, zero, zero);
}

// Stride is the floats a pixel takes: 3, or 4 with the fourth 0.
template <int Stride>
void normalizePacked(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const SNormalizeChannelOrder& order, const float mean[3], const float scale[3])
{
    // One load brings in four pixels, and each shuffle picks one of them; they depend only on the
    // byte order, so they are built once for the picture.
    const __m128i shuffles[4] = { packedChannelShuffle(order, 0), packedChannelShuffle(order, 1),
        packedChannelShuffle(order, 2), packedChannelShuffle(order, 3) };
    // The fourth lane is (0 - 0) x 0, the zero of a group of four.
    const __m128 meanVector = _mm_setr_ps(mean[0], mean[1], mean[2], 0.0f);
    const __m128 scaleVector = _mm_setr_ps(scale[0], scale[1], scale[2], 0.0f);
    // Each pixel stores four floats; with three a pixel, the fourth is overwritten by the next
    // pixel, so a pixel must follow the group, which the scalar tail then handles.
    const int lastPixels = Stride == 3 ? 1 : 0;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* pixel = source + static_cast<std::ptrdiff_t>(row) * lineSize;
        float* out = destination + static_cast<std::ptrdiff_t>(row) * width * Stride;
        int x = 0;
        // With three floats a pixel and a width of 8, the second group would need 4 + 4 + 1 <= 8,
        // so the last four pixels go to the scalar tail; without it the final store would write
        // one float past the row. With four floats both groups run here.
        for (; x + 4 + lastPixels <= width; x += 4, pixel += 16, out += 4 * Stride) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
            // With three floats a pixel the stores have to go in rising order, since each one
            // spills a zero into the first float of the next pixel, which the following store
            // replaces.
            for (int k = 0; k < 4; ++k) {
                const __m128 values = _mm_cvtepi32_ps(_mm_shuffle_epi8(bytes, shuffles[k]));
                _mm_storeu_ps(out + Stride * k, _mm_mul_ps(_mm_sub_ps(values, meanVector), scaleVector));
            }
        }
        for (; x < width; ++x, pixel += 4, out += Stride) {
            normalizePixel(pixel, out, order, mean, scale);
            if (Stride == 4)
                out[3] = 0.0f;
        }
    }
}

// Turns the layout chosen at run time into the template's constant stride.
void normalizePackedAs(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const SNormalizeChannelOrder& order, const float mean[3], const float scale[3], EVxcPixelFloats layout)
{
    if (layout == EVxcPixelFloats::Quads)
        normalizePacked<4>(source, lineSize, width, height, destination, order, mean, scale);
    else
        normalizePacked<3>(source, lineSize, width, height, destination, order, mean, scale);
}

// Compares two half-open address ranges, as integers because the pointers may belong to unrelated
// arrays. The destination side counts in floats: 16 pixels at stride 1 cover 64 bytes against 16
// of the source.
bool greyRowsOverlap(const std::uint8_t* source, int width, const float* destination, int stride)
{
    const auto sourceBegin = reinterpret_cast<std::uintptr_t>(source);
    const auto destinationBegin = reinterpret_cast<std::uintptr_t>(destination);
    return sourceBegin < destinationBegin + static_cast<std::uintptr_t>(width) * stride * sizeof(float)
        && destinationBegin < sourceBegin + static_cast<std::uintptr_t>(width);
}

// Starts at `from`, so it serves both as the whole row and as the tail of the vector version.
void normalizeGreyScalar(const std::uint8_t* row, int from, int width, float* out, float mean, float scale)
{
    for (int x = from; x < width; ++x)
        out[x] = (static_cast<float>(row[x]) - mean) * scale;
}

void normalizeGreyQuadsScalar(const std::uint8_t* row, int from, int width, float* out, float mean, float scale)
{
    // Here x counts pixels, so the group of pixel x begins at float 4 * x.
    for (int x = from; x < width; ++x) {
        float* const quad = out + 4 * x;
        quad[0] = (static_cast<float>(row[x]) - mean) * scale;
        quad[1] = quad[2] = quad[3] = 0.0f;
    }
}

// Four bytes widened to floats, then the same subtraction and product as the scalar formula.
inline void normalizeGreyQuad(__m128i bytes, float* out, __m128 mean, __m128 scale)
{
    const __m128 values = _mm_cvtepi32_ps(bytes);
    _mm_storeu_ps(out, _mm_mul_ps(_mm_sub_ps(values, mean), scale));
}

void normalizeGreyRowVector(const std::uint8_t* row, int width, float* out, float mean, float scale)
{
    const __m128 meanVector = _mm_set1_ps(mean);
    const __m128 scaleVector = _mm_set1_ps(scale);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    // Interleaving with zero widens unsigned bytes to 16 and then 32 bits: low holds pixels 0 to 7
    // and high 8 to 15, and each half is split again into two groups of four.
    for (; x + 16 <= width; x += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        normalizeGreyQuad(_mm_unpacklo_epi16(low, zero), out + x, meanVector, scaleVector);
        normalizeGreyQuad(_mm_unpackhi_epi16(low, zero), out + x + 4, meanVector, scaleVector);
        normalizeGreyQuad(_mm_unpacklo_epi16(high, zero), out + x + 8, meanVector, scaleVector);
        normalizeGreyQuad(_mm_unpackhi_epi16(high, zero), out + x + 12, meanVector, scaleVector);
    }
    // Takes the remaining groups of four: a width of 23 is done as 16, then 4, then 3 scalar
    // pixels.
    for (; x + 4 <= width; x += 4) {
        std::int32_t four;
        // Copies exactly four bytes, so the load needs no alignment and does not read beyond the
        // group.
        __builtin_memcpy(&four, row + x, sizeof four);
        const __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
        normalizeGreyQuad(bytes, out + x, meanVector, scaleVector);
    }
    normalizeGreyScalar(row, x, width, out, mean, scale);
}

// Four pixels at a time as in the rows above, each value then alone in its group of four.
void normalizeGreyRowQuads(const std::uint8_t* row, int width, float* out, float mean, float scale)
{
    const __m128 meanVector = _mm_set1_ps(mean);
    const __m128 scaleVector = _mm_set1_ps(scale);
    const __m128i zero = _mm_setzero_si128();
    const __m128 zeroFloats = _mm_setzero_ps();
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        std::int32_t four;
        __builtin_memcpy(&four, row + x, sizeof four);
        const __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
        const __m128 values = _mm_mul_ps(_mm_sub_ps(_mm_cvtepi32_ps(bytes), meanVector), scaleVector);
        float* const quads = out + 4 * x;
        // The top two bits of the constant pick the source lane, the next two put it in lane 0,
        // and the low bits E clear lanes 1 to 3. So 0x0E, 0x4E, 0x8E and 0xCE take values 0, 1, 2
        // and 3 in turn.
        _mm_storeu_ps(quads, _mm_insert_ps(zeroFloats, values, 0x0E));
        _mm_storeu_ps(quads + 4, _mm_insert_ps(zeroFloats, values, 0x4E));
        _mm_storeu_ps(quads + 8, _mm_insert_ps(zeroFloats, values, 0x8E));
        _mm_storeu_ps(quads + 12, _mm_insert_ps(zeroFloats, values, 0xCE));
    }
    normalizeGreyQuadsScalar(row, x, width, out, mean, scale);
}

} // namespace

void VxcNormalizeArgb(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3], EVxcPixelFloats layout)
{
    // Alpha is byte 0 and is skipped, so the colours start at byte 1.
    normalizePackedAs(source, lineSize, width, height, destination, { 1, 2, 3 }, mean, scale, layout);
}

void VxcNormalizeRgba(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3], EVxcPixelFloats layout)
{
    normalizePackedAs(source, lineSize, width, height, destination, { 0, 1, 2 }, mean, scale, layout);
}

void VxcNormalizeBgra(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3], EVxcPixelFloats layout)
{
    // Red is byte 2 in this order; naming it first keeps the output red, green, blue.
    normalizePackedAs(source, lineSize, width, height, destination, { 2, 1, 0 }, mean, scale, layout);
}

void VxcNormalizeGrey(const std::uint8_t* source, int lineSize, int width, int height, float* destination, float mean,
    float scale, EVxcPixelFloats layout)
{
    const bool quads = layout == EVxcPixelFloats::Quads;
    const int stride = quads ? 4 : 1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = source + static_cast<std::ptrdiff_t>(y) * lineSize;
        float* out = destination + static_cast<std::ptrdiff_t>(y) * width * stride;
        // The vector loops read a group of bytes before they write its floats, while the scalar
        // ones read each byte just before its own write, so overlapping memory could give
        // different values and takes the scalar path. The test is made for each row, as source and
        // destination advance by different steps. Rows under 16 pixels are scalar too.
        const bool vector = width >= 16 && !greyRowsOverlap(row, width, out, stride);
        if (quads && vector)
            normalizeGreyRowQuads(row, width, out, mean, scale);
        else if (quads)
            normalizeGreyQuadsScalar(row, 0, width, out, mean, scale);
        else if (vector)
            normalizeGreyRowVector(row, width, out, mean, scale);
        else
            normalizeGreyScalar(row, 0, width, out, mean, scale);
    }
}
