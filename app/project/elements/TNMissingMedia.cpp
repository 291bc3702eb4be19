#include "TNMissingMedia.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNClipElements_p.h"

namespace {

void addMissingOf(const CTNTrack* track, QStringList* files)
{
    if (!track)
        return;
    for (int index = 0; index < track->getClipCount(); ++index) {
        const CTNClip* clip = track->getClipByIndex(index);
        const QString lost = clip ? clip->getAttachment(QLatin1String(kLostPathAttachment)) : QString();
        if (!lost.isEmpty() && !files->contains(lost))
            files->append(lost);
    }
}

} // namespace

QStringList missingMediaFiles(const CTNTimeline& timeline)
{
    QStringList files;
    for (int index = 0; index < timeline.getVideoTrackCount(); ++index)
        addMissingOf(timeline.getVideoTrackByIndex(index), &files);
    for (int index = 0; index < timeline.getAudioTrackCount(); ++index)
        addMissingOf(timeline.getAudioTrackByIndex(index), &files);
    return files;
}
