#pragma once

#include "SProjectInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class CTNEngineManager;
class CTNTimeline;

// What building a downloaded cloud project's timelines gathers, ratio by ratio: the project name
// (taken once, from the title), the timeline of the default ratio, every timeline built (the
// caller destroys them) and the footage lists of the last ratio built.
struct TNCloudProjectBuild {
    QString projectName;
    QSharedPointer<CTNTimeline> mainTimeline;
    QList<QSharedPointer<CTNTimeline>> timelines;
    QStringList footages;
    QStringList audioFootages;
};

// The footage list of the timeline's media: the video tracks but the first (skipping tracks whose
// first clip is no media clip), or every audio track; placeholders are left out. False only for a
// null timeline.
bool getAllClipPath(CTNTimeline* timeline, QStringList* out, bool video);

// Builds the ratio's timeline from the installed project (its footage handed to the bridge first)
// and keeps it as the ratio's document in the bridge; a ratio that cannot be built is logged and
// left out.
void addRatioTimeline(CTNEngineManager& bridge, const SProjectInfo& project, const QString& packageId,
    const QString& ratio, const QString& resourceFolder, TNCloudProjectBuild* build);
