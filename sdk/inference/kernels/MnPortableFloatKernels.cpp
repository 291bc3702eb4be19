/*
 * Implements the float kernel table with scalar loops. Most kernels work on C4 data, where a plane
 * holds 4 channels per pixel and the planes follow each other, so channel c sits in plane c / 4 at
 * lane c % 4. Matrix products take two stages: packMatMulA and packMatMulB rearrange the operands
 * into tiles, and packedMatMul or packedMatMulRemain multiplies one tile of A by all of B.
 * expNegative and softmax rest on engineExp, so they share its clamping and its approximation
 * error.
 */
#include "MnChannelPacking_p.h"
#include "MnPortableKernels_p.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace {

constexpr float kLn2 = 0.6931472f;
// The packing functions and the multiply both index with these sizes, and matMulTileSizes reports
// them to callers, so buffers packed for other tile sizes cannot be mixed with these kernels.
constexpr int kTileE = 16;
constexpr int kTileL = 1;
constexpr int kTileH = 6;

// Works in place on dst: each pixel gets its plane's 4 bias values, and post is applied to the
// sum, not to the bias or the old value alone.
template <typename Post>
void addBiasThen(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount, Post post)
{
    for (std::size_t plane = 0; plane < planeCount; ++plane) {
        float* unit = dst + plane * planeSize * 4;
        const float* b = bias + plane * 4;
        for (std::size_t j = 0; j < planeSize; ++j, unit += 4) {
            for (int lane = 0; lane < 4; ++lane)
                unit[lane] = post(unit[lane] + b[lane]);
        }
    }
}

void addBias(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount)
{
    addBiasThen(dst, bias, planeSize, planeCount, [](float x) { return x; });
}

void addBiasRelu(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount)
{
    addBiasThen(dst, bias, planeSize, planeCount, [](float x) { return std::max(x, 0.0f); });
}

void addBiasRelu6(float* dst, const float* bias, std::size_t planeSize, std::size_t planeCount)
{
    addBiasThen(dst, bias, planeSize, planeCount, [](float x) { return std::min(std::max(x, 0.0f), 6.0f); });
}

void packC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    packPlanarToGroups<4>(dst, src, planeSize, channels);
}

void packC8(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    packPlanarToGroups<8>(dst, src, planeSize, channels);
}

void unpackC4(float* dst, const float* src, std::size_t planeSize, std::size_t channels)
{
    unpackC4ToPlanar(dst, src, planeSize, channels);
}

// Both strides count floats, not units of 4, so a stride of 4 means adjacent units.
void copyC4(const float* src, float* dst, std::size_t srcStride, std::size_t dstStride, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, src += srcStride, dst += dstStride)
        std::memcpy(dst, src, 4 * sizeof(float));
}

void expNegative(float* dst, const float* src, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = engineExp(-src[i]);
}

void matMulTileSizes(int* eP, int* lP, int* hP)
{
    *eP = kTileE;
    *lP = kTileL;
    *hP = kTileH;
}

// Element (i, j) of the C4 source, i being the pixel and j the channel, lands in tile i / 16 at
// row j and slot i % 16. planeStride counts units of 4 floats. For example, with l = 8, i = 17 and
// j = 2 go to 128 + 32 + 1 = 161.
void packMatMulA(float* dst, const float* src, std::size_t e, std::size_t l, std::size_t planeStride)
{
    // A partial last tile is zeroed up to its full width, so its unused slots hold no stale
    // values: e = 17 clears 32 * l floats. When e is a multiple of 16 every slot gets written
    // below.
    if (e % kTileE != 0)
        std::fill(dst, dst + (e + kTileE - 1) / kTileE * kTileE * l, 0.0f);
    for (std::size_t i = 0; i < e; ++i) {
        for (std::size_t j = 0; j < l; ++j)
            dst[(i / kTileE) * l * kTileE + j * kTileE + i % kTileE] = src[((j / 4) * planeStride + i) * 4 + j % 4];
    }
}

// Splits the h columns into tiles of 6, each holding l rows. A transposed source stores each of
// those columns contiguously, while the other form stores them as rows of h values.
void packMatMulB(float* dst, const float* src, std::size_t h, std::size_t l, bool transposed)
{
    if (h % kTileH != 0)
        std::fill(dst, dst + (h + kTileH - 1) / kTileH * kTileH * l, 0.0f);
    for (std::size_t k = 0; k < h; ++k) {
        for (std::size_t z = 0; z < l; ++z)
            dst[(k / kTileH) * l * kTileH + z * kTileH + k % kTileH] = transposed ? src[k * l + z] : src[z * h + k];
    }
}

