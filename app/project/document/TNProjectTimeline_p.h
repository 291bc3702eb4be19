#pragma once

class CTNTimeline;
class CVxXmlStreamWriter;

// The "timeline" element of the timeline's SDK timeline; nothing, after the error record, when it
// holds none.
void writeTimeline(CVxXmlStreamWriter& writer, const CTNTimeline& timeline);
