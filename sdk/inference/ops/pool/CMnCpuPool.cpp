#include "CMnCpuPool.h"

#include "CMnThreadPool.h"
#include "MnInputTypes.h"
#include "MnOpParameters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The window of one pool, in input cells, after the resize's limits and padding.
struct SPoolWindow {
    int kernelW;
    int kernelH;
    int strideW;
    int strideH;
    int padW;
    int padH;
    // Averages divide by the cells inside the input only.
    bool countValidOnly;
};

struct SPoolPlane {
    const float* src;
    float* dst;
    int inW;
    int inH;
    int outW;
    int outH;
};

// The output range whose windows lie wholly inside the input, along one axis, limited to the output.
// In 64 bits, as are window positions: a large padding and stride leave int's range.
void poolInterior(int pad, int stride, int kernel, int inExtent, int outExtent, int& first, int& end)
{
    const std::int64_t begin = pad > 0 ? (static_cast<std::int64_t>(pad) + stride - 1) / stride : 0;
    const std::int64_t last = (static_cast<std::int64_t>(inExtent) + pad - kernel) / stride + 1;
    end = static_cast<int>(std::min<std::int64_t>(last, outExtent));
    first = static_cast<int>(std::min<std::int64_t>(begin, outExtent));
}

// The input cell a window position starts at.
std::int64_t poolWindowStart(int position, int stride, int pad)
{
    return static_cast<std::int64_t>(position) * stride - pad;
}

// Calls unit(ox, oy) for the border (top rows, then the sides of the middle rows, then the bottom
// rows) and interior(oy, left, right) for each interior row.
template <typename Unit, typename Interior>
void forEachPoolPosition(const SPoolWindow& w, const SPoolPlane& p, Unit&& unit, Interior&& interior)
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    poolInterior(w.padH, w.strideH, w.kernelH, p.inH, p.outH, top, bottom);
    poolInterior(w.padW, w.strideW, w.kernelW, p.inW, p.outW, left, right);
    if (top >= bottom || left >= right) {
        top = bottom = 0;
        left = right = 0;
    }
    for (int oy = 0; oy < top; ++oy)
        for (int ox = 0; ox < p.outW; ++ox)
            unit(ox, oy);
    for (int oy = top; oy < bottom; ++oy) {
        for (int ox = 0; ox < left; ++ox)
            unit(ox, oy);
        for (int ox = right; ox < p.outW; ++ox)
            unit(ox, oy);
    }
    for (int oy = std::max(bottom, top); oy < p.outH; ++oy)
        for (int ox = 0; ox < p.outW; ++ox)
            unit(ox, oy);
    for (int oy = top; oy < bottom; ++oy)
        interior(oy, left, right);
}

void poolMaximum(const SPoolWindow& w, const SPoolPlane& p)
{
    const auto unit = [&](int ox, int oy) {
        const std::int64_t ih = poolWindowStart(oy, w.strideH, w.padH);
        const std::int64_t iw = poolWindowStart(ox, w.strideW, w.padW);
        float best[4];
        std::fill(best, best + 4, std::numeric_limits<float>::lowest());
        // Padding repeats the nearest edge cell.
        for (int ky = 0; ky < w.kernelH; ++ky) {
            const std::int64_t row = std::clamp<std::int64_t>(ih + ky, 0, p.inH - 1);
            for (int kx = 0; kx < w.kernelW; ++kx) {
                const float* s = p.src + (row * p.inW + std::clamp<std::int64_t>(iw + kx, 0, p.inW - 1)) * 4;
                for (int l = 0; l < 4; ++l)
                    best[l] = std::max(best[l], s[l]);
            }
        }
        std::memcpy(p.dst + (static_cast<std::ptrdiff_t>(oy) * p.outW + ox) * 4, best, sizeof(best));
    };
    const auto interior = [&](int oy, int left, int right) {
        const std::int64_t ih = poolWindowStart(oy, w.strideH, w.padH);
        for (int ox = left; ox < right; ++ox) {
            const float* window = p.src + (ih * p.inW + poolWindowStart(ox, w.strideW, w.padW)) * 4;
            float best[4];
            std::fill(best, best + 4, std::numeric_limits<float>::lowest());
            for (int ky = 0; ky < w.kernelH; ++ky) {
                const float* s = window + static_cast<std::ptrdiff_t>(ky) * p.inW * 4;
                for (int kx = 0; kx < w.kernelW * 4; kx += 4)
                    for (int l = 0; l < 4; ++l)
                        best[l] = std::max(best[l], s[kx + l]);
            }
            std::memcpy(p.dst + (static_cast<std::ptrdiff_t>(oy) * p.outW + ox) * 4, best, sizeof(best));
        }
    };
    forEachPoolPosition(w, p, unit, interior);
}

