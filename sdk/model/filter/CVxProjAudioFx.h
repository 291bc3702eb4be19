/*
 * Declares a clip filter whose kind and object type are fixed by its constructor.
 */
#pragma once

#include "CVxProjClipFilter.h"

// A clip's audio effect.
class CVxProjAudioFx : public CVxProjClipFilter {
public:
    CVxProjAudioFx(CVxProjClip* clip, CVxAppFxInstance* instance, IVxProjContextResources* resources);

protected:
    // Protected, because the object's life is governed by its reference count.
    ~CVxProjAudioFx() override = default;
};
