#pragma once

#include "CVxString.h"
#include "SVxTextLayoutRequest.h"

class CVxStoryboardTextDesc;

// The layout request of a storyboard text track: every caption is laid out at a font size of 256
// and scaled to the track by scale (font size / 256), so lengths of the description are divided by
// it. A frame caption wraps inside its text frame and aligns vertically in it; any other text breaks
// only where it says and keeps to the top of a 1 x 1 box. Pure; any thread.
void FillTextLayoutRequest(
    const CVxString& text, const CVxStoryboardTextDesc& description, float scale, SVxTextLayoutRequest& request);
