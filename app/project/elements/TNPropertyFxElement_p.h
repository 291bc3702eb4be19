#pragma once

class CTNVideoClip;
class CVxProjVideoClip;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The "propertyFx" element of a snapshot's "video" element: the clip's property effect whole, its
// "fxParams" with every keyframe. Undo and paste take the effect's values and keyframes from it,
// which the positioner of a document neither holds for a clip with its own crop on nor takes away
// on reading. A clip without a property effect gets an empty element, so that reading it sets the
// clip's effect back to its defaults too.
void writePropertyFx(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip);
// The reader stands on "propertyFx": the values and keyframes of the clip's property effect are
// replaced by those of the element, reading to the end element. An empty element makes no
// property effect for a clip without one.
void readPropertyFx(CVxXmlStreamReader& reader, CTNVideoClip& clip);
