#pragma once

#include <cstddef>

namespace MnNet {
struct Net;
}

// Verifies a model buffer once, structurally: every table, vector, string and union of the schema
// lies inside the buffer and is aligned, nesting stays within 64 and the buffer holds at most
// 1,000,000 tables; then the net must have its op list and every op its outputs. The root net, read
// in place, or null after a log line. Tensor indexes, op types and
// shapes are left to the later stages.
const MnNet::Net* acceptModelBuffer(const void* data, std::size_t size);
