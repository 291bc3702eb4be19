#pragma once

#include "CVxString.h"
#include "SVxTextTrackDesc.h"

// Reads a caption's text-track style from its storyboard description: the "storyboard" start tag,
// the first "textTrack" start tag, that track's own "complexRender" child and the first "spanList".
// Only those pieces are parsed. desc is reset to its defaults first; a description without a
// "storyboard" or a "textTrack" tag leaves them. Nothing is reported: text that is not a number
// reads as 0. Any thread; the attribute names are gathered once per process.
void readTextTrackDesc(const CVxString& description, SVxTextTrackDesc& desc);