// Multiplies the first eSize slots of one A tile, which keeps its full stride of 16 even when
// eSize is smaller, by all h columns of B. The result is C4, with clamp(bias * beta + sum * alpha)
// in each lane.
void packedMatMulRemain(float* c, const float* a, const float* b, std::size_t eSize, const std::size_t* parameters,
    float* /*scratch*/, const float* post, const float* bias)
{
    const std::size_t l = parameters[1];
    const std::size_t h = parameters[2];
    // parameters[3] and parameters[5] are byte counts and become float counts here; the second is
    // extra space after each B tile.
    const std::size_t cStride = parameters[3] / sizeof(float);
    const std::size_t bTileStride = l * kTileH + parameters[5] / sizeof(float);
    const float alpha = post ? post[0] : 1.0f;
    const float beta = post ? post[1] : 0.0f;
    const float minValue = post ? post[2] : -FLT_MAX;
    const float maxValue = post ? post[3] : FLT_MAX;
    // Clearing first leaves the lanes beyond h at zero: h = 6 fills two groups and leaves lanes 2
    // and 3 of the second untouched by the clamp. It also makes the beta term zero when bias is
    // null, because out is read below.
    for (std::size_t group = 0; group < (h + 3) / 4; ++group)
        std::fill(c + group * cStride, c + group * cStride + eSize * 4, 0.0f);
    for (std::size_t i = 0; i < eSize; ++i) {
        for (std::size_t k = 0; k < h; ++k) {
            const float* column = b + (k / kTileH) * bTileStride + k % kTileH;
            float sum = 0.0f;
            for (std::size_t z = 0; z < l; ++z)
                sum += a[z * kTileE + i] * column[z * kTileH];
            float& out = c[(k / 4) * cStride + i * 4 + k % 4];
            out = std::min(std::max((bias ? bias[k] : out) * beta + sum * alpha, minValue), maxValue);
        }
    }
}

void packedMatMul(float* c, const float* a, const float* b, const std::size_t* parameters, float* scratch,
    const float* post, const float* bias)
{
    packedMatMulRemain(c, a, b, kTileE, parameters, scratch, post, bias);
}

// Folds 8 lanes into 4 by pairing lane i with lane i + 4. dst4 is an input as well, so the caller
// must set its starting values, and earlier results carry on through further calls.
template <typename Pick> void reduce8(const float* src, float* dst4, std::size_t count, Pick pick)
{
    for (std::size_t i = 0; i < count; ++i) {
        for (int lane = 0; lane < 4; ++lane)
            dst4[lane] = pick(pick(dst4[lane], src[8 * i + lane]), src[8 * i + 4 + lane]);
    }
}

void reduceMin8(const float* src, float* dst4, std::size_t count)
{
    reduce8(src, dst4, count, [](float x, float y) { return std::min(x, y); });
}

void reduceMax8(const float* src, float* dst4, std::size_t count)
{
    reduce8(src, dst4, count, [](float x, float y) { return std::max(x, y); });
}

void leakyRelu(float* dst, const float* src, std::size_t count4, float slope)
{
    for (std::size_t i = 0; i < count4 * 4; ++i)
        dst[i] = src[i] < 0.0f ? src[i] * slope : src[i];
}

// Each channel has its own slope, 4 per plane, and only negative values are scaled.
void preluC4(float* dst, const float* src, const float* slopes, std::size_t planeSize, std::size_t planeCount)
{
    for (std::size_t plane = 0; plane < planeCount; ++plane) {
        for (std::size_t j = 0; j < planeSize * 4; ++j) {
            const std::size_t at = plane * planeSize * 4 + j;
            dst[at] = src[at] < 0.0f ? src[at] * slopes[plane * 4 + j % 4] : src[at];
        }
    }
}

void relu6(float* dst, const float* src, std::size_t count4)
{
    for (std::size_t i = 0; i < count4 * 4; ++i)
        dst[i] = std::min(std::max(src[i], 0.0f), 6.0f);
}

void softmax(float* dst, const float* src, std::size_t count)
{
    if (count == 0)
        return;
    // Subtracting the maximum keeps every exponent at or below 0. The largest element then
    // contributes exactly 1, so for finite input the sum is at least 1 and the division cannot
    // overflow or meet zero.
    const float maximum = *std::max_element(src, src + count);
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        dst[i] = engineExp(src[i] - maximum);
        sum += dst[i];
    }
    const float reciprocal = 1.0f / sum;
    for (std::size_t i = 0; i < count; ++i)
        dst[i] *= reciprocal;
}

} // namespace

// For x = 1, k is 1 and r about 0.307, and the polynomial's 1.359 times 2 gives about 2.718.
float engineExp(float x)
{
    // The clamp keeps k within -125 to 125, so the biased exponent k + 127 stays between 2 and 252
    // and the bits form a normal float.
    x = std::min(std::max(x, -87.0f), 87.0f);
    // The cast truncates towards zero, so r takes the sign of x and its magnitude stays below
    // about ln 2.
    const int k = static_cast<int>(x / kLn2);
    const float r = x - static_cast<float>(k) * kLn2;
    const std::uint32_t bits = static_cast<std::uint32_t>(k + 127) << 23;
    float power;
    std::memcpy(&power, &bits, sizeof power);
    return (((((r * 0.008333334f + 0.041666668f) * r + 0.16666667f) * r + 0.5f) * r + 1.0f) * r + 1.0f) * power;
}

void fillPortableFloatKernels(SMnCoreKernels& table)
{
    // The entries are matched to the table's members by position. Several share a signature, such
    // as the three addBias forms, so swapping two of them would still compile.
    table = { addBias, addBiasRelu, addBiasRelu6, packC4, packC8, unpackC4, copyC4, expNegative, matMulTileSizes,
        packMatMulA, packMatMulB, packedMatMul, packedMatMulRemain, reduceMin8, reduceMax8, leakyRelu, preluC4, relu6,
        softmax };
}
