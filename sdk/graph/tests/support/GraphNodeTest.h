#pragma once

#include "CVxGraphEffectInstanceContextSet.h"
#include "CVxGraphParamSet.h"
#include "LoggerTest.h"

#include <memory>
#include <string>

// The parameter set of an effect node read from the text of its complete "effectNode" element.
std::unique_ptr<CVxGraphParamSet> GraphNodeOf(CVxGraphParamRegistry* registry, const std::string& element);

// Instance contexts whose effect contexts the built-in descriptors make, as the renderer's
// sub-effect descriptors would.
std::unique_ptr<CVxGraphEffectInstanceContextSet> BuiltinGraphContextSet();

// Effect nodes read against one registry.
class GraphNodeTest : public LoggerTest {
protected:
    std::unique_ptr<CVxGraphParamSet> Node(const std::string& element) { return GraphNodeOf(registry.get(), element); }

    std::unique_ptr<CVxGraphParamRegistry> registry = std::make_unique<CVxGraphParamRegistry>();
};
