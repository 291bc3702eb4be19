#pragma once

class CTNVideoClip;
class CVxProjVideoClip;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The "positioner" element of a video clip: its property effect's placement, fill, background and
// animation packages as named attributes, the effect's other parameters in "fxParams" and its
// attachments. Written only for a clip whose own crop is switched off and whose property effect
// exists.
void writePositioner(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip);
// The reader stands on "positioner": switches the clip's own crop off and gives its property
// effect the attributes present, reading to the end element. A background picture is looked for
// by its name in "/clipbackground/" of the application-data folder, else through the bridge's
// map of downloaded backgrounds, else left empty; a name or package id that is no single name of
// a folder is not taken.
void readPositioner(CVxXmlStreamReader& reader, CTNVideoClip& clip);
