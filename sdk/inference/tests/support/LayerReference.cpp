/*
 * Computes expected outputs of convolution, pooling, interpolation and box suppression with direct
 * loops over row-major arrays. Both convolutions share one loop nest, which works out the output
 * extent and leading padding, forms each window's raw sum and hands it to a callback; the callback
 * adds the bias and applies the rounding, clamping or activation of its own number type.
 * Interpolation turns each axis into a function from output index to weighted source indices, then
 * combines the taps of rows and columns. Nothing is kept between calls.
 */
#include "LayerReference.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

struct SAxis {
    int out;
    // Subtracted from each window's start, so output position 0 begins at input coordinate
    // -padBefore.
    int padBefore;
};

// Output extent and the padding before the first position, by the padding mode.
SAxis convolutionAxis(int in, int kernel, int stride, int dilate, int padField, int padsBefore, int padsAfter,
    bool hasPads, MnNet::PadMode mode)
{
    // Cells spanned by the dilated kernel: kernel 3 with dilation 2 reaches over 5.
    const int reach = dilate * (kernel - 1) + 1;
    if (mode == MnNet::PadMode::SAME) {
        const int out = (in + stride - 1) / stride;
        // Half of the total padding goes before, rounded down, so an odd cell falls after the
        // input. For in 5, stride 2 and reach 3, out is 3 and the padding before is (4 + 3 - 5) /
        // 2 = 1; for in 6 the total is 1 and none goes before.
        return { out, (stride * (out - 1) + reach - in) / 2 };
    }
    if (mode == MnNet::PadMode::VALID)
        return { (in - reach + stride) / stride, hasPads ? padsBefore : padField };
    const int padded = in + (hasPads ? padsBefore + padsAfter : 2 * padField);
    // The division drops a last window that does not fit whole: in 6 with 1 cell on both sides,
    // reach 3 and stride 2 gives (8 - 3) / 2 + 1 = 3.
    return { (padded - reach) / stride + 1, hasPads ? padsBefore : padField };
}

void axes(const SPlaneShape& shape, const SConvolutionSettings& s, SAxis& rows, SAxis& columns)
{
    // When present, pads is read as top, left, bottom, right and must hold all four; it then
    // replaces padY and padX.
    const bool hasPads = !s.pads.empty();
    rows = convolutionAxis(shape.height, s.kernelY, s.strideY, s.dilateY, s.padY, hasPads ? s.pads[0] : 0,
        hasPads ? s.pads[2] : 0, hasPads, s.padMode);
    columns = convolutionAxis(shape.width, s.kernelX, s.strideX, s.dilateX, s.padX, hasPads ? s.pads[1] : 0,
        hasPads ? s.pads[3] : 0, hasPads, s.padMode);
}

// Calls sum(n, o, oy, ox, value) with the window's raw sum of input x weight products.
template <typename In, typename Visit>
void convolve(const std::vector<In>& input, const SPlaneShape& shape, const SConvolutionSettings& s,
    const std::vector<In>& weight, int groups, SPlaneShape& outputShape, Visit visit)
{
    SAxis rows;
    SAxis columns;
    axes(shape, s, rows, columns);
    // Set before the first visit, so the caller gets the shape even when no output position
    // exists.
    outputShape = { shape.batch, s.outputCount, rows.out, columns.out };
    const int inPerGroup = shape.channels / groups;
    const int outPerGroup = s.outputCount / groups;
    for (int n = 0; n < shape.batch; ++n)
        for (int o = 0; o < s.outputCount; ++o)
            for (int oy = 0; oy < rows.out; ++oy)
                for (int ox = 0; ox < columns.out; ++ox) {
                    // Double holds sums of int8 products exactly far beyond the int32 range, so
                    // the quantized caller can share this loop.
                    double sum = 0.0;
                    // groups must divide both channel counts. With 4 outputs, 6 inputs and 2
                    // groups, output 3 belongs to group 1 and reads input channels 3 to 5.
                    const int group = o / outPerGroup;
                    for (int i = 0; i < inPerGroup; ++i) {
                        const int c = group * inPerGroup + i;
                        for (int ky = 0; ky < s.kernelY; ++ky) {
                            const int y = oy * s.strideY - rows.padBefore + ky * s.dilateY;
                            // Skipping a cell outside the input has the effect of padding with
                            // zeros.
                            if (y < 0 || y >= shape.height)
                                continue;
                            for (int kx = 0; kx < s.kernelX; ++kx) {
                                const int x = ox * s.strideX - columns.padBefore + kx * s.dilateX;
                                if (x < 0 || x >= shape.width)
                                    continue;
                                const double v
                                    = input[((static_cast<std::size_t>(n) * shape.channels + c) * shape.height + y)
                                            * shape.width
                                        + x];
                                const double w
                                    = weight[((static_cast<std::size_t>(o) * inPerGroup + i) * s.kernelY + ky) * s.kernelX
                                        + kx];
                                sum += v * w;
                            }
                        }
                    }
                    // The loops nest in the order of this index, so it rises by one from visit to
                    // visit, starting at 0.
                    visit(((static_cast<std::size_t>(n) * s.outputCount + o) * rows.out + oy) * columns.out + ox, o,
                        sum);
                }
}

} // namespace

