#pragma once

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// What the spatial rules share: the window parameters they divide by or pad with, checked before
// use, and output extents checked to lie in 1 .. 2^31 - 1.

// The height position of a format; the width follows it.
inline int spatialHeightAxis(CMnDimensionFormat format)
{
    return isChannelLast(format) ? 1 : 2;
}

// False, after "Op %s: %s must be 1 or more!", when any value is below 1.
bool positiveSpatialValues(const MnNet::Op* op, std::initializer_list<int> values, const char* what);

// height + padding above and below, width + padding left and right: the four `pads` (top, left,
// bottom, right) when present, else twice padY and padX. False, after a log line, for a list of fewer
// than four, a negative padding or a padded extent beyond 2^31 - 1.
bool paddedExtents(const MnNet::Op* op, const flatbuffers::Vector<std::int32_t>* pads, int padX, int padY,
    std::int64_t height, std::int64_t width, std::int64_t& paddedHeight, std::int64_t& paddedWidth);

// False, after "Op %s: output extent %lld is out of range!", below 1 or above 2^31 - 1.
bool spatialExtentFits(const MnNet::Op* op, std::int64_t extent);

// A float size truncated to an extent; false, after the same line, when it would fall outside
// 1 .. 2^31 - 1 or is not a number.
bool truncatedExtent(const MnNet::Op* op, float value, std::int64_t& extent);

// The block sizes (at least two, each 1 or more) and the four crops or paddings of a SpaceBatch
// table; false after a log line when a list is missing or short or a block is below 1.
struct SSpaceBatchValues {
    std::vector<std::int32_t> blocks;
    std::int64_t edges[4] = {};
};
// Input 0 of a four-dimensional batch and space op, with the values of its table; null otherwise.
const CMnTensor* spaceBatchInput(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& outputs, SSpaceBatchValues& values);

// Height, width and channel positions: channel-first formats keep channels at 1.
struct SSpatialAxes {
    int height;
    int width;
    int channel;
};
SSpatialAxes spatialAxes(CMnDimensionFormat format);
