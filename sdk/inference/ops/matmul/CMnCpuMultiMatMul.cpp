#include "CMnCpuMultiMatMul.h"

#include "VxcLog.h"

#include <algorithm>

namespace {

constexpr CMnElementType kMultiMatMulFloat { CMnElementType::Float, 32, 1 };

// The last two extents of a tensor of at least two dimensions.
void shapeAsMatrix(const CMnTensor& source, CMnTensor& matrix)
{
    matrix.setExtent(0, source.extent(source.dimensions() - 2));
    matrix.setExtent(1, source.extent(source.dimensions() - 1));
    matrix.computeStrides();
}

std::int64_t matrixSize(const CMnTensor& tensor)
{
    return static_cast<std::int64_t>(tensor.extent(tensor.dimensions() - 2)) * tensor.extent(tensor.dimensions() - 1);
}

// Per output batch dimension, the matrices to step in an operand aligned from the right: 0 where it
// lacks the dimension or has extent 1, so that it broadcasts.
std::vector<std::int64_t> batchStrides(const CMnTensor& operand, int outputBatches)
{
    std::vector<std::int64_t> strides(static_cast<std::size_t>(outputBatches), 0);
    const int shift = outputBatches - (operand.dimensions() - 2);
    std::int64_t stride = 1;
    for (int i = outputBatches - 1; i >= 0 && i >= shift; --i) {
        const int extent = operand.extent(i - shift);
        if (extent > 1) {
            strides[static_cast<std::size_t>(i)] = stride;
            stride *= extent;
        }
    }
    return strides;
}

} // namespace

CMnCpuMultiMatMul::CMnCpuMultiMatMul(CMnBackend* backend, bool transposeA, bool transposeB)
    : CMnExecution(backend)
    , m_inner(new CMnCpuMatMul(backend, transposeA, transposeB))
    , m_a(CMnTensor::createDevice({ 1, 1 }, kMultiMatMulFloat, CMnDimensionFormat::NCHW))
    , m_b(CMnTensor::createDevice({ 1, 1 }, kMultiMatMulFloat, CMnDimensionFormat::NCHW))
    , m_c(CMnTensor::createDevice({ 1, 1 }, kMultiMatMulFloat, CMnDimensionFormat::NCHW))
{
}

CMnErrorCode CMnCpuMultiMatMul::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& output = *outputs[0];
    const int batches = output.dimensions() - 2;
    for (const CMnTensor* operand : { inputs[0], inputs[1] }) {
        if (operand->dimensions() < 2 || batches < 0) {
            VxcLogf("MatMul operands need two dimensions, not %d!", operand->dimensions());
            return CMnErrorCode::SizeError;
        }
        const int shift = batches - (operand->dimensions() - 2);
        for (int i = std::max(shift, 0); i < batches; ++i) {
            const int extent = operand->extent(i - shift);
            if (shift < 0 || (extent != 1 && extent != output.extent(i))) {
                VxcLogf("MatMul batch extent %d does not fit the output's %d!", extent, output.extent(i));
                return CMnErrorCode::SizeError;
            }
        }
    }
    shapeAsMatrix(*inputs[0], *m_a);
    shapeAsMatrix(*inputs[1], *m_b);
    shapeAsMatrix(output, *m_c);
    CMnBackend& storage = *backend();
    for (CMnTensor* matrix : { m_a.get(), m_b.get(), m_c.get() }) {
        if (!storage.OnAcquireBuffer(matrix, CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    const CMnErrorCode inner = m_inner->OnResize({ m_a.get(), m_b.get() }, { m_c.get() });
    for (CMnTensor* matrix : { m_a.get(), m_b.get(), m_c.get() }) {
        if (!storage.OnReleaseBuffer(matrix, CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    return inner;
}

CMnErrorCode CMnCpuMultiMatMul::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& output = *outputs[0];
    const int batches = output.dimensions() - 2;
    const std::vector<std::int64_t> strideA = batchStrides(*inputs[0], batches);
    const std::vector<std::int64_t> strideB = batchStrides(*inputs[1], batches);
    std::int64_t count = 1;
    for (int i = 0; i < batches; ++i)
        count *= output.extent(i);
    const std::int64_t sizeA = matrixSize(*inputs[0]);
    const std::int64_t sizeB = matrixSize(*inputs[1]);
    const std::int64_t sizeC = matrixSize(output);
    for (std::int64_t j = 0; j < count; ++j) {
        std::int64_t rest = j;
        std::int64_t matrixA = 0;
        std::int64_t matrixB = 0;
        for (int i = batches - 1; i >= 0; --i) {
            const std::int64_t coordinate = rest % output.extent(i);
            rest /= output.extent(i);
            matrixA += coordinate * strideA[static_cast<std::size_t>(i)];
            matrixB += coordinate * strideB[static_cast<std::size_t>(i)];
        }
        std::copy_n(inputs[0]->host<float>() + matrixA * sizeA, sizeA, m_a->host<float>());
        std::copy_n(inputs[1]->host<float>() + matrixB * sizeB, sizeB, m_b->host<float>());
        const CMnErrorCode product = m_inner->OnExecute({ m_a.get(), m_b.get() }, { m_c.get() });
        if (product != CMnErrorCode::NoError)
            return product;
        std::copy_n(m_c->host<float>(), sizeC, outputs[0]->host<float>() + j * sizeC);
    }
    return CMnErrorCode::NoError;
}
