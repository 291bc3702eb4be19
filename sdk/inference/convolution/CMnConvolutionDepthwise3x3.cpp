/*
 * Convolves each channel with its own 3x3 kernel, four channels at a time in the lanes of SSE
 * vectors. The constructor transforms the taps once, OnResize sizes the per-thread line buffers
 * and finds the column pairs that need no bounds check, and OnExecute spreads the four-channel
 * blocks over the workers. For each block a worker moves a window of transformed input rows down
 * the source, multiplies it with the taps and then runs the post function with the block's bias.
 * OnResize has to come before OnExecute, which relies on its buffers and column limits.
 */
#include "CMnConvolutionDepthwise3x3.h"

#include "CMnThreadPool.h"
#include "MnInputTypes_p.h"
#include "NetModel_generated.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

// owUnit counts pairs of output columns, rounded up: ow = 5 gives 3 pairs, the last of them half
// used.
struct CMnConvolutionDepthwise3x3::SRowGeometry {
    int iw, ih, ow, oh, owUnit;
};

namespace {

int depthwise3x3Blocks(int channels)
{
    return (channels + 3) / 4;
}

} // namespace

CMnConvolutionDepthwise3x3::CMnConvolutionDepthwise3x3(const MnNet::Convolution2DCommon* common, CMnBackend* backend,
    const float* weights, std::size_t /*weightCount*/, const float* bias, std::size_t biasCount)
    : CMnCpuConvolution(common, backend)
    , m_weight(backend, { depthwise3x3Blocks(common->outputCount()), 3, 4, 4 }, kOperatorFloat)
    , m_bias(backend, { 4 * depthwise3x3Blocks(static_cast<int>(biasCount)) }, kOperatorFloat)
    , m_cacheLines(CMnTensor::createDevice({ 1, 3, 4, 4 }, kOperatorFloat, CMnDimensionFormat::NCHW))
{
    // Both buffers are checked before the code below writes through their host pointers.
    if (!m_bias.valid() || !m_weight.valid()) {
        setInvalid();
        return;
    }
    std::copy(bias, bias + biasCount, m_bias.host<float>());
    // G g per kernel row, G = [1, 0, 0; 1/2, 1/2, 1/2; 1/2, -1/2, 1/2; 0, 0, 1].
    float* taps = m_weight.host<float>();
    for (int c = 0; c < common->outputCount(); ++c)
        for (int y = 0; y < 3; ++y) {
            const float* k = weights + c * 9 + y * 3;
            // Channel c sits in lane c % 4 of block c / 4, with 48 floats a block and 16 a kernel
            // row: the last row of channel 5 starts at 48 + 32 + 1 = 81. Its four transformed taps
            // lie 4 floats apart, one in each vector.
            float* at = taps + (c / 4) * 48 + y * 16 + c % 4;
            at[0] = k[0];
            at[4] = ((k[1] + k[0]) + k[2]) * 0.5f;
            at[8] = ((k[0] - k[1]) + k[2]) * 0.5f;
            at[12] = k[2];
        }
}

CMnErrorCode CMnConvolutionDepthwise3x3::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnCpuConvolution::OnResize(inputs, outputs);
    const int ow = outputs[0]->extent(3);
    const int iw = inputs[0]->extent(3);
    // Each thread gets four lines of 16 floats per column pair, so ow = 7 needs 4 pairs and 64
    // floats a line. The size follows the thread count and the output width, hence a new tensor at
    // each resize.
    m_cacheLines = CMnRefPtr<CMnTensor>(CMnTensor::createDevice(
        { cpuBackend()->threadCount(), 4, 4 * ((ow + 1) / 2), 4 }, kOperatorFloat, CMnDimensionFormat::NCHW));
    if (!backend()->OnAcquireBuffer(m_cacheLines.get(), CMnStorageType::Dynamic))
        return CMnErrorCode::OutOfMemory;
    // The pool keeps the memory for this execution until it has run.
    backend()->OnReleaseBuffer(m_cacheLines.get(), CMnStorageType::Dynamic);
    // Pair x reads input columns 2x - padX to 2x - padX + 3. Rounding up gives the first x that
    // reads nothing left of the image.
    m_sourceStartX = (padX() + 1) / 2;
    // With iw = 8 and padX = 1 the unchecked range is just x = 1, which reads columns 1 to 4. The
    // max leaves the range empty, not reversed, when the input is narrow.
    m_sourceEndX = std::max((iw + padX() - 4) / 2, m_sourceStartX);
    return CMnErrorCode::NoError;
}

