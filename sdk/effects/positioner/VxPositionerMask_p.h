#pragma once

#include "VxPositionerSlots_p.h"

// The positioner's mask: when its settings hold a mask region, the clip is drawn through
// "shape mask" before anything else happens to it.

// The clip masked into a new frame of its own geometry, which then replaces it; unchanged without
// a region. VxResultFailure when "shape mask", its settings or the frame cannot be had, or the mask
// is not drawn: an undrawn frame never takes the clip's place.
VxResult VxMaskPositionerClip(const FVxPositionerSubEffect& subEffect, IVxVideoEffectResourceManager* manager,
    IVxEffectSettings* settings, CVxComPtr<IVxVideoFrame>* clip);
