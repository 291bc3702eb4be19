/*
 * Gives the output the shape, format and data type stored with the constant itself.
 */
#include "CMnConstSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

bool CMnConstSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& /*inputs*/, const std::vector<CMnTensor*>& outputs) const
{
    const auto* blob = shapeParameters<MnNet::Blob>(op);
    if (!blob || outputs.empty())
        return false;
    std::vector<int> extents;
    // A blob without dims leaves the list empty, which describes an output without dimensions.
    if (blob->dims())
        extents.assign(blob->dims()->begin(), blob->dims()->end());
    CMnTensor& output = *outputs[0];
    if (!setOutput(
            op, output, extents, output.elementType(), dimensionFormatFromModel(static_cast<int>(blob->dataFormat()))))
        return false;
    // setOutput was handed the output's present type just to fill the argument; the blob's own
    // type replaces it here.
    output.setDataType(static_cast<int>(blob->dataType()));
    return true;
}
