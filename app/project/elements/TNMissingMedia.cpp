/*
 * Both queries walk the tracks by index and ask each clip for its lost-path attachment, whose text
 * is the path of the file a placeholder stands in for. One gathers the distinct paths over the
 * video and audio tracks, the other tells for a single path which kinds of row hold it, and
 * neither changes the timeline.
 */
#include "TNMissingMedia.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNClipElements_p.h"

namespace {

QString lostPathOf(const CTNClip* clip)
{
    return clip ? clip->getAttachment(QLatin1String(kLostPathAttachment)) : QString();
}

// The file must not be empty: a null clip yields an empty text, which would compare equal.
bool standsForFile(const CTNTrack* track, const QString& file)
{
    for (int index = 0; track && index < track->getClipCount(); ++index) {
        if (lostPathOf(track->getClipByIndex(index)) == file)
            return true;
    }
    return false;
}

void addMissingOf(const CTNTrack* track, QStringList* files)
{
    if (!track)
        return;
    for (int index = 0; index < track->getClipCount(); ++index) {
        const QString lost = lostPathOf(track->getClipByIndex(index));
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

STNLostMediaRows lostMediaRows(const CTNTimeline& timeline, const QString& file)
{
    STNLostMediaRows rows;
    // Starts at 1 to pass over the background track, which missingMediaFiles does include: a file
    // lost only there is listed but gives false for both rows.
    for (int index = 1; index < timeline.getVideoTrackCount() && !rows.video; ++index)
        rows.video = standsForFile(timeline.getVideoTrackByIndex(index), file);
    for (int index = 0; index < timeline.getAudioTrackCount() && !rows.sound; ++index)
        rows.sound = standsForFile(timeline.getAudioTrackByIndex(index), file);
    return rows;
}
