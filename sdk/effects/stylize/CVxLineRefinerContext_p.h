#pragma once

#include "CVxShapeGradientContext_p.h"

// The state that one use of "line refiner" keeps from render to render.
class CVxLineRefinerContext : public CVxShapeGradientContext {
public:
    using CVxShapeGradientContext::CVxShapeGradientContext;
};
