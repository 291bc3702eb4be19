#include "CMnMatMulSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "VxcLog.h"

#include <algorithm>

bool CMnMatMulSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::MatMul>(op);
    if (!parameters || !hasTensors(inputs, 2, outputs, 1))
        return false;
    const CMnTensor& a = *inputs[0];
    const CMnTensor& b = *inputs[1];
    const int p = a.dimensions();
    const int q = b.dimensions();
    if (p < 2 || q < 2) {
        VxcLogf("Op %s: matrices of %d and %d dimensions!", shapeOpName(op), p, q);
        return false;
    }
    const bool transposeA = parameters->transposeA();
    const bool transposeB = parameters->transposeB();
    if (a.extent(transposeA ? p - 2 : p - 1) != b.extent(transposeB ? q - 1 : q - 2))
        return false;
    const int rank = std::max(p, q);
    const CMnTensor& high = p >= q ? a : b;
    const CMnTensor& other = p >= q ? b : a;
    std::vector<int> extents = high.shape();
    const int shift = rank - other.dimensions();
    for (int i = shift; i < rank - 2; ++i) {
        int& extent = extents[static_cast<std::size_t>(i)];
        const int otherExtent = other.extent(i - shift);
        if (extent == otherExtent || otherExtent == 1)
            continue;
        if (extent != 1) {
            VxcLogf("Don't support broadcast for MatMulOp, i0=%d, i1=%d", extent, otherExtent);
            return false;
        }
        extent = otherExtent;
    }
    extents[static_cast<std::size_t>(rank - 2)] = a.extent(transposeA ? p - 1 : p - 2);
    extents[static_cast<std::size_t>(rank - 1)] = b.extent(transposeB ? q - 2 : q - 1);
    return setOutput(op, *outputs[0], extents, a.elementType(), a.format());
}
