#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxGraphicsPath.h"
#include "CVxString.h"

// The state that one use of "shape" keeps from render to render: the outline and what it was built
// from, so that steady shape parameters cost no path building.
struct SVxShapeOutlineKey {
    // -1 before any outline, else the shape type.
    std::int32_t type = -1;
    float centerX = 0;
    float centerY = 0;
    float width = 0;
    float height = 0;
    float radius = 0;
    CVxString pathText;
};

class CVxShapeContext : public CVxBaseEffectContext {
public:
    explicit CVxShapeContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    void OnCleanup(void*, void*, void*) override { Empty(); }
    void Empty()
    {
        path.reset();
        key = SVxShapeOutlineKey();
    }

    CVxRefPtr<CVxGraphicsPath> path;
    SVxShapeOutlineKey key;
};
