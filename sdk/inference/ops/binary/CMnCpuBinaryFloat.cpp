#include "CMnCpuBinaryFloat.h"

#include "CMnCpuBackend.h"
#include "CMnKernels.h"
#include "CMnThreadPool.h"
#include "MnBinaryOpLoop_p.h"
#include "MnChunkedTask_p.h"
#include "VxcLog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CMnElementType kBinaryFloat { CMnElementType::Float, 32, 1 };

float flooredFloatQuotient(float x, float y)
{
    return static_cast<float>(std::floor(static_cast<double>(x / y)));
}

void runBinaryFloatLoop(int code, const CMnTensor& a, const CMnTensor& b, CMnTensor& o)
{
    auto arithmetic = [&](auto f) { binaryOpLoop<float, float>(a, b, o, f); };
    auto comparison = [&](auto f) { binaryCompareLoop<float>(a, b, o, f); };
    switch (code) {
    case 0:
        return arithmetic([](float x, float y) { return x + y; });
    case 1:
        return arithmetic([](float x, float y) { return x - y; });
    case 2:
        return arithmetic([](float x, float y) { return x * y; });
    case 6:
        return arithmetic([](float x, float y) {
            return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
        });
    case 7:
        return arithmetic([](float x, float y) { return x / y; });
    case 8:
        return arithmetic([](float x, float y) { return y < x ? y : x; });
    case 9:
        return arithmetic([](float x, float y) { return y > x ? y : x; });
    case 10:
        return comparison([](float x, float y) { return x > y; });
    case 11:
        return comparison([](float x, float y) { return x >= y; });
    case 12:
        return comparison([](float x, float y) { return x < y; });
    case 13:
        return arithmetic(flooredFloatQuotient);
    case 14:
        return arithmetic([](float x, float y) { return (x - y) * (x - y); });
    case 15:
        return comparison([](float x, float y) { return x == y; });
    case 16:
        return comparison([](float x, float y) { return x <= y; });
    case 17:
        return arithmetic([](float x, float y) {
            const double q = flooredFloatQuotient(x, y);
            return static_cast<float>(static_cast<double>(x) - q * static_cast<double>(y));
        });
    case 19:
        return arithmetic([](float x, float y) { return x - std::trunc(x / y) * y; });
    case 20:
        return arithmetic([](float x, float y) { return static_cast<float>(std::atan(static_cast<double>(x / y))); });
    case 22:
        return comparison([](float x, float y) { return x != y; });
    default:
        return;
    }
}

SMnMatrixKernels::Combine candidateKernel(int code, const SMnMatrixKernels& kernels)
{
    switch (code) {
    case 0:
        return kernels.matrixAdd;
    case 1:
        return kernels.matrixSub;
    case 2:
        return kernels.matrixProd;
    case 9:
        return kernels.matrixMax;
    default:
        return nullptr;
    }
}

// larger[i] * multiply + add stands for the operation with the single value s of the smaller operand.
struct SBinaryScalePair {
    float multiply;
    float add;
};

SBinaryScalePair binaryScalePair(int code, float s, bool swapped)
{
    switch (code) {
    case 0:
        return { 1.0f, s };
    case 1:
        return swapped ? SBinaryScalePair { -1.0f, s } : SBinaryScalePair { 1.0f, -s };
    default:
        return { s, 0.0f };
    }
}

} // namespace

CMnCpuBinaryFloat::CMnCpuBinaryFloat(CMnBackend* backend, int code)
    : CMnExecution(backend)
    , m_code(code)
{
}

CMnErrorCode CMnCpuBinaryFloat::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty() || inputs[0]->elementType() != kBinaryFloat
        || inputs[1]->elementType() != kBinaryFloat) {
        VxcLogf("CpuBinary: the float operation needs two float inputs and an output!");
        return CMnErrorCode::SizeError;
    }
    const CMnElementType result = outputs[0]->elementType();
    if (result != kBinaryFloat && result != CMnElementType { CMnElementType::SignedInt, 32, 1 }) {
        VxcLogf(
            "CpuBinary: the float operation writes float or int32, not %d bits of code %d!", result.bits, result.code);
        return CMnErrorCode::SizeError;
    }
    if (!binaryOperandsFit(*inputs[0], *inputs[1], *outputs[0]))
        return CMnErrorCode::SizeError;
    planFastPath(*inputs[0], *inputs[1], *outputs[0]);
    return CMnErrorCode::NoError;
}

