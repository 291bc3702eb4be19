#include "CMnCpuMatMul.h"

#include "CMnCpuMultiMatMul.h"
#include "CMnThreadPool.h"
#include "MnMatMulTileShape.h"
#include "MnOpParameters_p.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

namespace {

constexpr CMnElementType kMatMulFloat { CMnElementType::Float, 32, 1 };

CMnRefPtr<CMnTensor> matMulScratch()
{
    return CMnRefPtr<CMnTensor>(CMnTensor::createDevice({ 1, 1, 1 }, kMatMulFloat, CMnDimensionFormat::NCHW));
}

bool shapeMatMulScratch(CMnBackend& backend, CMnTensor& tensor, int blocks, int rows, int lanes)
{
    tensor.setExtent(0, blocks);
    tensor.setExtent(1, rows);
    tensor.setExtent(2, lanes);
    tensor.computeStrides();
    return backend.OnAcquireBuffer(&tensor, CMnStorageType::Dynamic);
}

} // namespace

CMnCpuMatMul::CMnCpuMatMul(CMnBackend* backend, bool transposeA, bool transposeB)
    : CMnExecution(backend)
    , m_transposeA(transposeA)
    , m_transposeB(transposeB)
    , m_computer(new CMnStrassenMatrixComputer(static_cast<CMnCpuBackend*>(backend), true, 5))
    , m_packedA(matMulScratch())
    , m_packedB(matMulScratch())
    , m_packedC(matMulScratch())
{
}

CMnErrorCode CMnCpuMatMul::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& a = *inputs[0];
    const CMnTensor& b = *inputs[1];
    const CMnTensor& c = *outputs[0];
    m_empty = a.elementCount() == 0 || b.elementCount() == 0;
    if (m_empty)
        return CMnErrorCode::NoError;
    if (a.dimensions() != 2 || b.dimensions() != 2 || c.dimensions() != 2) {
        VxcLogf("MatMul needs matrices, not %d and %d dimensions!", a.dimensions(), b.dimensions());
        return CMnErrorCode::SizeError;
    }
    m_l = a.extent(m_transposeA ? 0 : 1);
    m_e = c.extent(0);
    m_h = c.extent(1);
    if (a.extent(m_transposeA ? 1 : 0) != m_e || b.extent(m_transposeB ? 1 : 0) != m_l
        || b.extent(m_transposeB ? 0 : 1) != m_h) {
        VxcLogf("MatMul of %d x %d by %d x %d cannot give %d x %d!", a.extent(0), a.extent(1), b.extent(0), b.extent(1),
            m_e, m_h);
        return CMnErrorCode::SizeError;
    }
    m_computer->OnReset();
    CMnBackend& storage = *backend();
    const SMnMatMulTileShape tile = matMulTileShape(&storage);
    if (!shapeMatMulScratch(storage, *m_packedB, (m_h + tile.h - 1) / tile.h, m_l, tile.h))
        return CMnErrorCode::OutOfMemory;
    if (!shapeMatMulScratch(storage, *m_packedA, (m_l + 3) / 4, m_e, 4)
        || !shapeMatMulScratch(storage, *m_packedC, (m_h + 3) / 4, m_e, 4))
        return CMnErrorCode::OutOfMemory;
    const CMnErrorCode encoded = m_computer->OnEncode({ m_packedA.get(), m_packedB.get() }, { m_packedC.get() }, {});
    if (encoded != CMnErrorCode::NoError)
        return encoded;
    for (CMnTensor* scratch : { m_packedA.get(), m_packedB.get(), m_packedC.get() }) {
        if (!storage.OnReleaseBuffer(scratch, CMnStorageType::Dynamic))
            return CMnErrorCode::OutOfMemory;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuMatMul::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnTensor& c = *outputs[0];
    if (m_empty) {
        std::memset(c.host(), 0, static_cast<std::size_t>(c.size()));
        return CMnErrorCode::NoError;
    }
    packOperands(inputs[0]->host<float>(), inputs[1]->host<float>());
    m_computer->OnExecute();
    unpackC(c.host<float>());
    return CMnErrorCode::NoError;
}

