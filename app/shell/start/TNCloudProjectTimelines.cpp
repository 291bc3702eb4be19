/*
 * Turns an installed cloud project into timelines, one ratio per call. Each call hands the ratio's
 * footage to the bridge, has it create the timeline, lists the video and the audio media, and
 * stores the timeline with both lists under its ratio. The caller passes the same build object to
 * each call, which carries the project name and the timelines made so far from one ratio to the
 * next.
 */
#include "TNCloudProjectTimelines.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "STNFootageResInfo.h"

#include <QDebug>

namespace {

void appendClips(const CTNTrack& track, QList<STNFootageResInfo>* records)
{
    const QString black = CTNEngineManager::getDefaultBlackImagePath();
    const QString transparent = CTNEngineManager::getDefaultTransparentImagePath();
    for (int index = 0; index < track.getClipCount(); ++index) {
        const CTNClip* clip = track.getClipByIndex(index);
        if (!clip || clip->getFilePath().isEmpty() || clip->getFilePath() == black
            || clip->getFilePath() == transparent)
            continue;
        STNFootageResInfo record;
        record.path = clip->getFilePath();
        record.publicPath = clip->getPublicPath();
        record.displayName = clip->getDisplayName();
        records->append(record);
    }
}

// The ratio must match the group's exactly and the first match wins; without one the result is an
// empty list, which the caller hands to the bridge all the same.
QList<STNFootageInfo> footageOf(const SProjectInfo& project, const QString& ratio)
{
    for (const STNFootageGroup& group : project.footageInfos) {
        if (group.aspectRatio == ratio)
            return group.infos;
    }
    return {};
}

} // namespace

bool getAllClipPath(CTNTimeline* timeline, QStringList* out, bool video)
{
    // Cleared before the null test, so that a failed call does not leave the previous ratio's list
    // behind.
    out->clear();
    if (!timeline)
        return false;
    QList<STNFootageResInfo> records;
    if (video) {
        for (int index = 1; index < timeline->getVideoTrackCount(); ++index) {
            const CTNVideoTrack* track = timeline->getVideoTrackByIndex(index);
            // The first clip's kind decides for the whole track; the count is tested before it, so
            // an empty track is never asked for clip 0.
            if (!track || track->getClipCount() == 0 || track->getClipByIndex(0)->getClipKind() != 0)
                continue;
            appendClips(*track, &records);
        }
    } else {
        for (int index = 0; index < timeline->getAudioTrackCount(); ++index) {
            if (const CTNAudioTrack* track = timeline->getAudioTrackByIndex(index))
                appendClips(*track, &records);
        }
    }
    *out = CTNEngineManager::getJsonStrByFootageInfo(records, !video);
    return true;
}

void addRatioTimeline(CTNEngineManager& bridge, const SProjectInfo& project, const QString& packageId,
    const QString& ratio, const QString& resourceFolder, TNCloudProjectBuild* build)
{
    bridge.setProjectFootageInfos(footageOf(project, ratio));
    const QSharedPointer<CTNTimeline> timeline = bridge.createProjectTimelineFromTemplate(packageId, resourceFolder, 0);
    if (!timeline) {
        CVxMessageLogger().error("loadTimelineAfterInstall::createDefaultTemplateTimeline failed!");
        return;
    }
    // Listed before the steps that can return early, so that the caller can destroy this timeline
    // even when its ratio is not stored.
    build->timelines.append(timeline);
    const std::int64_t length = timeline->getMaxOutPointExceptBackgroundTrack();
    qDebug() << "timeline duration:" << length;
    if (!getAllClipPath(timeline.data(), &build->footages, true)) {
        CVxMessageLogger().error("loadTimelineAfterInstall::getAllVideoClipPath failed!");
        return;
    }
    if (!getAllClipPath(timeline.data(), &build->audioFootages, false)) {
        CVxMessageLogger().error("loadTimelineAfterInstall::getAllAudioClipPath failed!");
        return;
    }
    // The first call to get this far takes the title. With an empty title it ends here: nothing is
    // stored for the ratio and the main timeline stays unset.
    if (build->projectName.isEmpty()) {
        build->projectName = project.title;
        if (build->projectName.isEmpty())
            return;
        qDebug() << "project name:" << build->projectName;
    }
    bridge.saveRatioTimelineData(ratio, timeline.data(), length, build->footages, build->audioFootages);
    // The main timeline is one of those in the list, not a further one to destroy.
    if (ratio == project.defaultAspectRatio)
        build->mainTimeline = timeline;
}
