#pragma once

#include <vector>

class CMnTensor;
namespace MnNet {
struct Op;
}

// The shape rule of one kind of op: sets its outputs' dimension counts, extents, element types and
// formats from the op's parameters and its inputs, never their buffers. Rules keep no state; one
// serves all sessions, on whichever thread resizes them. A rule checks the op's parameter table and
// every input content it reads before reading it.
class CMnSizeComputer {
public:
    virtual ~CMnSizeComputer() = default;
    virtual bool OnComputeSize(
        const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const = 0;

    // The registered rule of the op's type, or the default one: an op of one output takes input 0's
    // shape, type and format. False, after "Can't compute size for %d, name=%s!" where neither serves.
    static bool computeOutputSize(
        const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs);
    // False when an execution of that op type never reads the content of that input, only its shape.
    static bool opNeedContent(int opType, int input);
};
