#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxGraphNode;

// One input or output of a graph node, owned by its node.
struct SVxGraphPin {
    enum EDirection : std::int32_t { Input = 0, Output = 1 };

    // The reference as written, for example fx1:INPUT2.
    CVxString name;
    std::int32_t direction = Input;
    CVxGraphNode* owner = nullptr;
    // The output pin an input pin reads; null when unconnected and on output pins.
    SVxGraphPin* connection = nullptr;
};
