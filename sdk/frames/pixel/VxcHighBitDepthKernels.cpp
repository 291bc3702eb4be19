// The 10-bit and packed 16-bit kernels. They are plain loops over 16-bit words, which the compiler
// vectorises well enough for the frames that need them.
#include "VxPixelFormat.h"
#include "VxcDirectKernels.h"
#include "VxcImageCheck_p.h"
#include "VxcImageRows_p.h"
#include "VxcWords_p.h"

#include <algorithm>

namespace {

// Halves a width or height rounding up, so an odd last column or row keeps its chroma sample: 5
// gives 3, 4 gives 2 and 0 gives 0.
int chromaSize(int size)
{
    return (size + 1) >> 1;
}

// Clamps before narrowing. A plain cast would keep the low byte only, turning 256 into 0 instead
// of 255.
std::uint8_t saturatedByte(unsigned value)
{
    return std::uint8_t(std::min(value, 255u));
}

// The shared gate of the kernels whose two sides both have a pixel format. The pointers are tested
// before they are dereferenced to build the areas, and a kernel must return false without writing
// when this does. Overlap is refused unless the caller passes inPlace.
bool accept(const SVxImagePlanes* source, int sourceFormat, const SVxImagePlanes* target, int targetFormat, int width,
    int height, bool inPlace = false)
{
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    return VxcAcceptImages(VxcImageAreaOf(*source, sourceFormat, width, height),
        VxcImageAreaOf(*target, targetFormat, width, height), inPlace);
}

// The packed 16-bit 4:2:2 image is one plane of four words per two pixels.
bool acceptPacked16(const SVxImagePlanes* source, const SVxImagePlanes* target, int targetFormat, int width, int height)
{
    if (!source || !target || !VxcAcceptSize(width, height))
        return false;
    // This layout is described by hand rather than through a pixel format. Each pair takes four
    // words, or 8 bytes, so a width of 5 needs 3 pairs and rows of 24 bytes.
    SVxcImageArea packed {};
    packed.count = 1;
    packed.planes[0] = { source->data[0], source->lineSize[0], 8 * chromaSize(width), height };
    return VxcAcceptImages(packed, VxcImageAreaOf(*target, targetFormat, width, height));
}

// Applies word(sample) to each of count words of every row of a plane.
template <typename Map>
void mapWords(const SVxImagePlanes& source, const SVxImagePlanes& target, int plane, int count, int rows, Map map)
{
    // Each word is read before the same position is written, and no other word is consulted, so
    // source and target may be the same plane.
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* const in = VxcRowOf(source, plane, r);
        std::uint8_t* const out = VxcRowOf(target, plane, r);
        for (int i = 0; i < count; ++i)
            VxcPutWord(out, i, map(VxcWordAt(in, i)));
    }
}

// The words of one packed row: luma of width pixels and, when wanted, the chroma of its pairs.
struct SPacked16Row {
    const std::uint8_t* in;
    unsigned subtract;

    // The pair x >> 1 starts at word 4 * (x >> 1), and an odd x takes the second luma two words
    // on: x = 3 reads word 6. The subtraction is unsigned, so a word below 1024 wraps instead of
    // going negative; its low 16 bits are the result modulo 65536.
    unsigned luma(int x) const { return VxcWordAt(in, 4 * (x >> 1) + 2 * (x & 1)) - subtract; }
    unsigned u(int pair) const { return VxcWordAt(in, 4 * pair + 1) - subtract; }
    unsigned v(int pair) const { return VxcWordAt(in, 4 * pair + 3) - subtract; }
};

// Where a 4:2:0 target of the packed kernels takes its samples: words shifted left by shift, U of
// pair i at word stride x i of plane uPlane, V at stride x i + vOffset of plane vPlane.
struct SPacked420Target {
    // Applied after the subtraction: 6 moves a 10-bit value to the top of its word, 0 leaves it in
    // the low bits.
    int shift;
    int uPlane;
    int vPlane;
    // Counted in words, not bytes: 2 where U and V share a plane, 1 where each has its own.
    int stride;
    int vOffset;
};

