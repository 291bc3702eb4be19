#pragma once

#include "CVxShapeGradientContext_p.h"

// The state that one use of "line color" keeps from render to render.
class CVxLineColorContext : public CVxShapeGradientContext {
public:
    using CVxShapeGradientContext::CVxShapeGradientContext;
};
