#pragma once

#include "CMnErrorCode.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <cstdint>
#include <vector>

// What both padding executions share: the checked paddings, the constant fill and the copy of a
// dense tensor into its padded output.

// How copyPadded walks the output: in rows of the last padded dimension, each row the input's run
// of `extent` blocks between its mirrored ends (the dimensions after it move as whole blocks).
struct SPadPlan {
    // The input offset in bytes of each row, by output coordinate of each dimension before the row
    // dimension (a single 0 when there is none); -1 where the row keeps the fill.
    std::vector<std::vector<std::int64_t>> rowOffsets;
    std::int64_t blockBytes = 0;
    std::int64_t before = 0;
    std::int64_t extent = 0;
    std::int64_t after = 0;
    // The input block each mirrored block of a row copies; empty in the constant mode, whose ends
    // keep the fill.
    std::vector<std::int32_t> beforeSources;
    std::vector<std::int32_t> afterSources;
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
