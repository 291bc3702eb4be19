#pragma once

#include "CMnTensor.h"
#include "NetModel_generated.h"

#include <vector>

// The element types the operators compute on; a creator refuses inputs of another type, which its
// kernels would read as if they were of its own.
constexpr CMnElementType kOperatorFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kOperatorInt8 { CMnElementType::SignedInt, 8, 1 };

// True when the op has an input and input 0 holds that type; else false after
// "Op %s needs %s input!".
bool hasInputOfType(const MnNet::Op* op, const std::vector<CMnTensor*>& inputs, CMnElementType type);
