#include "CMnSizeComputer.h"

#include "CMnSizeComputerSuite.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

using MnNet::OpType;

// Ops whose executions read no input's content.
constexpr OpType kShapeOnlyOps[] = { OpType::Const, OpType::PriorBox, OpType::Rank, OpType::Shape, OpType::Size,
    OpType::ZerosLike, OpType::ZeroGrad };
// Ops whose input 1 only describes the output's shape.
constexpr OpType kShapeSecondInputOps[] = { OpType::Crop, OpType::Interp, OpType::Padding, OpType::Reduction,
    OpType::Reshape, OpType::Resize, OpType::Transpose };

template <std::size_t N> bool contains(const OpType (&types)[N], int type)
{
    return std::find(std::begin(types), std::end(types), static_cast<OpType>(type)) != std::end(types);
}

} // namespace

bool CMnSizeComputer::computeOutputSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const int type = static_cast<int>(op->type());
    const auto& rules = CMnSizeComputerSuite::get();
    const auto rule = rules.find(type);
    if (rule != rules.end())
        return rule->second->OnComputeSize(op, inputs, outputs);
    if (!inputs.empty() && outputs.size() == 1) {
        if (outputs[0] != inputs[0]) {
            inputs[0]->copyShapeTo(*outputs[0], true);
            outputs[0]->setElementType(inputs[0]->elementType());
        }
        return true;
    }
    VxcLogf("Can't compute size for %d, name=%s!", type, op->name() ? op->name()->c_str() : "");
    return false;
}

bool CMnSizeComputer::opNeedContent(int opType, int input)
{
    if (contains(kShapeOnlyOps, opType))
        return false;
    return !(input == 1 && contains(kShapeSecondInputOps, opType));
}
