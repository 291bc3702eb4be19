// The tracks of a document read into a timeline: each clip added at its in point, then its
// settings, then the track's transitions.
#include "TNTrackElements_p.h"

#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTrack.h"
#include "CVxXmlStreamReader.h"
#include "TNAttachmentsElement_p.h"
#include "TNClipElements_p.h"
#include "TNClipPlacement_p.h"
#include "TNElementValues_p.h"
#include "TNReadChanges_p.h"
#include "TNTimelineItemElements.h"
#include "TNTransitionElements_p.h"
#include "TNXmlText_p.h"

#include <algorithm>

namespace {

// The clip of one clip element, added to the track with what only the application keeps of it;
// null, noted as a change of the read, when the model refuses it. lost tells whether a placeholder
// stands in for the file.
CTNClip* addClip(const CVxXmlStreamAttributes& attributes, CTNTrack& track, bool baseTrack, bool* lost)
{
    const bool video = isVideoTrack(track);
    const QString saved = baseTrack ? CTNEngineManager::getDefaultBlackImagePath() : textAttribute(attributes, "path");
    const STNClipMedia media = clipMedia(saved, video, integerAttribute(attributes, "avfileType"));
    *lost = media.lost;
    const QString& path = media.path;
    const std::int64_t inPoint = timeAttribute(attributes, "inPoint");
    std::int64_t trimIn = timeAttribute(attributes, "trimIn", -1);
    std::int64_t trimOut = timeAttribute(attributes, "trimOut", -1);
    keepTrimsWithinMedia(media, &trimIn, &trimOut);
    // Clips are written in the order of their places: one that starts before the end of the clip
    // before it cuts that clip where it lies.
    const CTNClip* before = track.getClipCount() > 0 ? track.getClipByIndex(track.getClipCount() - 1) : nullptr;
    if (before && inPoint < before->getOutPoint()) {
        noteReadChange("the clip of %s at %lld starts inside the clip before it, which it cuts",
            saved.toUtf8().constData(), (long long)inPoint);
    }
    CTNClip* clip = trimIn == -1
        ? track.addClip(path, inPoint)
        : track.addClip(path, inPoint, trimIn, trimOut, video ? textAttribute(attributes, "oriPath") : QString(),
            video ? textAttribute(attributes, "reversePath") : QString(), textAttribute(attributes, "publicPath"),
            textAttribute(attributes, "displayName"));
    if (!clip) {
        noteReadChange("the clip of %s at %lld has no place on its track and is left out", saved.toUtf8().constData(),
            (long long)inPoint);
        return nullptr;
    }
    if (*lost)
        clip->setAttachment(QLatin1String(kLostPathAttachment), saved);
    if (video && !textAttribute(attributes, "oriPath").isEmpty())
        clip->setOriPath(textAttribute(attributes, "oriPath"));
    if (video && !textAttribute(attributes, "reversePath").isEmpty())
        clip->setReversePath(textAttribute(attributes, "reversePath"));
    if (!textAttribute(attributes, "publicPath").isEmpty())
        clip->setPublicPath(textAttribute(attributes, "publicPath"));
    if (!textAttribute(attributes, "displayName").isEmpty())
        clip->setDisplayName(textAttribute(attributes, "displayName"));
    return clip;
}

void readClips(CVxXmlStreamReader& reader, CTNTrack& track, bool baseTrack)
{
    while (reader.readNextStartElement()) {
        bool lost = false;
        if (!(reader.name() == trackElementNames(track).clip)) {
            leaveOutElement(reader, "clips");
            continue;
        }
        CTNClip* clip = addClip(reader.attributes(), track, baseTrack, &lost);
        if (!clip) {
            reader.skipCurrentElement();
            continue;
        }
        if (isVideoTrack(track))
            readVideoClipProperties(reader, static_cast<CTNVideoClip&>(*clip), false, ETNClipEffects::Replace);
        else
            readAudioClipProperties(reader, *clip, false, ETNClipEffects::Replace);
        // A file that is back plays again; what the document remembered of its loss goes.
        if (!lost)
            clip->removeAttachment(QLatin1String(kLostPathAttachment));
    }
}

// The track element's attributes and children; the first video track without a row is the base
// track, whose clips are the black picture of this computer.
void readTrack(CVxXmlStreamReader& reader, CTNTrack& track, bool firstVideoTrack)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(CVxLatin1String("volume")))
        track.setVolume(std::max(0.0f, numberAttribute(attributes, "volume")));
    track.setUiIndex(integerAttribute(attributes, "uiIndex", -1));
    const bool baseTrack = firstVideoTrack && track.getUiIndex() == -1;
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    while (reader.readNextStartElement()) {
        if (reader.name() == trackElementNames(track).clips)
            readClips(reader, track, baseTrack);
        else if (isElement(reader, "transitions"))
            readTransitions(reader, track);
        else if (isElement(reader, "trackCaptions") && isVideoTrack(track))
            readTrackCaptions(reader, static_cast<CTNVideoTrack&>(track));
        else if (isElement(reader, "trackCompoundCaptions") && isVideoTrack(track))
            readTrackCompoundCaptions(reader, static_cast<CTNVideoTrack&>(track));
        else if (isElement(reader, "trackStickers") && isVideoTrack(track))
            readTrackStickers(reader, static_cast<CTNVideoTrack&>(track));
        else if (isElement(reader, "attachments"))
            readAttachments(reader, sdkTrack.get());
        else
            leaveOutElement(reader, "track");
    }
}

template <typename Append> void readTracks(CVxXmlStreamReader& reader, const char* element, const Append& append)
{
    bool first = true;
    while (reader.readNextStartElement()) {
        CTNTrack* track = isElement(reader, element) ? append() : nullptr;
        if (!track) {
            leaveOutElement(reader, "tracks");
            continue;
        }
        readTrack(reader, *track, first && isVideoTrack(*track));
        first = false;
    }
}

} // namespace

void readVideoTracks(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    readTracks(reader, "videoTrack", [&timeline]() -> CTNTrack* { return timeline.appendVideoTrack(); });
}

void readAudioTracks(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    readTracks(reader, "audioTrack", [&timeline]() -> CTNTrack* { return timeline.appendAudioTrack(); });
}
