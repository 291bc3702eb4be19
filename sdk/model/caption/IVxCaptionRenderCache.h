#pragma once

#include "CVxRefCountedObjBase.h"

class CVxProjCaption;

// What a caption's renderer keeps between frames. The caption drops the cached objects on every
// layout change and clears the back pointer when it is destroyed.
class IVxCaptionRenderCache : public CVxRefCountedObjBase {
public:
    virtual void dropCachedObjects() = 0;
    virtual void clearCaption() = 0;
};
