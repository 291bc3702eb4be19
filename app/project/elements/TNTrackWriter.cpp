// The element of one track, whole or in its compact form.
#include "TNTrackElements_p.h"

#include "CTNTrack.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNClipElements_p.h"
#include "TNElementValues_p.h"
#include "TNTimelineItemElements.h"
#include "TNTransitionElements_p.h"
#include "TNXmlText_p.h"

namespace {

// The first name opens the track's element and the second the list of its clips, so the order
// inside the braces matters.
const STNTrackElementNames kVideoNames { CVxLatin1String("videoTrack"), CVxLatin1String("videos"),
    CVxLatin1String("video") };
const STNTrackElementNames kAudioNames { CVxLatin1String("audioTrack"), CVxLatin1String("audios"),
    CVxLatin1String("audio") };

} // namespace

bool isVideoTrack(const CTNTrack& track)
{
    return track.getTrackType() == CTNTrack::kVideoTrack;
}

// A track of any type other than video gets the audio names.
const STNTrackElementNames& trackElementNames(const CTNTrack& track)
{
    return isVideoTrack(track) ? kVideoNames : kAudioNames;
}

void writeTrack(CVxXmlStreamWriter& writer, const CTNTrack& track, ETNTrackForm form)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    // Returning before the start element is written keeps the output balanced: a track without an
    // SDK object leaves no trace in it.
    if (!sdkTrack)
        return;
    const STNTrackElementNames& names = trackElementNames(track);
    const bool video = isVideoTrack(track);
    const ETNClipPath clipPath = form == ETNTrackForm::Document ? ETNClipPath::Lost : ETNClipPath::InUse;
    float left = 0.0f;
    float right = 0.0f;
    sdkTrack->getVolumeGain(&left, &right);
    writer.writeStartElement(names.track);
    writeAttribute(writer, "volume", numberText(left));
    writeAttribute(writer, "uiIndex", QString::number(track.getUiIndex()));
    const std::uint32_t count = sdkTrack->getClipCount();
    // A track without clips gets no list element at all, not an empty one.
    if (count > 0) {
        writer.writeStartElement(names.clips);
        for (std::uint32_t index = 0; index < count; ++index) {
            // A null clip is logged and passed over, and the rest are still written. Both forms
            // ask for ETNClipForm::Document here, so a track's video clips never carry the
            // "propertyFx" element; the forms differ in the clip path, Lost for a document and
            // InUse for the compact form.
            const CVxProjClip* clip = sdkTrack->getClipByIndex(index);
            if (!clip)
                CVxMessageLogger().error() << "clip is null, index: " << index;
            else if (video)
                writeVideoClip(
                    writer, static_cast<const CVxProjVideoClip&>(*clip), track, clipPath, ETNClipForm::Document);
            else
                writeAudioClip(writer, *clip, track, clipPath);
        }
        writer.writeEndElement();
    }
    // An audio track writes its transitions always, a video track only where there is a cut.
    if (!video || count > 1)
        writeTransitions(writer, track);
    // The test for video must come first, as the casts below rely on it. The compact form has
    // nothing after its transitions.
    if (form == ETNTrackForm::Document && video) {
        writeTrackCaptions(writer, static_cast<const CTNVideoTrack&>(track));
        writeTrackCompoundCaptions(writer, static_cast<const CTNVideoTrack&>(track));
        writeTrackStickers(writer, static_cast<const CTNVideoTrack&>(track));
    }
    if (form == ETNTrackForm::Document)
        writeAttachments(writer, sdkTrack.get());
    writer.writeEndElement();
}