void poolAverage(const SPoolWindow& w, const SPoolPlane& p)
{
    const auto unit = [&](int ox, int oy) {
        const std::int64_t ih = poolWindowStart(oy, w.strideH, w.padH);
        const std::int64_t iw = poolWindowStart(ox, w.strideW, w.padW);
        const std::int64_t firstRow = std::max<std::int64_t>(0, -ih);
        const std::int64_t endRow = std::min<std::int64_t>(w.kernelH, p.inH - ih);
        const std::int64_t firstColumn = std::max<std::int64_t>(0, -iw);
        const std::int64_t endColumn = std::min<std::int64_t>(w.kernelW, p.inW - iw);
        float sum[4] = {};
        for (std::int64_t ky = firstRow; ky < endRow; ++ky) {
            for (std::int64_t kx = firstColumn; kx < endColumn; ++kx) {
                const float* s = p.src + ((ih + ky) * p.inW + iw + kx) * 4;
                for (int l = 0; l < 4; ++l)
                    sum[l] += s[l];
            }
        }
        const std::int64_t divisor = w.countValidOnly
            ? std::max<std::int64_t>(0, endRow - firstRow) * std::max<std::int64_t>(0, endColumn - firstColumn)
            : (std::min<std::int64_t>(ih + w.kernelH, static_cast<std::int64_t>(p.inH) + w.padH) - ih)
                * (std::min<std::int64_t>(iw + w.kernelW, static_cast<std::int64_t>(p.inW) + w.padW) - iw);
        const float scale = divisor > 0 ? 1.0f / static_cast<float>(divisor) : 0.0f;
        float* d = p.dst + (static_cast<std::ptrdiff_t>(oy) * p.outW + ox) * 4;
        for (int l = 0; l < 4; ++l)
            d[l] = divisor > 0 ? sum[l] * scale : 0.0f;
    };
    const float scale = 1.0f / static_cast<float>(w.kernelW * w.kernelH);
    const auto interior = [&](int oy, int left, int right) {
        const std::int64_t ih = poolWindowStart(oy, w.strideH, w.padH);
        for (int ox = left; ox < right; ++ox) {
            const float* window = p.src + (ih * p.inW + poolWindowStart(ox, w.strideW, w.padW)) * 4;
            float sum[4] = {};
            for (int ky = 0; ky < w.kernelH; ++ky) {
                const float* s = window + static_cast<std::ptrdiff_t>(ky) * p.inW * 4;
                for (int kx = 0; kx < w.kernelW * 4; kx += 4)
                    for (int l = 0; l < 4; ++l)
                        sum[l] += s[kx + l];
            }
            float* d = p.dst + (static_cast<std::ptrdiff_t>(oy) * p.outW + ox) * 4;
            for (int l = 0; l < 4; ++l)
                d[l] = sum[l] * scale;
        }
    };
    forEachPoolPosition(w, p, unit, interior);
}

} // namespace

CMnCpuPool::CMnCpuPool(CMnBackend* backend, const MnNet::Pool* parameters)
    : CMnExecution(backend)
    , m_parameters(parameters)
{
}

CMnErrorCode CMnCpuPool::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const MnNet::Pool& pool = *m_parameters;
    CMnTensor* input = inputs[0];
    CMnTensor* output = outputs[0];
    const int inW = input->extent(3);
    const int inH = input->extent(2);
    SPoolWindow w { std::min(pool.kernelX(), inW), std::min(pool.kernelY(), inH), pool.strideX(), pool.strideY(),
        pool.padX(), pool.padY(), pool.padType() != MnNet::PoolPadType::CAFFE || pool.pads() != nullptr };
    if (pool.isGlobal())
        w = { inW, inH, inW, inH, 0, 0, w.countValidOnly };
    if (pool.padType() == MnNet::PoolPadType::SAME) {
        const int needW = (output->extent(3) - 1) * w.strideW + w.kernelW - inW;
        const int needH = (output->extent(2) - 1) * w.strideH + w.kernelH - inH;
        w.padW = needW >= 1 ? needW / 2 : 0;
        w.padH = needH >= 1 ? needH / 2 : 0;
    } else if (pool.padType() == MnNet::PoolPadType::VALID) {
        w.padW = w.padH = 0;
    }
    const auto routine = pool.type() == MnNet::PoolType::AVEPOOL ? poolAverage : poolMaximum;
    m_threads = static_cast<CMnCpuBackend*>(backend())->threadCount();
    const int planes = input->extent(0) * ((input->extent(1) + 3) / 4);
    const int threads = m_threads;
    m_step = [=](int task) {
        const std::ptrdiff_t inPlane = static_cast<std::ptrdiff_t>(input->extent(2)) * input->extent(3) * 4;
        const std::ptrdiff_t outPlane = static_cast<std::ptrdiff_t>(output->extent(2)) * output->extent(3) * 4;
        for (int plane = task; plane < planes; plane += threads) {
            routine(w, { input->host<float>() + plane * inPlane, output->host<float>() + plane * outPlane,
                           input->extent(3), input->extent(2), output->extent(3), output->extent(2) });
        }
    };
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuPool::OnExecute(const std::vector<CMnTensor*>& /*inputs*/, const std::vector<CMnTensor*>& /*outputs*/)
{
    static_cast<CMnCpuBackend*>(backend())->pool().runTask({ [this](int task) { m_step(task); }, m_threads });
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuPool::OnReleaseModel()
{
    // The resize reads the table; a released model is never resized again.
    m_parameters = nullptr;
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuPoolCreator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::Pool>(op);
    return parameters && hasInputOfType(op, inputs, kOperatorFloat) ? new CMnCpuPool(backend, parameters) : nullptr;
}
