#pragma once

class CTNTimelineFilter;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The bridge's "timelineVideoFx" element of one timeline effect in a snapshot: its row kind,
// length, how it is made again, the settings every effect has, then its "fxParams" and
// "attachments". Unlike the document's element it holds neither row, shown name, in point nor z
// value, so that applying it leaves those as they are. False, writing nothing, for an effect
// without SDK effect.
bool writeTimelineFxSnapshot(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx);
// The reader stands on "timelineVideoFx": its row kind, settings and the parameters of each
// "fxParams" go to the effect, every parameter it leaves out back at its default (its
// attachments stay), reading to its end element.
void readTimelineFxSnapshot(CVxXmlStreamReader& reader, CTNTimelineFilter& fx);