std::vector<double> referenceConvolution(const std::vector<float>& input, const SPlaneShape& shape,
    const SConvolutionSettings& settings, const std::vector<float>& weight, const std::vector<float>& bias, int groups,
    SPlaneShape& outputShape)
{
    std::vector<double> output;
    convolve(input, shape, settings, weight, groups, outputShape, [&](std::size_t index, int o, double sum) {
        // The callback does not know the final size, so the output grows by one element per visit.
        output.resize(std::max(output.size(), index + 1));
        double value = sum + bias[static_cast<std::size_t>(o)];
        if (settings.relu || settings.relu6)
            value = std::max(value, 0.0);
        if (settings.relu6)
            value = std::min(value, 6.0);
        output[index] = value;
    });
    return output;
}

std::vector<std::int8_t> referenceQuantizedConvolution(const std::vector<std::int8_t>& input, const SPlaneShape& shape,
    const SConvolutionSettings& settings, const SQuantizedWeights& weights, int groups, SPlaneShape& outputShape)
{
    std::vector<std::int8_t> output;
    convolve(input, shape, settings, weights.weight, groups, outputShape, [&](std::size_t index, int o, double sum) {
        output.resize(std::max(output.size(), index + 1));
        // The product is narrowed to float before it is rounded, so a tie is decided on the
        // single-precision value: sum 4, bias 1 and scale 0.5 give 2.5, which rounds to 3.
        const float scaled = static_cast<float>(static_cast<std::int32_t>(sum) + weights.bias[static_cast<std::size_t>(o)])
            * weights.scale[static_cast<std::size_t>(o)];
        double value = std::clamp(std::round(static_cast<double>(scaled)), -127.0, 127.0);
        if (settings.relu || settings.relu6)
            value = std::max(value, 0.0);
        output[index] = static_cast<std::int8_t>(value);
    });
    return output;
}