// Turns one source row into 16 floats per column pair: d0 - d2, d1 + d2, d2 - d1 and d3 - d1, in
// the order of the transformed taps, so that the multiply loops can pair them index by index.
void CMnConvolutionDepthwise3x3::transformRow(const SRowGeometry& g, const float* row, float* line) const
{
    auto transform = [line](int x, const float* d0, const float* d1, const float* d2, const float* d3) {
        const __m128 v0 = _mm_loadu_ps(d0), v1 = _mm_loadu_ps(d1), v2 = _mm_loadu_ps(d2), v3 = _mm_loadu_ps(d3);
        float* out = line + 16 * x;
        _mm_storeu_ps(out, _mm_sub_ps(v0, v2));
        _mm_storeu_ps(out + 4, _mm_add_ps(v1, v2));
        _mm_storeu_ps(out + 8, _mm_sub_ps(v2, v1));
        _mm_storeu_ps(out + 12, _mm_sub_ps(v3, v1));
    };
    static const float zero[4] = {};
    // Columns outside the image read as a zero pixel, which is how horizontal padding enters the
    // result.
    auto pixel = [&](int column) { return column >= 0 && column < g.iw ? row + 4 * column : zero; };
    auto bounded = [&](int x) {
        const int s = 2 * x - padX();
        transform(x, pixel(s), pixel(s + 1), pixel(s + 2), pixel(s + 3));
    };
    // The limits derive from the input width and padding, so they are cut to the pairs that the
    // output really has.
    const int start = std::min(m_sourceStartX, g.owUnit);
    const int end = std::max(std::min(m_sourceEndX, g.owUnit), start);
    for (int x = 0; x < start; ++x)
        bounded(x);
    for (int x = start; x < end; ++x) {
        const float* d = row + 4 * (2 * x - padX());
        transform(x, d, d + 4, d + 8, d + 12);
    }
    for (int x = end; x < g.owUnit; ++x)
        bounded(x);
}

namespace {

// The two output columns of pair x from the F(2, 3) products of its kernel rows.
void storeColumnPair(const __m128 (&m)[4], int x, int ow, float* out)
{
    float* column = out + 8 * x;
    // For pixels 1, 2, 3, 4 and taps 1, 2, 3 the products are -2, 15, 1 and 6. The first column is
    // -2 + 15 + 1 = 14 and the second 15 - 1 + 6 = 20, the same as the direct sums.
    _mm_storeu_ps(column, _mm_add_ps(_mm_add_ps(m[0], m[1]), m[2]));
    // With an odd width the last pair has one column; a second store would land on the next output
    // row or past the plane.
    if (2 * x + 1 < ow)
        _mm_storeu_ps(column + 4, _mm_add_ps(_mm_sub_ps(m[1], m[2]), m[3]));
}

} // namespace

// Sums n kernel rows, lines[k] with row k of taps. Callers cut the kernel at the top edge by
// advancing taps and at the bottom edge by lowering n.
void CMnConvolutionDepthwise3x3::multiplyRows(
    const SRowGeometry& g, const float* const* lines, const float* taps, int n, float* out)
{
    for (int x = 0; x < g.owUnit; ++x) {
        __m128 m[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < 4; ++i)
                m[i] = _mm_add_ps(
                    m[i], _mm_mul_ps(_mm_loadu_ps(lines[k] + 16 * x + 4 * i), _mm_loadu_ps(taps + 16 * k + 4 * i)));
        storeColumnPair(m, x, g.ow, out);
    }
}

void CMnConvolutionDepthwise3x3::multiplyRowPair(
    const SRowGeometry& g, const float* const* lines, const float* taps, float* upper, float* lower)
{
    for (int x = 0; x < g.owUnit; ++x) {
        __m128 m[2][4];
        for (auto& row : m)
            for (__m128& product : row)
                product = _mm_setzero_ps();
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i) {
                const __m128 tap = _mm_loadu_ps(taps + 16 * k + 4 * i);
                for (int r = 0; r < 2; ++r)
                    m[r][i] = _mm_add_ps(m[r][i], _mm_mul_ps(_mm_loadu_ps(lines[k + r] + 16 * x + 4 * i), tap));
            }
        storeColumnPair(m[0], x, g.ow, upper);
        storeColumnPair(m[1], x, g.ow, lower);
    }
}

