#pragma once

class CTNTimeline;
class QXmlStreamWriter;

// The "timeline" element of the timeline's SDK timeline; nothing, after the error record, when it
// holds none.
void writeTimeline(QXmlStreamWriter& writer, const CTNTimeline& timeline);
