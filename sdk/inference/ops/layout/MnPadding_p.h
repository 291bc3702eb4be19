#pragma once

#include "CMnErrorCode.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <vector>

// What both padding executions share: the checked paddings, the constant fill and the copy of a
// dense tensor into its padded output.

// The paddings, and for each output dimension the input coordinate each output coordinate copies,
// or -1 where the output keeps the fill.
struct SPadPlan {
    std::vector<int> pads;
    std::vector<std::vector<std::int32_t>> sources;
};

// The paddings of input 1: 2 int32 values per input dimension (before, after), none negative, the
// output's extents the input's plus both, and in the mirror modes none longer than the extent allows
// (its extent for SYMMETRIC, one less for REFLECT). False, after a log line, otherwise.
bool readPaddings(const std::vector<CMnTensor*>& inputs, const CMnTensor& output, MnNet::PadValueMode mode,
    std::vector<int>& pads);

// The fill of the constant mode, read from input 2 when there is one: 0, 2 (not supported) for an
// output that is neither float nor signed integer, 3 for a fill input of another element size.
CMnErrorCode checkPadFill(const std::vector<CMnTensor*>& inputs, const CMnTensor& output);
// Sets every element of the output to the fill, element by element of the output's size.
void fillPadded(const std::vector<CMnTensor*>& inputs, CMnTensor& output);

SPadPlan padPlan(const CMnTensor& input, const std::vector<int>& pads, MnNet::PadValueMode mode);
// Dense tensors of up to 6 dimensions.
void copyPadded(const CMnTensor& input, CMnTensor& output, const SPadPlan& plan);
