/*
 * Reads the video and audio track lists of a timeline and appends the tracks to desc. Each track
 * is built as a local record, takes its volume from the start tag, then fills its lists from the
 * children and is moved into desc when its element ends. Clips, captions, stickers and effects are
 * left to their own readers; transitions are read here for both kinds of track. The list level
 * walks into unknown elements, whereas inside a track they are skipped whole.
 */
#include "VxTemplateTracks_p.h"

#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateCaptions_p.h"
#include "VxTemplateClips_p.h"
#include "VxTemplateEffects_p.h"
#include "VxTemplateList_p.h"
#include "VxXmlChildElements_p.h"

namespace {

// Serves video and audio tracks alike and reads the full set of attributes. The audio caller then
// resets the ones that do not apply to it.
SVxTemplateTransitionDesc readTransition(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateTransitionDesc transition;
    transition.srcIndex = values.integer(CVxLatin1String("srcIndex"));
    values.readText(CVxLatin1String("defType"), transition.defType);
    values.readText(CVxLatin1String("defName"), transition.defName);
    values.readTime(CVxLatin1String("duration"), transition.duration);
    values.readInteger(CVxLatin1String("matchMode"), transition.matchMode);
    values.readText(CVxLatin1String("replaceId"), transition.replaceId);
    values.readText(CVxLatin1String("displayName"), transition.displayName);
    reader.skipCurrentElement();
    return transition;
}

// The track is appended even when it has no clips, so the order and number of new entries in
// desc.videoTracks follow the track elements. It stays outside desc until complete, because the
// clip reader is given desc as well and may change it meanwhile.
void readVideoTrack(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    SVxTemplateTrackDesc track;
    CVxTemplateAttributes(attributes).readReal(CVxLatin1String("volume"), track.volume);
    // The children may come in any order, and repeated lists of one kind add to the same vector.
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("videos"))
            VxReadTemplateVideoClips(reader, track, desc, context);
        else if (reader.name() == CVxLatin1String("transitions"))
            VxReadTemplateList(reader, "transition", [&] { track.transitions.push_back(readTransition(reader)); });
        else if (reader.name() == CVxLatin1String("captions"))
            VxReadTemplateCaptions(reader, track.captions);
        else if (reader.name() == CVxLatin1String("compoundCaptions"))
            VxReadTemplateCompoundCaptions(reader, track.compoundCaptions);
        else if (reader.name() == CVxLatin1String("stickers"))
            VxReadTemplateStickers(reader, track.stickers);
        else if (reader.name() == CVxLatin1String("trackVideoFxs"))
            VxReadTemplateTrackVideoFxs(reader, track.trackVideoFxs);
        else
            reader.skipCurrentElement();
        return true;
    });
    // A track cut off by the end of the file keeps what was read of it.
    desc.videoTracks.push_back(std::move(track));
}

void readAudioTrack(CVxXmlStreamReader& reader, SVxTemplateDesc& desc)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    SVxTemplateAudioTrackDesc track;
    CVxTemplateAttributes(attributes).readReal(CVxLatin1String("volume"), track.volume);
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("audios"))
            VxReadTemplateAudioClips(reader, track);
        else if (reader.name() == CVxLatin1String("transitions"))
            VxReadTemplateList(reader, "transition", [&] {
                // A "matchMode" of 2 in the file is read here like that of a video transition and
                // then set back to 0 below, so stray attributes do not reach the audio track.
                SVxTemplateTransitionDesc transition = readTransition(reader);
                // Audio transitions carry neither.
                transition.matchMode = 0;
                transition.displayName.clear();
                track.transitions.push_back(std::move(transition));
            });
        else
            reader.skipCurrentElement();
        return true;
    });
    // Like video tracks, an audio track without clips still gets its entry.
    desc.audioTracks.push_back(std::move(track));
}

// Other elements of the list are walked into: a track inside one still counts.
template <typename ReadTrack>
void readTrackList(CVxXmlStreamReader& reader, const char* listName, const char* trackName, ReadTrack readTrack)
{
    // The walk stops at the first end tag with the list's name. readTrack has to consume its whole
    // track, so that the walk does not see the tags inside it; a track wrapped in an unknown group
    // element is reached because the group itself is not skipped.
    VxWalkTemplateElement(reader, listName, [&] {
        if (reader.name() == CVxLatin1String(trackName))
            readTrack();
    });
}

} // namespace

void VxReadTemplateAudioTracks(CVxXmlStreamReader& reader, SVxTemplateDesc& desc)
{
    // No read context is needed here, as the audio clip reader takes the track alone and loads no
    // nested templates.
    readTrackList(reader, "audioTracks", "audioTrack", [&] { readAudioTrack(reader, desc); });
}

void VxReadTemplateVideoTracks(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    // The context is passed down unchanged to the clip reader, which needs it for clips that are
    // templates themselves.
    readTrackList(reader, "videoTracks", "videoTrack", [&] { readVideoTrack(reader, desc, context); });
}
