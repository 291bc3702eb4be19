// The compact form of a track read back: its wrappers made again over an SDK track that already
// holds its clips and transitions.
#include "TNTrackSnapshot_p.h"

#include "CTNAudioClip.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamReader.h"
#include "TNClipElements_p.h"
#include "TNElementValues_p.h"
#include "TNTrackElements_p.h"
#include "TNTransitionElements_p.h"
#include "TNXmlText_p.h"

namespace {

// The first wrapper already made again for the same file, which the second part of a split clip,
// written without the application's paths, takes them from.
const CTNClip* earlierOfFile(const QList<QSharedPointer<CTNClip>>& clips, const QString& path, bool withPublicPath)
{
    // The list is searched from its front, so the earliest match wins. With withPublicPath set, a
    // match that has no public path is passed over and the search goes on. The returned pointer is
    // borrowed; the list keeps the wrapper alive.
    for (const QSharedPointer<CTNClip>& clip : clips) {
        if (QString::localeAwareCompare(clip->getFilePath(), path) == 0
            && (!withPublicPath || !clip->getPublicPath().isEmpty()))
            return clip.data();
    }
    return nullptr;
}

// Gives a wrapper that holds only paths and a name; rebuildClip then loads it from its SDK clip
// and puts it in the list.
QSharedPointer<CTNClip> newVideoWrapper(
    const CVxXmlStreamAttributes& attributes, CTNTrack& track, const QList<QSharedPointer<CTNClip>>& clips)
{
    const QString path = textAttribute(attributes, "path");
    QSharedPointer<CTNVideoClip> wrapper(new CTNVideoClip(path, &track));
    if (!textAttribute(attributes, "oriPath").isEmpty())
        wrapper->setOriPath(textAttribute(attributes, "oriPath"));
    if (!textAttribute(attributes, "reversePath").isEmpty())
        wrapper->setReversePath(textAttribute(attributes, "reversePath"));
    if (!textAttribute(attributes, "publicPath").isEmpty()) {
        wrapper->setPublicPath(textAttribute(attributes, "publicPath"));
    } else if (const CTNClip* earlier = earlierOfFile(clips, path, false)) {
        wrapper->setPublicPath(earlier->getPublicPath());
        wrapper->setReversePath(earlier->getReversePath());
        wrapper->setDisplayName(earlier->getDisplayName());
    }
    // Set after the values taken from an earlier clip, so that a name in the element itself wins.
    if (!textAttribute(attributes, "displayName").isEmpty())
        wrapper->setDisplayName(textAttribute(attributes, "displayName"));
    return wrapper;
}

// Unlike the video form, it accepts only an earlier clip that has a public path, and takes nothing
// else from it.
QSharedPointer<CTNClip> newAudioWrapper(
    const CVxXmlStreamAttributes& attributes, CTNTrack& track, const QList<QSharedPointer<CTNClip>>& clips)
{
    const QString path = textAttribute(attributes, "path");
    QSharedPointer<CTNAudioClip> wrapper(new CTNAudioClip(path, &track));
    if (!textAttribute(attributes, "publicPath").isEmpty())
        wrapper->setPublicPath(textAttribute(attributes, "publicPath"));
    else if (const CTNClip* earlier = earlierOfFile(clips, path, true))
        wrapper->setPublicPath(earlier->getPublicPath());
    if (!textAttribute(attributes, "displayName").isEmpty())
        wrapper->setDisplayName(textAttribute(attributes, "displayName"));
    return wrapper;
}

// A wrapper of the SDK clip at the element's in point, appended to the list; null without one.
QSharedPointer<CTNClip> rebuildClip(const CVxXmlStreamAttributes& attributes, CTNTrack& track,
    const CVxProjTrack* sdkTrack, QList<QSharedPointer<CTNClip>>& clips)
{
    // The in point is the only link between element and SDK clip, so the SDK track must already be
    // in the state the snapshot describes. Without an SDK track no clip is found.
    CVxProjClip* sdkClip
        = sdkTrack ? sdkTrack->getClipByTimelinePosition(timeAttribute(attributes, "inPoint")) : nullptr;
    if (!sdkClip)
        return nullptr;
    QSharedPointer<CTNClip> wrapper;
    if (isVideoTrack(track)) {
        // The wrapper is made before it joins the list, so the search for an earlier clip of the
        // same file cannot find the wrapper itself.
        wrapper = newVideoWrapper(attributes, track, clips);
        // Both casts rest on the track's kind: a video track gets a video wrapper just above, and
        // its SDK clips are taken to be video clips.
        static_cast<CTNVideoClip&>(*wrapper).loadFromVxsClip(static_cast<CVxProjVideoClip*>(sdkClip));
    } else {
        wrapper = newAudioWrapper(attributes, track, clips);
        wrapper->loadFromVxsClip(sdkClip);
    }
    clips.append(wrapper);
    return wrapper;
}

// Elements are handled in document order, which lets a later clip borrow from those before it.
void rebuildClips(CVxXmlStreamReader& reader, CTNTrack& track, QList<QSharedPointer<CTNClip>>& clips)
{
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track.getVxsTrack(&sdkTrack);
    while (reader.readNextStartElement()) {
        QSharedPointer<CTNClip> clip;
        if (reader.name() == trackElementNames(track).clip)
            clip = rebuildClip(reader.attributes(), track, sdkTrack.get(), clips);
        // Null stands for an element of another name as well as for a place without SDK clip; both
        // are passed over whole, so the loop goes on at the next sibling.
        if (!clip)
            reader.skipCurrentElement();
        else if (isVideoTrack(track))
            readVideoClipProperties(reader, static_cast<CTNVideoClip&>(*clip), false, ETNClipEffects::Rebind);
        else
            readAudioClipProperties(reader, *clip, false, ETNClipEffects::Rebind);
    }
}

} // namespace

// The results go into the caller's containers. Clips are appended, so wrappers already in the list
// stay and can also lend their paths.
void readTrackSnapshot(CVxXmlStreamReader& reader, CTNTrack& track, QList<QSharedPointer<CTNClip>>& clips,
    QMap<int, QSharedPointer<CTNTransition>>& transitions)
{
    const STNTrackElementNames& names = trackElementNames(track);
    // An element of the other track kind is consumed to its end with both containers untouched.
    if (!(reader.name() == names.track)) {
        reader.skipCurrentElement();
        return;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == names.clips)
            rebuildClips(reader, track, clips);
        else if (isElement(reader, "transitions"))
            rebuildTransitions(reader, track, transitions);
        else
            reader.skipCurrentElement();
    }
}
