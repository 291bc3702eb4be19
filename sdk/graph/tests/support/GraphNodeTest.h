#pragma once

#include "CVxGraphParamSet.h"
#include "LoggerTest.h"

#include <memory>
#include <string>

// Effect nodes read from the text of an "effectNode" element against one registry.
class GraphNodeTest : public LoggerTest {
protected:
    // The node's parameter set; the element must be complete.
    std::unique_ptr<CVxGraphParamSet> Node(const std::string& element);

    std::unique_ptr<CVxGraphParamRegistry> registry = std::make_unique<CVxGraphParamRegistry>();
};
