#pragma once

#include "VxTransitionWindow_p.h"

class IVxProjContextResources;

// Where the sound of two touching clips crossfades: the transition's window, narrowed to where the
// outgoing clip's file still has sound past the cut, so that its sound reaches silence where its
// file ends instead of stopping halfway down; and, while the window stays open, to where the
// incoming clip's file has sound before the cut, so that it does not come in halfway up.
// resources probe the files; without them, or for a clip whose length they cannot tell, the
// transition's window.
SVxTransitionWindow VxSoundTransitionWindow(const CVxProjClip& source, const CVxProjClip& target, std::int64_t half,
    std::int64_t lastEnd, IVxProjContextResources* resources);

// Whether neither clip's file has sound across their cut: the outgoing one ends at it and the
// incoming one starts at it, so that a crossfade would join sound to silence on both sides.
// resources as above; without them, or for a clip whose length they cannot tell, false.
bool VxNoSoundAcrossCut(const CVxProjClip& source, const CVxProjClip& target, IVxProjContextResources* resources);
