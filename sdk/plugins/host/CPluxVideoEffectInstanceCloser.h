#pragma once

#include "CVxObject.h"

// Lives on the host's thread and issues DestroyInstance there for the instances that other threads
// released.
class CPluxVideoEffectInstanceCloser : public CVxObject {
protected:
    void customEvent(CVxEvent* event) override;
};