void CMnCpuBinaryFloat::planFastPath(const CMnTensor& a, const CMnTensor& b, const CMnTensor& output)
{
    m_kernel = nullptr;
    m_scale = false;
    const std::int64_t na = a.elementCount();
    const std::int64_t nb = b.elementCount();
    if (output.elementType() != kBinaryFloat || std::max(na, nb) < 4 || output.elementCount() > std::max(na, nb))
        return;
    const SMnMatrixKernels::Combine kernel
        = candidateKernel(m_code, *static_cast<CMnCpuBackend&>(*backend()).matrixKernels());
    if (na == nb) {
        m_kernel = kernel;
        m_outer = 1;
        m_inner = static_cast<int>(na);
        return;
    }
    if (na == 1 || nb == 1) {
        m_axis = 1;
        m_outer = 1;
        m_scale = m_code == 0 || m_code == 1 || m_code == 2;
        return;
    }
    if (!kernel)
        return;
    int dims[kMnBroadcastDimensions];
    int outStride[kMnBroadcastDimensions];
    int largerStride[kMnBroadcastDimensions];
    int smallerStride[kMnBroadcastDimensions];
    const bool swapped = na < nb;
    computeBroadcastGeometry(dims, outStride, largerStride, smallerStride, swapped ? b : a, swapped ? a : b, output);
    const int varying = static_cast<int>(
        std::count_if(smallerStride, smallerStride + kMnBroadcastDimensions, [](int s) { return s > 0; }));
    if (varying != 1)
        return;
    const int p = static_cast<int>(std::find_if(smallerStride, smallerStride + kMnBroadcastDimensions, [](int s) {
        return s > 0;
    }) - smallerStride);
    m_outer = 1;
    for (int i = 0; i < p; ++i)
        m_outer *= dims[i];
    m_axis = dims[p];
    m_inner = 1;
    for (int i = p + 1; i < kMnBroadcastDimensions; ++i)
        m_inner *= dims[i];
    if (m_inner == 1 && m_axis >= 4)
        m_kernel = kernel;
    else if (m_code != 9 && m_inner >= 4)
        m_scale = true;
}

CMnErrorCode CMnCpuBinaryFloat::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (m_kernel)
        runKernel(*inputs[0], *inputs[1], *outputs[0]);
    else if (m_scale)
        runScale(*inputs[0], *inputs[1], *outputs[0]);
    else
        runBinaryFloatLoop(m_code, *inputs[0], *inputs[1], *outputs[0]);
    return CMnErrorCode::NoError;
}

void CMnCpuBinaryFloat::runKernel(const CMnTensor& a, const CMnTensor& b, CMnTensor& output) const
{
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const bool swapped = a.elementCount() < b.elementCount();
    const float* larger = (swapped ? b : a).host<float>();
    const float* smaller = (swapped ? a : b).host<float>();
    float* o = output.host<float>();
    const SMnMatrixKernels::Combine kernel = m_kernel;
    if (m_outer == 1) {
        const int size = static_cast<int>(a.elementCount());
        runChunked(cpu, size, [=](int start, std::size_t length) {
            kernel(o + start, larger + start, smaller + start, length, 0, 0, 0, 1);
        });
        return;
    }
    // Each task takes a contiguous block of rows as one call with row strides: rows handed out in
    // turn would start every row on a page of its own, where the hardware's prefetch stops.
    const int threads = cpu.threadCount();
    const int outer = m_outer;
    const std::size_t axis = static_cast<std::size_t>(m_axis);
    cpu.pool().runTask({ [=](int task) {
                            const SMnTaskRun run = MnTaskRun(outer, task, threads);
                            const int first = static_cast<int>(run.first);
                            const int end = static_cast<int>(run.end);
                            if (end <= first)
                                return;
                            const float* rows = larger + first * axis;
                            kernel(o + first * axis, swapped ? smaller : rows, swapped ? rows : smaller, axis, axis,
                                swapped ? 0 : axis, swapped ? axis : 0, static_cast<std::size_t>(end - first));
                        },
        threads });
}

void CMnCpuBinaryFloat::runScale(const CMnTensor& a, const CMnTensor& b, CMnTensor& output) const
{
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const bool swapped = a.elementCount() < b.elementCount();
    const CMnTensor& largerTensor = swapped ? b : a;
    const float* larger = largerTensor.host<float>();
    const float* smaller = (swapped ? a : b).host<float>();
    float* o = output.host<float>();
    const int code = m_code;
    if (m_outer == 1 && m_axis == 1) {
        const int size = static_cast<int>(largerTensor.elementCount());
        const SBinaryScalePair pair = binaryScalePair(code, smaller[0], swapped);
        runChunked(cpu, size, [=](int start, std::size_t length) {
            CMnKernels::scaleAndAdd(o + start, larger + start, pair.add, pair.multiply, length);
        });
        return;
    }
    const int threads = cpu.threadCount();
    const std::int64_t pairs = static_cast<std::int64_t>(m_outer) * m_axis;
    const int axis = m_axis;
    const std::int64_t inner = m_inner;
    // Contiguous blocks of pairs, as for the rows of the element kernel.
    cpu.pool().runTask({ [=](int task) {
                            const SMnTaskRun run = MnTaskRun(pairs, task, threads);
                            for (std::int64_t q = run.first; q < run.end; ++q) {
                                const SBinaryScalePair pair = binaryScalePair(code, smaller[q % axis], swapped);
                                CMnKernels::scaleAndAdd(o + q * inner, larger + q * inner, pair.add, pair.multiply,
                                    static_cast<std::size_t>(inner));
                            }
                        },
        threads });
}
