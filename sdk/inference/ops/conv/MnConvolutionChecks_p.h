#pragma once

#include "CMnTensor.h"
#include "MnOpParameters_p.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <vector>

// What the convolution creators check of an op beyond its table's member, before reading it.

// False, after "Op %s has no common convolution parameters!", without the common table.
bool hasConvolutionCommon(const MnNet::Op* op, const MnNet::Convolution2D& convolution);

// One kernel per output channel.
inline std::int64_t depthwiseWeightCount(const MnNet::Convolution2DCommon& common)
{
    return valueCount({ common.outputCount(), common.kernelX(), common.kernelY() });
}

// A depthwise input has the output's channels.
inline bool channelsMatch(const MnNet::Convolution2DCommon& common, const CMnTensor& input)
{
    return input.dimensions() >= 2 && input.extent(1) == common.outputCount();
}

// False, after "Op %s has %d input channels for %d outputs!", without one input of the output's
// channel count.
bool inputChannelsMatch(
    const MnNet::Op* op, const MnNet::Convolution2DCommon& common, const std::vector<CMnTensor*>& inputs);
