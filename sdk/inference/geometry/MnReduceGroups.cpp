/*
 * Turns the axes of a reduction into a list of steps over a flat buffer. reductionAxes gathers the
 * raw axes, and computeReduceGroups normalises, sorts and joins them before measuring each run
 * against the current extents. The groups must be applied in list order, because each one is sized
 * for the tensor that the groups before it leave behind.
 */
#include "MnReduceGroups_p.h"

#include <algorithm>

namespace {

std::vector<int> reductionAxes(const std::vector<CMnTensor*>& inputs, const MnNet::Op* op)
{
    // A second input decides alone: when it is not host int32 data the list stays empty, which
    // reduces the whole tensor, and the op's own dim list is not consulted.
    if (inputs.size() >= 2) {
        const CMnTensor& axes = *inputs[1];
        const CMnElementType type = axes.elementType();
        if (type.code != CMnElementType::SignedInt || type.bits != 32 || !axes.host())
            return {};
        const std::int32_t* values = axes.host<std::int32_t>();
        return std::vector<int>(values, values + axes.elementCount());
    }
    const MnNet::ReductionParam* parameters = op ? op->main_as_ReductionParam() : nullptr;
    if (!parameters || !parameters->dim())
        return {};
    return std::vector<int>(parameters->dim()->begin(), parameters->dim()->end());
}

int reduceExtentProduct(const int* extents, int first, int end)
{
    int product = 1;
    for (int i = first; i < end; ++i)
        product *= extents[i];
    return product;
}

} // namespace

std::vector<SMnReduceGroup> computeReduceGroups(const std::vector<CMnTensor*>& inputs, const MnNet::Op* op)
{
    const CMnTensor& input = *inputs[0];
    const int elements = static_cast<int>(input.elementCount());
    std::vector<int> axes = reductionAxes(inputs, op);
    if (axes.empty())
        return { { 1, elements, 1 } };
    const int dimensions = input.dimensions();
    for (int& axis : axes) {
        if (axis < 0)
            axis += dimensions;
    }
    axes.erase(std::remove_if(axes.begin(), axes.end(), [](int axis) { return axis < 0; }), axes.end());
    std::sort(axes.begin(), axes.end());

    // Runs of consecutive axes as (start, length).
    std::vector<std::pair<int, int>> runs;
    // A repeated axis starts a run of its own, since it does not follow the previous run's end.
    // That is harmless, as its extent is 1 by then and the group is skipped.
    for (int axis : axes) {
        if (!runs.empty() && axis == runs.back().first + runs.back().second)
            ++runs.back().second;
        else
            runs.emplace_back(axis, 1);
    }

    int extents[CMnTensor::kMaxDimensions];
    for (int i = 0; i < dimensions; ++i)
        extents[i] = input.extent(i);
    std::vector<SMnReduceGroup> groups;
    for (const std::pair<int, int>& run : runs) {
        const int start = run.first;
        // The runs are sorted by start, so the later ones lie outside the input as well.
        if (start >= dimensions)
            break;
        const int end = std::min(start + run.second, dimensions);
        const int outside = reduceExtentProduct(extents, 0, start);
        const int axis = reduceExtentProduct(extents, start, end);
        // Later runs must see the reduced shape: 2x3x4x5 over axes 1 and 3 gives (2, 3, 20) and
        // then (8, 5, 1), not (24, 5, 1).
        std::fill(extents + start, extents + end, 1);
        const int inside = reduceExtentProduct(extents, end, dimensions);
        if (axis != 1)
            groups.push_back({ outside, axis, inside });
    }
    if (groups.empty())
        return { { 1, 1, elements } };
    return groups;
}
