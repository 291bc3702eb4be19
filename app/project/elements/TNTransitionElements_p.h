#pragma once

#include <QMap>
#include <QSharedPointer>

class CTNTrack;
class CTNTransition;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// A track's "transitions" element: one "transition" for each cut of the SDK track that has one, by
// the index of the clip before the cut.
void writeTransitions(CVxXmlStreamWriter& writer, const CTNTrack& track);
// The reader stands on "transitions": a wrapper for each element whose SDK transition the track
// holds, bound to it and put into the map at its index unless the map has one there already.
void rebuildTransitions(CVxXmlStreamReader& reader, CTNTrack& track, QMap<int, QSharedPointer<CTNTransition>>& map);
// The reader stands on "transitions" of a track whose clips were just read: each transition is set
// on its cut (a video track's by name or package id, an audio track's by name); one the SDK refuses
// is passed over.
void readTransitions(CVxXmlStreamReader& reader, CTNTrack& track);
