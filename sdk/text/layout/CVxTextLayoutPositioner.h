#pragma once

#include "CVxRefCountedObjBase.h"

// The base of the objects that place laid-out text (layout units, y down) into a scene. Shared by
// reference count and immutable.
class CVxTextLayoutPositioner : public CVxRefCountedObjBase {
protected:
    ~CVxTextLayoutPositioner() override = default;
};
