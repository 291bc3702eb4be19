#include "CTNSDKDataTest.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"

#include <QDebug>

void CTNSDKDataTest::debugSDKTimeLine(CVxProjTimeline* timeline)
{
    qDebug() << "start debug debugSDKTimeLine" << static_cast<const void*>(timeline);
    if (!timeline)
        return;
    for (std::uint32_t index = 0; index < timeline->videoTrackCount(); ++index) {
        const CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(index);
        if (!track) {
            CVxMessageLogger().error() << "video track is null, index: " << index;
            continue;
        }
        qDebug() << "tack index" << index << "clip count:" << track->getClipCount();
    }
}
