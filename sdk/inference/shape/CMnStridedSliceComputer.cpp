/*
 * Works out the output shape of a strided slice from the parameter table's bit masks and the int32
 * lists in inputs 1 to 3. The lists are brought into host memory first if they are elsewhere, then
 * each sliced axis goes through stridedSliceAxis, which yields the number of positions taken. The
 * remaining axes keep their extents, and setOutput writes the result. Every failed check returns
 * before the output is touched.
 */
#include "CMnStridedSliceComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"
#include "MnStridedSliceAxis_p.h"

namespace {

// The tensor itself when it has host memory, else a host copy held by `copy`.
const CMnTensor* hostTensor(const CMnTensor& tensor, CMnRefPtr<CMnTensor>& copy)
{
    // With host memory present, `copy` stays as it was and the caller reads the tensor directly;
    // null comes back only when the copy cannot be made.
    if (tensor.host())
        return &tensor;
    copy.reset(CMnTensor::createHostCopy(tensor, true));
    return copy.get();
}

} // namespace

bool CMnStridedSliceComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* table = shapeParameters<MnNet::StridedSliceParam>(op);
    if (!table || !hasTensors(inputs, 4, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    if (rank < 1)
        return false;
    if (rank >= 5) {
        VxcLogf("Error for StridedSliceComputer: inputDimension>=5: %d", rank);
        return false;
    }
    // The length of the begin list decides how many leading axes are sliced; a scalar there means
    // none. The end and stride lists must hold at least as many values.
    const int sliced = inputs[1]->dimensions() >= 1 ? inputs[1]->extent(0) : 0;
    if (sliced > rank) {
        VxcLogf("Op %s: %d sliced axes are more than the input's %d!", shapeOpName(op), sliced, rank);
        return false;
    }
    // The copies are declared outside the loop because `lists` points into their memory until the
    // extents are done.
    CMnRefPtr<CMnTensor> copies[3];
    const std::int32_t* lists[3] = {};
    for (int i = 0; i < 3; ++i) {
        const CMnTensor* host = hostTensor(*inputs[static_cast<std::size_t>(i) + 1], copies[i]);
        lists[i] = host ? int32Content(op, *host, i + 1, sliced) : nullptr;
        if (!lists[i])
            return false;
    }
    std::vector<int> extents;
    for (int axis = 0; axis < sliced; ++axis) {
        const std::uint32_t bit = 1u << axis;
        const bool shrink = (static_cast<std::uint32_t>(table->shrinkAxisMask()) & bit) != 0;
        const std::int32_t step = lists[2][axis];
        // A zero stride would be a division by zero in stridedSliceAxis; a shrunk axis is exempt
        // because its stride is replaced by 1 there.
        if (step == 0 && !shrink) {
            VxcLogf("Op %s: the stride of axis %d is 0!", shapeOpName(op), axis);
            return false;
        }
        // stridedSliceAxis clamps begin to -extent .. extent - 1, a range that is empty for an
        // extent of 0.
        if (input.extent(axis) < 1)
            return false;
        const SStridedSliceAxis sliceAxis = stridedSliceAxis(input.extent(axis), lists[0][axis], lists[1][axis], step,
            (static_cast<std::uint32_t>(table->beginMask()) & bit) != 0,
            (static_cast<std::uint32_t>(table->endMask()) & bit) != 0, shrink);
        // A shrunk axis adds no output dimension. Input {4, 10} with begin {1, 2}, end {2, 9},
        // strides {1, 3} and shrink mask 1 gives {3}: axis 0 vanishes and axis 1 takes positions
        // 2, 5 and 8.
        if (!shrink)
            extents.push_back(sliceAxis.count);
    }
    for (int axis = sliced; axis < rank; ++axis)
        extents.push_back(input.extent(axis));
    return setOutput(op, *outputs[0], extents, input.elementType(), input.format());
}
