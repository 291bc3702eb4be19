#pragma once

#include <cstddef>
#include <cstdint>

namespace VxcSegment {
struct SegmentBundle;
struct SegmentNetwork;
} // namespace VxcSegment

// The largest model file a segmentation context takes.
constexpr std::size_t kSegmentMaxModelSize = std::size_t(512) << 20;

// The root table when the buffer is one of that container kind: longer than 4 bytes, a root
// offset that is non-zero, below 2^31 and inside the buffer, and accepted by the verifier (depth
// 64, 1,000,000 tables, alignment checked); null otherwise.
const VxcSegment::SegmentBundle* VxcAcceptSegmentBundle(const std::uint8_t* data, std::size_t size);
const VxcSegment::SegmentNetwork* VxcAcceptSegmentNetwork(const std::uint8_t* data, std::size_t size);