// Luma from both rows of each pair, chroma from its first row.
void packed16To420(const SVxImagePlanes& source, const SVxImagePlanes& target, int width, int height, bool subtract1024,
    SPacked420Target to)
{
    const unsigned subtract = subtract1024 ? 1024 : 0;
    VxcForEachRowPair(height, [&](int top, int bottom, int chromaRow) {
        for (int row : { top, bottom }) {
            const SPacked16Row in { VxcRowOf(source, 0, row), subtract };
            for (int x = 0; x < width; ++x)
                VxcPutWord(VxcRowOf(target, 0, row), x, in.luma(x) << to.shift);
        }
        // The bottom row's chroma is dropped rather than averaged in.
        const SPacked16Row in { VxcRowOf(source, 0, top), subtract };
        for (int i = 0; i < chromaSize(width); ++i) {
            // With stride 2 and vOffset 1, pair 3 puts U in word 6 and V in word 7 of the same
            // row; with stride 1 and vOffset 0 both go to word 3 of their own planes.
            VxcPutWord(VxcRowOf(target, to.uPlane, chromaRow), to.stride * i, in.u(i) << to.shift);
            VxcPutWord(VxcRowOf(target, to.vPlane, chromaRow), to.stride * i + to.vOffset, in.v(i) << to.shift);
        }
    });
}

} // namespace

// Source and target share the 4:2:0 geometry, so each plane maps sample by sample and only the
// sample size changes.
bool VxcConvertYuv420p10ToYuv420p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height)
{
    if (!accept(source, VxPixelFormatYUV420P10LE, target, VxPixelFormatYUV420P, width, height))
        return false;
    for (int plane = 0; plane < 3; ++plane) {
        const int count = plane == 0 ? width : chromaSize(width);
        const int rows = plane == 0 ? height : chromaSize(height);
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* const in = VxcRowOf(*source, plane, r);
            std::uint8_t* const out = VxcRowOf(*target, plane, r);
            // Drops the two lowest bits without rounding: 1023 gives 255 and 514 gives 128. A word
            // above 1023 would exceed a byte and is clamped.
            for (int i = 0; i < count; ++i)
                out[i] = saturatedByte(VxcWordAt(in, i) >> 2);
        }
    }
    return true;
}

// Luma is converted row by row. Chroma also has to lose half its rows, because the source holds
// one chroma row for each image row and the target one for each two.
bool VxcConvertYuv422p10ToYuv420p(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height)
{
    if (!accept(source, VxPixelFormatYUV422P10LE, target, VxPixelFormatYUV420P, width, height))
        return false;
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* const in = VxcRowOf(*source, 0, r);
        std::uint8_t* const out = VxcRowOf(*target, 0, r);
        for (int x = 0; x < width; ++x)
            out[x] = saturatedByte(VxcWordAt(in, x) >> 2);
    }
    for (int plane = 1; plane < 3; ++plane) {
        for (int k = 0; k < chromaSize(height); ++k) {
            const std::uint8_t* const top = VxcRowOf(*source, plane, 2 * k);
            // False only for the last row of an odd height: with height 5, k = 2 uses row 4 alone.
            // Testing this first keeps row 2 * k + 1 from being read beyond the plane.
            const bool paired = 2 * k + 1 < height;
            const std::uint8_t* const bottom = paired ? VxcRowOf(*source, plane, 2 * k + 1) : top;
            std::uint8_t* const out = VxcRowOf(*target, plane, k);
            for (int i = 0; i < chromaSize(width); ++i) {
                const unsigned a = VxcWordAt(top, i);
                // One shift by 3 both halves the sum and drops two bits, so precision is lost
                // once: 513 and 514 give 1027 >> 3 = 128. A lone row is not doubled, hence the
                // shift by 2.
                out[i] = saturatedByte(paired ? (a + VxcWordAt(bottom, i)) >> 3 : a >> 2);
            }
        }
    }
    return true;
}

// Luma goes through the shared word loop. Chroma needs its own, as it merges two source planes
// into one.
bool VxcConvertYuv420p10ToP010(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height)
{
    if (!accept(source, VxPixelFormatYUV420P10LE, target, VxPixelFormatP010LE, width, height))
        return false;
    // Moves the 10 bits to the top of the word: 1023 becomes 65472, which still fits in 16 bits.
    mapWords(*source, *target, 0, width, height, [](unsigned word) { return word << 6; });
    for (int k = 0; k < chromaSize(height); ++k) {
        const std::uint8_t* const u = VxcRowOf(*source, 1, k);
        const std::uint8_t* const v = VxcRowOf(*source, 2, k);
        std::uint8_t* const out = VxcRowOf(*target, 1, k);
        for (int i = 0; i < chromaSize(width); ++i) {
            // U takes the even words and V the odd ones, so one target row holds twice as many
            // words as a source chroma row.
            VxcPutWord(out, 2 * i, unsigned(VxcWordAt(u, i)) << 6);
            VxcPutWord(out, 2 * i + 1, unsigned(VxcWordAt(v, i)) << 6);
        }
    }
    return true;
}

