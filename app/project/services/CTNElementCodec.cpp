#include "CTNElementCodec.h"

#include "CTNTimelineFilter.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CVxProjVideoClip.h"
#include "TNAttachmentsElement_p.h"
#include "TNClipElements_p.h"
#include "TNFxParamsElement.h"
#include "TNTrackSnapshot_p.h"

#include <QXmlStreamReader>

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

bool CTNElementCodec::writeClipElement(QXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track, bool video) const
{
    if (!video) {
        writeAudioClip(writer, clip, track);
        return true;
    }
    if (clip.objectType() != VxProjVideoClipType)
        return false;
    writeVideoClip(writer, static_cast<const CVxProjVideoClip&>(clip), track);
    return true;
}

void CTNElementCodec::readClipElement(QXmlStreamReader& reader, CTNClip& clip) const
{
    if (reader.name() == QLatin1String("video") && clip.getClipKind() == CTNClip::kVideoClip)
        readVideoClipProperties(reader, static_cast<CTNVideoClip&>(clip), false);
    else
        readAudioClipProperties(reader, clip, false);
}

void CTNElementCodec::writeAttachments(QXmlStreamWriter& writer, const CVxProjObject* object) const
{
    ::writeAttachments(writer, object);
}

void CTNElementCodec::writeFxParams(
    QXmlStreamWriter& writer, CVxAppFxInstance* instance, bool skipDeclaredParams, bool keyframesOnly) const
{
    ::writeFxParams(writer, instance, skipDeclaredParams, keyframesOnly);
}

void CTNElementCodec::readFxParams(QXmlStreamReader& reader, CTNTimelineFilter& fx) const
{
    ::readFxParams(reader, &fx);
}
