#pragma once

#include "SVxAppFxDeclarations.h"

#include <cstddef>

// One family's table of effects, defined by the family's own file.
struct SVxAppFxFamily {
    const SVxAppFxNamedDeclarations* effects;
    std::size_t count;
};

SVxAppFxFamily VxARSceneDeclarations();
SVxAppFxFamily VxStoryboardDeclarations();
SVxAppFxFamily VxPackagedStoryboardDeclarations();
SVxAppFxFamily VxPlacementDeclarations();
SVxAppFxFamily VxFaceDeclarations();
SVxAppFxFamily VxColorDeclarations();
SVxAppFxFamily VxBlurDeclarations();
SVxAppFxFamily VxKeyingDeclarations();
SVxAppFxFamily VxWarpDeclarations();
SVxAppFxFamily VxStylizeDeclarations();
SVxAppFxFamily VxTransitionDeclarations();
SVxAppFxFamily VxAudioDeclarations();
