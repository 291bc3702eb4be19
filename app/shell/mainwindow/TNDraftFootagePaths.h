#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class CTNTimeline;

// What the main edit window makes of an opened draft's footage lists.

// The paths of a footage list ("footages" for video, else "audioFootages"), each followed by "|"
// and its public path when it has one. The list as it was when it is no footage list or holds none.
QStringList footagePathList(const QStringList& footages, bool video);

// Local path to public path from "<local>|<public>" strings, the lists taken in order and a later
// pair replacing an earlier one; strings of another shape and those without a local path are passed
// over.
QMap<QString, QString> publicPathMap(const QList<QStringList>& pathLists);

// The file paths of the timeline's media clips: every clip of the video tracks but the black
// background track, and of the audio tracks; a path for each clip.
QStringList usedMediaPaths(const CTNTimeline& timeline);
