/*
 * Logs, with the op's name, why a convolution can't be created, so that a creator only has to
 * return null.
 */
#include "MnConvolutionChecks.h"

#include "MnOpParameters.h"
#include "VxcLog.h"

bool hasConvolutionCommon(const MnNet::Op* op, const MnNet::Convolution2D& convolution)
{
    if (convolution.common())
        return true;
    VxcLogf("Op %s has no common convolution parameters!", modelOpName(op));
    return false;
}

bool inputChannelsMatch(
    const MnNet::Op* op, const MnNet::Convolution2DCommon& common, const std::vector<CMnTensor*>& inputs)
{
    if (!inputs.empty() && channelsMatch(common, *inputs[0]))
        return true;
    // A missing input, or one with fewer than two dimensions, is reported as 0 channels because it
    // has no extent(1) to read.
    VxcLogf("Op %s has %d input channels for %d outputs!", modelOpName(op),
        inputs.empty() || inputs[0]->dimensions() < 2 ? 0 : inputs[0]->extent(1), common.outputCount());
    return false;
}
