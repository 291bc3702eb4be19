#include "CTNElementCodec.h"

#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CVxProjVideoClip.h"
#include "TNClipElements_p.h"
#include "TNTrackSnapshot_p.h"

void CTNElementCodec::writeClip(QXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track) const
{
    // A video track's clips are video clips.
    if (track.getTrackType() == CTNTrack::kVideoTrack)
        writeVideoClip(writer, static_cast<const CVxProjVideoClip&>(clip), track);
    else
        writeAudioClip(writer, clip, track);
}

void CTNElementCodec::readClipProperties(QXmlStreamReader& reader, CTNClip& clip, bool keepTiming) const
{
    if (clip.getClipKind() == CTNClip::kVideoClip)
        readVideoClipProperties(reader, static_cast<CTNVideoClip&>(clip), keepTiming);
    else
        readAudioClipProperties(reader, clip, keepTiming);
}

void CTNElementCodec::writeTrackSnapshot(QXmlStreamWriter& writer, CTNTrack& track) const
{
    ::writeTrackSnapshot(writer, track);
}

void CTNElementCodec::readTrackSnapshot(QXmlStreamReader& reader, CTNTrack& track,
    QList<QSharedPointer<CTNClip>>& clips, QMap<int, QSharedPointer<CTNTransition>>& transitions) const
{
    ::readTrackSnapshot(reader, track, clips, transitions);
}
