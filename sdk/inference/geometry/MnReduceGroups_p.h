#pragma once

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <vector>

// A reduction over one group treats the tensor as outside x axis x inside and reduces the middle
// index.
struct SMnReduceGroup {
    int outside;
    int axis;
    int inside;
};

inline bool operator==(const SMnReduceGroup& a, const SMnReduceGroup& b)
{
    return a.outside == b.outside && a.axis == b.axis && a.inside == b.inside;
}

// The groups of a reduction op: its axes (the second input's int32 values, else the op's dim list)
// sorted and joined into runs of consecutive axes, reduced one run after another. No axes reduce the
// whole tensor at once; axes of extent 1 alone give the single group (1, 1, element count). Axes
// outside the input's dimensions (after adding the count to negative ones) are left out.
std::vector<SMnReduceGroup> computeReduceGroups(const std::vector<CMnTensor*>& inputs, const MnNet::Op* op);
