#pragma once

#include "CMnCpuBackend.h"
#include "CMnExecution.h"
#include "CMnStrassenMatrixComputer.h"
#include "CMnTensor.h"

// C = op(A) x op(B) of two-dimensional float matrices through the Strassen computer: B is packed
// into the product's tiles and A into C4 blocks before the product, both in one task split over the
// pool, and C4 blocks of the result are turned back into rows after it, split over the pool.
class CMnCpuMatMul : public CMnExecution {
public:
    CMnCpuMatMul(CMnBackend* backend, bool transposeA, bool transposeB);

    // 1 when the packed matrices are refused, 3 (size error) when the extents do not make a product.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    void packOperands(const float* a, const float* b) const;
    void packABlocks(const float* a, int first, int end) const;
    void unpackC(float* c) const;

    const bool m_transposeA;
    const bool m_transposeB;
    CMnRefPtr<CMnStrassenMatrixComputer> m_computer;
    CMnRefPtr<CMnTensor> m_packedA;
    CMnRefPtr<CMnTensor> m_packedB;
    CMnRefPtr<CMnTensor> m_packedC;
    bool m_empty = true;
    int m_e = 0, m_l = 0, m_h = 0;
};

class CMnCpuMatMulCreator : public CMnCpuBackend::Creator {
public:
    // CMnCpuMatMul for matrices, CMnCpuMultiMatMul when either input has more dimensions; null,
    // after a log line, for a table other than MatMul or inputs that are not float.
    CMnExecution* OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const MnNet::Op* op, CMnBackend* backend) const override;
};
