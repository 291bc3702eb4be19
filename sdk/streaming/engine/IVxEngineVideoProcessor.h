#pragma once

#include "CVxStreamingComponent.h"

// What the engine asks of its video processor beyond posted events.
class IVxEngineVideoProcessor : public CVxStreamingComponent {
public:
    // Set on the GUI thread before a request starts, while the processor is idle.
    virtual void setCompileMode(bool compile) = 0;
};
