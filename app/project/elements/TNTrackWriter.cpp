// The element of one track, whole or in its compact form.
#include "TNTrackElements_p.h"

#include "CTNTrack.h"
#include "CVxMessageLogger.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoClip.h"
#include "TNAttachmentsElement_p.h"
#include "TNClipElements_p.h"
#include "TNElementValues_p.h"
#include "TNTransitionElements_p.h"

#include <QXmlStreamWriter>

namespace {

const STNTrackElementNames kVideoNames { QStringLiteral("videoTrack"), QStringLiteral("videos"),
    QStringLiteral("video") };
const STNTrackElementNames kAudioNames { QStringLiteral("audioTrack"), QStringLiteral("audios"),
    QStringLiteral("audio") };

} // namespace

bool isVideoTrack(const CTNTrack& track)
{
    return track.getTrackType() == CTNTrack::kVideoTrack;
}

const STNTrackElementNames& trackElementNames(const CTNTrack& track)
{
    return isVideoTrack(track) ? kVideoNames : kAudioNames;
}

void writeTrack(QXmlStreamWriter& writer, const CTNTrack& track, ETNTrackForm form)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    if (!sdkTrack)
        return;
    const STNTrackElementNames& names = trackElementNames(track);
    const bool video = isVideoTrack(track);
    const ETNClipPath clipPath = form == ETNTrackForm::Document ? ETNClipPath::Lost : ETNClipPath::InUse;
    float left = 0.0f;
    float right = 0.0f;
    sdkTrack->getVolumeGain(&left, &right);
    writer.writeStartElement(names.track);
    writer.writeAttribute(QStringLiteral("volume"), numberText(left));
    writer.writeAttribute(QStringLiteral("uiIndex"), QString::number(track.getUiIndex()));
    const std::uint32_t count = sdkTrack->getClipCount();
    if (count > 0) {
        writer.writeStartElement(names.clips);
        for (std::uint32_t index = 0; index < count; ++index) {
            const CVxProjClip* clip = sdkTrack->getClipByIndex(index);
            if (!clip)
                CVxMessageLogger().error() << "clip is null, index: " << index;
            else if (video)
                writeVideoClip(writer, static_cast<const CVxProjVideoClip&>(*clip), track, clipPath);
            else
                writeAudioClip(writer, *clip, track, clipPath);
        }
        writer.writeEndElement();
    }
    // An audio track writes its transitions always, a video track only where there is a cut.
    if (!video || count > 1)
        writeTransitions(writer, track);
    if (form == ETNTrackForm::Document)
        writeAttachments(writer, sdkTrack.get());
    writer.writeEndElement();
}
