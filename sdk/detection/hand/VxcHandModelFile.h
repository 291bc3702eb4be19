#pragma once

#include "CVxByteArray.h"
#include "HandNetParams.h"

#include <flatbuffers/flatbuffers.h>

#include <cstddef>
#include <cstdint>

namespace VxcHand {
struct HandModel;
struct HandNetDesc;
} // namespace VxcHand

// The root table when the bytes are a hand container with both networks and both descriptions
// (verified first); null otherwise.
const VxcHand::HandModel* VxcAcceptHandModel(const std::uint8_t* data, std::size_t size);

// A description with the given score threshold; the anchors are cut into runs of anchors_per_output
// pairs, the last run holding what is left. False for anchors_per_output below 1 or negative class
// or key-point counts.
bool VxcReadHandNetDescription(const VxcHand::HandNetDesc& desc, float scoreThreshold, SVxcHandNetDescription* out);

// A network payload descrambled and unzipped; empty when it is not one.
CVxByteArray VxcUnpackHandNetwork(const flatbuffers::Vector<std::uint8_t>& payload);