std::vector<double> referencePool(const std::vector<float>& input, const SPlaneShape& shape,
    const SPoolSettings& settings, bool countPadded, SPlaneShape& outputShape)
{
    const bool hasPads = !settings.pads.empty();
    // A kernel larger than the input is cut to it: kernel 5 over height 3 pools 3 rows.
    const int kernelY = settings.isGlobal ? shape.height : std::min(settings.kernelY, shape.height);
    const int kernelX = settings.isGlobal ? shape.width : std::min(settings.kernelX, shape.width);
    const int strideY = settings.isGlobal ? 1 : settings.strideY;
    const int strideX = settings.isGlobal ? 1 : settings.strideX;
    // Output extent and padding before, by the padding type.
    const auto axis = [&](int in, int kernel, int stride, int before, int after, int& pad) {
        pad = 0;
        if (settings.isGlobal)
            return 1;
        if (settings.padType == MnNet::PoolPadType::SAME) {
            const int out = (in + stride - 1) / stride;
            // A stride longer than the kernel can make the total negative, as in 7, kernel 1 and
            // stride 4 do with 4 + 1 - 7 = -2; it is then held at 0.
            pad = std::max(0, (out - 1) * stride + kernel - in) / 2;
            return out;
        }
        if (settings.padType == MnNet::PoolPadType::VALID)
            return (in - kernel + stride) / stride;
        pad = before;
        const int padded = in + before + after;
        // Rounding up keeps a last, partial window: padded 6, kernel 3 and stride 2 give 3
        // positions, against 2 when rounding down.
        return settings.ceilModel ? (padded - kernel + stride - 1) / stride + 1 : (padded - kernel) / stride + 1;
    };
    int top = 0;
    int left = 0;
    const int outH = axis(shape.height, kernelY, strideY, hasPads ? settings.pads[0] : settings.padY,
        hasPads ? settings.pads[2] : settings.padY, top);
    const int outW = axis(shape.width, kernelX, strideX, hasPads ? settings.pads[1] : settings.padX,
        hasPads ? settings.pads[3] : settings.padX, left);
    outputShape = { shape.batch, shape.channels, outH, outW };
    std::vector<double> output(outputShape.count());
    // Pooling never mixes channels, so batch and channel are walked as one run of planes.
    for (int plane = 0; plane < shape.batch * shape.channels; ++plane)
        for (int oy = 0; oy < outH; ++oy)
            for (int ox = 0; ox < outW; ++ox) {
                // A window without any input cell leaves this value as the maximum. A NaN input
                // never replaces it, since the comparison inside std::max is false.
                double best = -std::numeric_limits<double>::infinity();
                double sum = 0.0;
                int cells = 0;
                const int y0 = oy * strideY - top;
                const int x0 = ox * strideX - left;
                for (int y = std::max(0, y0); y < std::min(shape.height, y0 + kernelY); ++y)
                    for (int x = std::max(0, x0); x < std::min(shape.width, x0 + kernelX); ++x) {
                        const double v = input[(static_cast<std::size_t>(plane) * shape.height + y) * shape.width + x];
                        best = std::max(best, v);
                        sum += v;
                        ++cells;
                    }
                // With height 4, top 1 and kernel 3, the first window starts at -1 and counts 3
                // rows when padding counts, though only 2 lie in the input.
                const int divisor = countPadded
                    ? (std::min(y0 + kernelY, shape.height + top) - y0) * (std::min(x0 + kernelX, shape.width + left) - x0)
                    : cells;
                const bool average = settings.type == MnNet::PoolType::AVEPOOL;
                output[(static_cast<std::size_t>(plane) * outH + oy) * outW + ox]
                    = average ? (divisor > 0 ? sum / divisor : 0.0) : best;
            }
    return output;
}

