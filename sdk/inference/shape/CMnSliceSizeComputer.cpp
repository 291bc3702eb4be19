#include "CMnSliceSizeComputer.h"

#include "MnShapeContents_p.h"
#include "MnShapeParameters_p.h"

#include <algorithm>
#include <cstdint>

namespace {

// The axis extent of each output the slice names, the others keeping the input's; in 64 bits, as a
// model's points may lie anywhere in the int range.
bool axisExtents(const MnNet::Slice& slice, int extent, std::size_t outputs, std::vector<std::int64_t>& parts)
{
    const std::vector<int> points = slice.slicePoints()
        ? std::vector<int>(slice.slicePoints()->begin(), slice.slicePoints()->end())
        : std::vector<int>();
    if (slice.sourceType() == 0) {
        if (outputs < points.size() + 1)
            return false;
        std::int64_t previous = 0;
        for (int point : points) {
            parts.push_back(point - previous);
            previous = point;
        }
        parts.push_back(extent - previous);
        return true;
    }
    if (points.size() == 1) {
        const int count = std::min(points[0], static_cast<int>(outputs));
        if (count <= 0)
            return false;
        parts.assign(static_cast<std::size_t>(count), extent / count);
        return true;
    }
    parts.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(std::min(outputs, points.size())));
    const auto open = std::count(parts.begin(), parts.end(), -1);
    if (open > 1)
        return false;
    if (open == 1) {
        std::int64_t others = 0;
        for (std::int64_t part : parts)
            others += part == -1 ? 0 : part;
        *std::find(parts.begin(), parts.end(), -1) = extent - others;
    }
    return true;
}

} // namespace

bool CMnSliceSizeComputer::OnComputeSize(
    const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const
{
    const auto* parameters = shapeParameters<MnNet::Slice>(op);
    if (!parameters || !hasTensors(inputs, 1, outputs, 1))
        return false;
    const CMnTensor& input = *inputs[0];
    const int rank = input.dimensions();
    int axis = 0;
    if (!normalizedAxis(op, parameters->axis(), rank, axis))
        return false;
    std::vector<std::int64_t> parts;
    if (!axisExtents(*parameters, input.extent(axis), outputs.size(), parts))
        return false;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        std::vector<int> extents = input.shape();
        if (i < parts.size() && !extentInRange(op, parts[i], "axis part", extents[static_cast<std::size_t>(axis)]))
            return false;
        if (!setOutput(op, *outputs[i], extents, input.elementType(), input.format()))
            return false;
    }
    return true;
}