void CMnCpuMatMul::packOperands(const float* a, const float* b) const
{
    const auto& cpu = static_cast<const CMnCpuBackend&>(*backend());
    const SMnCoreKernels& kernels = *cpu.floatKernels();
    float* packed = m_packedA->host<float>();
    const int threads = cpu.threadCount();
    if (m_transposeA || threads == 1) {
        kernels.packMatMulB(
            m_packedB->host<float>(), b, static_cast<std::size_t>(m_h), static_cast<std::size_t>(m_l), m_transposeB);
        // The stored rows of a transposed A are its columns: l channels of e values.
        if (m_transposeA)
            kernels.packC4(packed, a, static_cast<std::size_t>(m_e), static_cast<std::size_t>(m_l));
        else
            packABlocks(a, 0, (m_l + 3) / 4);
        return;
    }
    // B is one kernel call: worker 0 packs it with fewer of A's blocks than the others take, so that
    // every worker moves about as many floats.
    const long blocks = (m_l + 3) / 4;
    const long bFloats = static_cast<long>(m_l) * m_h;
    const long blockFloats = 4L * m_e;
    const long share = (blocks * blockFloats + bFloats) / threads;
    const long firstBlocks = std::clamp((share - bFloats) / blockFloats, 0L, blocks);
    cpu.pool().runTask({ [&](int t) {
                            if (t == 0) {
                                kernels.packMatMulB(m_packedB->host<float>(), b, static_cast<std::size_t>(m_h),
                                    static_cast<std::size_t>(m_l), m_transposeB);
                                packABlocks(a, 0, static_cast<int>(firstBlocks));
                                return;
                            }
                            const long rest = blocks - firstBlocks;
                            packABlocks(a, static_cast<int>(firstBlocks + rest * (t - 1) / (threads - 1)),
                                static_cast<int>(firstBlocks + rest * t / (threads - 1)));
                        },
        threads });
}

// Blocks first .. end - 1 of A in C4 layout: block q holds columns 4q .. 4q + 3 of every row, lanes
// past l zero.
void CMnCpuMatMul::packABlocks(const float* a, int first, int end) const
{
    float* packed = m_packedA->host<float>();
    for (int q = first; q < end; ++q) {
        float* block = packed + static_cast<long>(q) * m_e * 4;
        const float* source = a + 4 * q;
        // A whole block moves as one vector: a copy of a run-time length is a library call per row.
        if (4 * q + 4 <= m_l) {
            for (int row = 0; row < m_e; ++row)
                _mm_storeu_ps(block + row * 4, _mm_loadu_ps(source + static_cast<long>(row) * m_l));
            continue;
        }
        const int lanes = m_l - 4 * q;
        for (int row = 0; row < m_e; ++row) {
            float* unit = block + row * 4;
            std::copy_n(source + static_cast<long>(row) * m_l, lanes, unit);
            std::fill(unit + lanes, unit + 4, 0.0F);
        }
    }
}

void CMnCpuMatMul::unpackC(float* c) const
{
    const auto& cpu = static_cast<const CMnCpuBackend&>(*backend());
    const float* packed = m_packedC->host<float>();
    const int blocks = (m_h + 3) / 4;
    const int threads = cpu.threadCount();
    // Each task takes a run of neighbouring blocks and writes its part of every row in order: blocks
    // dealt out one by one would put both tasks' stores on every cache line of C.
    cpu.pool().runTask({ [&](int t) {
                            const SMnTaskRun run = MnTaskRun(blocks, t, threads);
                            const int first = static_cast<int>(run.first);
                            const int end = static_cast<int>(run.end);
                            for (int row = 0; row < m_e; ++row) {
                                float* destination = c + static_cast<long>(row) * m_h;
                                for (int q = first; q < end; ++q) {
                                    const float* unit = packed + (static_cast<long>(q) * m_e + row) * 4;
                                    if (4 * q + 4 <= m_h)
                                        _mm_storeu_ps(destination + 4 * q, _mm_loadu_ps(unit));
                                    else
                                        std::copy_n(unit, m_h - 4 * q, destination + 4 * q);
                                }
                            }
                        },
        threads });
}

CMnExecution* CMnCpuMatMulCreator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& outputs, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::MatMul>(op);
    if (!table)
        return nullptr;
    if (inputs.size() < 2 || outputs.empty() || inputs[0]->elementType() != kMatMulFloat
        || inputs[1]->elementType() != kMatMulFloat || outputs[0]->elementType() != kMatMulFloat) {
        VxcLogf("Op %s: MatMul multiplies float matrices only!", modelOpName(op));
        return nullptr;
    }
    if (inputs[0]->dimensions() < 3 && inputs[1]->dimensions() < 3)
        return new CMnCpuMatMul(backend, table->transposeA(), table->transposeB());
    return new CMnCpuMultiMatMul(backend, table->transposeA(), table->transposeB());
}