void CMnConvolutionDepthwise3x3::runBlock(
    const SRowGeometry& g, const float* source, float* destination, const float* taps, float* lines) const
{
    const std::size_t lineFloats = static_cast<std::size_t>(16) * g.owUnit;
    float* line[4] = { lines, lines + lineFloats, lines + 2 * lineFloats, lines + 3 * lineFloats };
    const int initRows = std::min(g.ih, 2);
    const int middleStart = padY();
    // Output rows from middleStart up to here have all three source rows inside the image: with ih
    // = 8 and padY = 1 these are rows 1 to 6.
    const int middleEnd = std::max(g.ih - 2 + padY(), padY());
    const int maxRows = std::min(g.ih + padY(), 3);
    for (int y = 0; y < initRows; ++y)
        transformRow(g, source + 4 * static_cast<std::size_t>(y) * g.iw, line[y]);
    auto outputRow = [&](int y) { return destination + 4 * static_cast<std::size_t>(y) * g.ow; };
    auto zeroRow = [&](int y) { std::fill(outputRow(y), outputRow(y) + 4 * g.ow, 0.0f); };
    for (int y = 0; y < std::min(middleStart, g.oh); ++y) {
        // With ih = 8 and padY = 1, row 0 gets n = 2 and skips the first kernel row, which would
        // fall on the padding.
        const int n = std::min(y - padY() + maxRows, 3);
        if (n <= 0) {
            zeroRow(y);
            continue;
        }
        multiplyRows(g, line, taps + 16 * (padY() - y), n, outputRow(y));
    }
    auto transformSourceRow
        = [&](int y, float* into) { transformRow(g, source + 4 * static_cast<std::size_t>(y - padY()) * g.iw, into); };
    // Two output rows a step share the loads of their two common transformed rows and of the taps.
    const int middleRowsEnd = std::min(middleEnd, g.oh);
    int middleRow = middleStart;
    for (; middleRow + 2 <= middleRowsEnd; middleRow += 2) {
        transformSourceRow(middleRow + 2, line[2]);
        transformSourceRow(middleRow + 3, line[3]);
        multiplyRowPair(g, line, taps, outputRow(middleRow), outputRow(middleRow + 1));
        // Only pointers move. The two newest rows become the first two of the next step, and the
        // older buffers are free to be overwritten.
        std::swap(line[0], line[2]);
        std::swap(line[1], line[3]);
    }
    // An odd count leaves one row. The rotation again puts the two newest rows in front, as the
    // bottom rows below expect.
    if (middleRow < middleRowsEnd) {
        transformSourceRow(middleRow + 2, line[2]);
        multiplyRows(g, line, taps, 3, outputRow(middleRow));
        std::rotate(line, line + 1, line + 3);
    }
    for (int y = std::max(middleEnd, middleStart); y < g.oh; ++y) {
        // The kernel now hangs over the bottom edge: with ih = 8 and padY = 1, row 7 uses 2 rows.
        const int n = std::min(padY() + g.ih - y, 3);
        if (n <= 0) {
            zeroRow(y);
            continue;
        }
        multiplyRows(g, line, taps, n, outputRow(y));
        // Nothing is transformed from here on, so two entries may share a buffer; n shrinks along
        // with the rows still valid.
        line[0] = line[1];
        line[1] = line[2];
    }
}

CMnErrorCode CMnConvolutionDepthwise3x3::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    const SRowGeometry g { input.extent(3), input.extent(2), output.extent(3), output.extent(2),
        (output.extent(3) + 1) / 2 };
    const int blocks = depthwise3x3Blocks(input.extent(1));
    const int threads = cpuBackend()->threadCount();
    const std::size_t inputPlane = static_cast<std::size_t>(g.iw) * g.ih * 4;
    const std::size_t outputPlane = static_cast<std::size_t>(g.ow) * g.oh * 4;
    const PostFunction post = postFunction();
    for (int b = 0; b < input.extent(0); ++b) {
        const float* source = input.host<float>() + static_cast<std::size_t>(b) * input.stride(0);
        float* destination = output.host<float>() + static_cast<std::size_t>(b) * output.stride(0);
        cpuBackend()->pool().runTask(
            { [&](int t) {
                 float* lines = m_cacheLines->host<float>() + static_cast<std::size_t>(t) * m_cacheLines->stride(0);
                 // Blocks are dealt out in turn, so 5 blocks on 2 threads give 0, 2, 4 and 1, 3.
                 // No two workers write the same output plane or share lines.
                 for (int z = t; z < blocks; z += threads) {
                     float* out = destination + z * outputPlane;
                     runBlock(g, source + z * inputPlane, out, m_weight.host<float>() + 48 * z, lines);
                     // Runs over the whole plane, so rows filled with zeros pass through it too.
                     post(out, m_bias.host<float>() + 4 * z, static_cast<std::size_t>(g.ow) * g.oh, 1);
                 }
             },
                threads });
    }
    return CMnErrorCode::NoError;
}
