#pragma once

#include <cstdint>
#include <vector>

enum EQelVertexStepMode : std::int32_t { QelStepPerVertex = 0, QelStepPerInstance = 1, QelStepConstant = 2 };

struct SQelVertexBinding {
    std::int32_t stride = 0;
    std::int32_t stepMode = QelStepPerVertex;
    std::int32_t stepRate = 1;
};

// Formats: 1 to 4 components of float (0-3), normalized unsigned bytes (4-7), unsigned 16-bit
// integers (8-11), unsigned 32-bit integers (12-15) and signed 32-bit integers (16-19).
struct SQelVertexAttribute {
    std::int32_t format = 3;
    std::int32_t offset = 0;
    std::int32_t binding = 0;
    std::int32_t location = 0;
    std::int32_t reserved = -1;
};

// The vertex buffers a pipeline reads; a binding's number is its index.
struct SQelVertexLayout {
    void SetBindings(const SQelVertexBinding* first, const SQelVertexBinding* end);
    void SetAttributes(const SQelVertexAttribute* first, const SQelVertexAttribute* end);

    std::vector<SQelVertexBinding> bindings;
    std::vector<SQelVertexAttribute> attributes;
    bool hasConstantBinding = false;
};
