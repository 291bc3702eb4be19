#pragma once

#include <vector>

class CMnTensor;
namespace MnNet {
struct Op;
}

// The shape rule of one kind of op: sets its outputs' dimension counts, extents, element types and
// formats from the op's parameters and its inputs. Rules keep no state; one serves all sessions.
class CMnSizeComputer {
public:
    virtual ~CMnSizeComputer() = default;
    virtual bool OnComputeSize(
        const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) const = 0;
};
