/*
 * Copies the input's shape and sets the output's element type: fixed for the two int8 conversions,
 * read from the parameters for a Cast.
 */
#include "CMnCastSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

bool CMnCastSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    if (!hasTensors(inputs, 1, outputs, 1))
        return false;
    CMnTensor& output = *outputs[0];
    const MnNet::OpType type = op->type();
    // Only Cast reads this table, so the pointer is null for the other ops. The last branch below
    // relies on being reached by Cast alone.
    const auto* parameters = type == MnNet::OpType::Cast ? shapeParameters<MnNet::CastParam>(op) : nullptr;
    if (type == MnNet::OpType::Cast && !parameters)
        return false;
    inputs[0]->copyShapeTo(output, true);
    if (type == MnNet::OpType::FloatToInt8)
        output.setElementType({ CMnElementType::SignedInt, 8, 1 });
    else if (type == MnNet::OpType::Int8ToFloat)
        output.setElementType({ CMnElementType::Float, 32, 1 });
    else
        output.setDataType(static_cast<int>(parameters->dstT()));
    return true;
}