namespace {

int referenceClamp(long value, int extent)
{
    // Repeats the edge for coordinates outside the axis: with extent 4, -1 becomes 0 and 4 becomes
    // 3.
    return static_cast<int>(std::max<long>(0, std::min<long>(value, extent - 1)));
}

// One axis of Interp: the weighted source indices of output index i.
using SInterpTaps = std::function<std::vector<std::pair<int, double>>(int i)>;

SInterpTaps interpTaps(const SInterpSettings& c, int in, int out)
{
    // Aligned corners map the last output onto the last input: in 3, out 5 gives 2 / 4 = 0.5,
    // against 3 / 5 = 0.6 otherwise. An output of 1 would divide by zero there, so its scale is 0.
    const double scale = c.alignCorners ? (out == 1 ? 0.0 : double(in - 1) / (out - 1)) : double(in) / out;
    // The returned functions capture by value because they outlive this call's locals.
    if (c.type == 1)
        return [=](int i) {
            return std::vector<std::pair<int, double>> { { referenceClamp(long(std::floor(i * scale)), in), 1.0 } };
        };
    if (c.type == 2) {
        return [=](int i) {
            // Half-pixel centres can fall before the first cell. For in 2, out 4 and i 0, x is
            // -0.25 and f is -1; both taps clamp to index 0, and their weights 0.25 and 0.75 still
            // add up to 1.
            const double x = c.halfPixel ? (i + 0.5) * scale - 0.5 : i * scale;
            const double f = std::floor(x);
            return std::vector<std::pair<int, double>> { { referenceClamp(long(f), in), 1 - (x - f) },
                { referenceClamp(long(f) + 1, in), x - f } };
        };
    }
    return [=](int i) {
        const double x = out == 1 ? 0.0 : double(i) / (out - 1) * in - 0.5;
        const auto xi = static_cast<long>(x);
        const double t = x - std::floor(x);
        // The cubic weight by distance, valid up to 2, which the four arguments below never exceed
        // as t is in [0, 1). At t = 0.5 the inner taps weigh 0.59375 and the outer ones -0.09375,
        // adding up to 1.
        const auto k = [](double d) {
            d = std::fabs(d);
            return d <= 1 ? 1.25 * d * d * d - 2.25 * d * d + 1 : -0.75 * d * d * d + 3.75 * d * d - 6 * d + 3;
        };
        return std::vector<std::pair<int, double>> { { referenceClamp(xi - 1, in), k(1 + t) },
            { referenceClamp(xi, in), k(t) }, { referenceClamp(xi + 1, in), k(1 - t) },
            { referenceClamp(xi + 2, in), k(2 - t) } };
    };
}

double referenceIou(const double* a, const double* b)
{
    const double areaA = std::fabs(a[2] - a[0]) * std::fabs(a[3] - a[1]);
    const double areaB = std::fabs(b[2] - b[0]) * std::fabs(b[3] - b[1]);
    // Returning early also keeps two boxes without area from dividing 0 by 0.
    if (areaA <= 0 || areaB <= 0)
        return 0.0;
    const double w = std::min(std::max(a[0], a[2]), std::max(b[0], b[2])) - std::max(std::min(a[0], a[2]), std::min(b[0], b[2]));
    const double h = std::min(std::max(a[1], a[3]), std::max(b[1], b[3])) - std::max(std::min(a[1], a[3]), std::min(b[1], b[3]));
    // Each side is clamped before multiplying, or two negative gaps of disjoint boxes would make a
    // positive area. Corners (0, 0, 2, 2) and (1, 1, 3, 3) give 1 / (4 + 4 - 1) = 1/7.
    const double inter = std::max(0.0, w) * std::max(0.0, h);
    return inter / (areaA + areaB - inter);
}

} // namespace

std::vector<double> referenceInterp(const SInterpSettings& c, const std::vector<double>& x)
{
    // Both shapes need four entries; the output's batch and channel counts are not read.
    const int n = c.in[0], ch = c.in[1], ih = c.in[2], iw = c.in[3], oh = c.out[2], ow = c.out[3];
    const SInterpTaps rows = interpTaps(c, ih, oh);
    const SInterpTaps columns = interpTaps(c, iw, ow);
    std::vector<double> y;
    for (int p = 0; p < n * ch; ++p) {
        for (int i = 0; i < oh; ++i) {
            for (int j = 0; j < ow; ++j) {
                double sum = 0;
                // The weight of a source cell is the product of its row and column weights. Taps
                // clamped to the same edge cell simply add up.
                for (const auto& [r, wr] : rows(i))
                    for (const auto& [s, ws] : columns(j))
                        sum += wr * ws * x[static_cast<std::size_t>((p * ih + r) * iw + s)];
                y.push_back(sum);
            }
        }
    }
    return y;
}

std::vector<std::int32_t> referenceSuppression(
    const std::vector<double>& boxes, const std::vector<double>& scores, int maximum, double threshold)
{
    std::vector<int> order;
    // NaN compares false with everything, which would break the strict ordering std::stable_sort
    // requires, so such scores leave before the sort.
    for (int i = 0; i < static_cast<int>(scores.size()); ++i)
        if (!std::isnan(scores[static_cast<std::size_t>(i)]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    std::vector<std::int32_t> kept;
    for (int i : order) {
        // Checked before adding, so a maximum of 0 or less keeps nothing.
        if (static_cast<int>(kept.size()) >= maximum)
            break;
        // Only kept boxes suppress: if A removes B, a box C that overlaps B but not A still stays.
        if (std::none_of(kept.begin(), kept.end(),
                [&](int k) { return referenceIou(&boxes[4 * std::size_t(i)], &boxes[4 * std::size_t(k)]) > threshold; }))
            kept.push_back(i);
    }
    return kept;
}