bool VxcUnpackP010WithOffset(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, int offset)
{
    // The last argument permits working in place, which suits mapWords because each word depends
    // only on itself.
    if (!accept(source, VxPixelFormatP010LE, target, VxPixelFormatP010LE, width, height, true))
        return false;
    // The shift comes first, so the offset is in 10-bit units: 32768 becomes 512, and with an
    // offset of 1024 gives 1536. A negative offset turns into a large unsigned value whose low 16
    // bits still give the subtraction.
    const auto unpack = [offset](unsigned word) { return (word >> 6) + unsigned(offset); };
    mapWords(*source, *target, 0, width, height, unpack);
    // Plane 1 interleaves U and V, so a row has two words per pair: 6 for a width of 5.
    mapWords(*source, *target, 1, 2 * chromaSize(width), chromaSize(height), unpack);
    return true;
}

// Unlike the unpacking kernel this does not shift, so the offset applies to the word as stored:
// with the value in the high bits, one 10-bit step is 64.
bool VxcOffsetP010(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, int offset)
{
    if (!accept(source, VxPixelFormatP010LE, target, VxPixelFormatP010LE, width, height, true))
        return false;
    const auto add = [offset](unsigned word) { return word + unsigned(offset); };
    mapWords(*source, *target, 0, width, height, add);
    mapWords(*source, *target, 1, 2 * chromaSize(width), chromaSize(height), add);
    return true;
}

bool VxcOffsetYuv420p10(const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, int offset)
{
    if (!accept(source, VxPixelFormatYUV420P10LE, target, VxPixelFormatYUV420P10LE, width, height, true))
        return false;
    const auto add = [offset](unsigned word) { return word + unsigned(offset); };
    mapWords(*source, *target, 0, width, height, add);
    // U and V have planes of their own here, so each row has one word per pair, not two.
    for (int plane = 1; plane < 3; ++plane)
        mapWords(*source, *target, plane, chromaSize(width), chromaSize(height), add);
    return true;
}

bool VxcPacked16Yuv422ToP010(
    const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, bool subtract1024)
{
    if (!acceptPacked16(source, target, VxPixelFormatP010LE, width, height))
        return false;
    // Shift 6, U and V both in plane 1, two words per pair, V one word after U.
    packed16To420(*source, *target, width, height, subtract1024, { 6, 1, 1, 2, 1 });
    return true;
}

bool VxcPacked16Yuv422ToYuv422p10(
    const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, bool subtract1024)
{
    if (!acceptPacked16(source, target, VxPixelFormatYUV422P10LE, width, height))
        return false;
    // The target is 4:2:2 too, so every row keeps its own chroma and rows need no pairing.
    for (int r = 0; r < height; ++r) {
        const SPacked16Row in { VxcRowOf(*source, 0, r), subtract1024 ? 1024u : 0u };
        for (int x = 0; x < width; ++x)
            VxcPutWord(VxcRowOf(*target, 0, r), x, in.luma(x));
        for (int i = 0; i < chromaSize(width); ++i) {
            VxcPutWord(VxcRowOf(*target, 1, r), i, in.u(i));
            VxcPutWord(VxcRowOf(*target, 2, r), i, in.v(i));
        }
    }
    return true;
}

bool VxcPacked16Yuv422ToYuv420p10(
    const SVxImagePlanes* source, SVxImagePlanes* target, int width, int height, bool subtract1024)
{
    if (!acceptPacked16(source, target, VxPixelFormatYUV420P10LE, width, height))
        return false;
    // No shift, U in plane 1 and V in plane 2, one word per pair in each, so V needs no offset.
    packed16To420(*source, *target, width, height, subtract1024, { 0, 1, 2, 1, 0 });
    return true;
}
