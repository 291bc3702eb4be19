#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>

class CTNClip;
class CTNTrack;
class CTNTransition;
class CVxXmlStreamReader;

// The reader stands on a track's compact form (writeTrack): a wrapper for each clip element, bound
// to the SDK clip at its in point and given the element's settings, is appended to clips, and the
// transitions are made again into the map; elements that find no SDK object are passed over.
void readTrackSnapshot(CVxXmlStreamReader& reader, CTNTrack& track, QList<QSharedPointer<CTNClip>>& clips,
    QMap<int, QSharedPointer<CTNTransition>>& transitions);
