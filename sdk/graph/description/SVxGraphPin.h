#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxGraphNode;

// One input or output of a graph node, held by its graph for as long as the graph lives.
struct SVxGraphPin {
    enum EDirection : std::int32_t { Input = 0, Output = 1 };

    // The reference as written, for example fx1:INPUT2.
    CVxString name;
    std::int32_t direction = Input;
    // From 1: the integer after the last "INPUT" (or "OUTPUT") of the name.
    std::int32_t number = 0;
    CVxGraphNode* owner = nullptr;
    // The output pin an input pin reads; null when unconnected and on output pins.
    SVxGraphPin* connection = nullptr;
};
