#pragma once

#include "CVxStoryboardTrack.h"
#include "CVxXmlStreamReader.h"

// The readers of a storyboard text track's text, beside the document reader
// (VxStoryboardDocumentReader.h), whose reader contract they share. Effects are read with the
// track's clip duration as owner duration.

// With the reader on the "textTrack" start element: a new text description for the track from
// the element's attributes. It reads no children.
void ParseStoryboardTextDesc(CVxStoryboardTrack& track, CVxXmlStreamReader& reader);
// The "charAnimationDesc" and "textAnimatorDesc" children; skipped unless the track has a text
// description with charAnimation set.
void ParseStoryboardCharAnimationDesc(CVxStoryboardTrack& track, CVxXmlStreamReader& reader, double ownerDuration);
void ParseStoryboardTextAnimatorDesc(CVxStoryboardTrack& track, CVxXmlStreamReader& reader, double ownerDuration);
// Once every child of the text track was read: the complex render prepared for the font size, or
// the default one made from the plain style.
void FinishStoryboardTextDesc(CVxStoryboardTrack& track);
