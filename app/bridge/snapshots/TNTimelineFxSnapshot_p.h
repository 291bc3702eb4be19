#pragma once

class CTNTimelineFilter;
class CVxProjTimelineFilter;
class QXmlStreamReader;
class QXmlStreamWriter;

// The bridge's own "timelineVideoFx" element of one timeline effect in a snapshot: its row kind,
// length, how it is made again ("builtin", "plugin" or "package" with its name or package id), the
// settings every effect has, then its parameters and attachments as the project document writes
// them. Unlike the document's element it holds neither row, shown name, in point nor z value, so
// that applying it leaves those as they are.
void writeTimelineFxSnapshot(QXmlStreamWriter& writer, const CTNTimelineFilter& fx, CVxProjTimelineFilter& sdkFx);
// The "defName" of the element the reader stands on.
QString timelineFxSnapshotName(const QXmlStreamReader& reader);
// The reader stands on "timelineVideoFx": its settings and the parameters of each "fxParams" go to
// the effect (its attachments stay), and the reader ends on its end element.
void readTimelineFxSnapshot(QXmlStreamReader& reader, CTNTimelineFilter& fx);
