// Wrappers made for everything an SDK timeline holds, for the timelines the SDK builds from
// templates.
#include "CTNTimeline.h"

#include "CTNAudioTrack.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoTrack.h"
#include "CVxFxArbitraryData.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjVideoTrack.h"

#include <QDebug>

namespace {

// A template's adjustment group is made of the effects whose group names it so.
bool isAdjustmentGroupMember(const QString& group)
{
    return !group.isEmpty()
        && (group.contains(QLatin1String("fxgroup_adjust")) || group.contains(QLatin1String("regulate")));
}

template <typename Wrapper, typename SdkTrack> QSharedPointer<Wrapper> wrapSdkTrack(SdkTrack* sdkTrack)
{
    QSharedPointer<Wrapper> track(new Wrapper());
    track->attachVxsTrack(VxShareRef<CVxProjTrack>(sdkTrack));
    return track;
}

} // namespace

void CTNTimeline::rebuildFromVxsTimeline(bool forProject)
{
    if (!m_timeline)
        return;
    const std::int64_t contentEnd = getMaxOutPointExceptBackgroundTrack();
    m_videoTracks.clear();
    for (std::uint32_t index = 0; index < m_timeline->videoTrackCount(); ++index) {
        m_videoTracks.append(wrapSdkTrack<CTNVideoTrack>(m_timeline->getVideoTrackByIndex(index)));
        m_videoTracks.last()->rebuildVideoTrack(contentEnd, forProject);
    }
    m_audioTracks.clear();
    for (std::uint32_t index = 0; index < m_timeline->audioTrackCount(); ++index) {
        m_audioTracks.append(wrapSdkTrack<CTNAudioTrack>(m_timeline->getAudioTrackByIndex(index)));
        m_audioTracks.last()->rebuildTrack(forProject);
    }
    rebuildTimelineVideoFxs(forProject);
    rebuildCaptionsAndStickers();
}

// For a project, the members of an adjustment group are numbered by the effects outside any group
// that come before them.
void CTNTimeline::rebuildTimelineVideoFxs(bool forProject)
{
    m_videoFxs.clear();
    int groupNumber = 0;
    for (CVxProjTimelineVideoFx* sdkFx = m_timeline->getFirstTimelineVideoFx(); sdkFx;
         sdkFx = m_timeline->getNextTimelineVideoFx(sdkFx)) {
        const QString name = QString::fromUtf8(sdkFx->getFxName().toQByteArray().constData());
        qDebug() << "***videoFxName***:" << name;
        QSharedPointer<CTNTimelineFilter> fx(
            new CTNTimelineFilter(sdkFx->getInPoint(), sdkFx->getOutPoint() - sdkFx->getInPoint(), name));
        fx->attach(sdkFx);
        if (forProject) {
            if (isAdjustmentGroupMember(fx->getAttachment(QStringLiteral("ZVTemplate-FxGroup")))) {
                fx->setAttachment(QStringLiteral("Adjust"), QStringLiteral("filter%1").arg(groupNumber));
                fx->setDisplayName(tr("Adjust"));
            } else {
                ++groupNumber;
            }
        }
        m_videoFxs.append(fx);
    }
}
