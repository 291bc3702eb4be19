#include "CTNBoundCaptionKeeper.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNVideoTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "ITNElementCodec.h"
#include "TNCaptionBindingSelection.h"

#include <QPair>

#include <cmath>

namespace {

QList<CTNClip*> mediaClipsOf(const CTNTimeline& timeline)
{
    QList<CTNClip*> clips;
    for (int index = 0; index < timeline.getVideoTrackCount(); ++index)
        if (const CTNTrack* track = timeline.getVideoTrackByIndex(index))
            track->getClips(clips);
    for (int index = 0; index < timeline.getAudioTrackCount(); ++index)
        if (const CTNTrack* track = timeline.getAudioTrackByIndex(index))
            track->getClips(clips);
    return clips;
}

using TNListedPairs = QMap<QPair<int, std::int64_t>, CTNClip*>;

// Each listed pair with the clip that lists it, the first one when two do.
TNListedPairs listedPairsOf(const QList<CTNClip*>& clips)
{
    TNListedPairs listed;
    for (CTNClip* clip : clips)
        for (const auto& [zValue, inPoint] : clip->getAutoCaptionList())
            if (!listed.contains({ zValue, inPoint }))
                listed.insert({ zValue, inPoint }, clip);
    return listed;
}

double speedOf(const CTNClip& clip)
{
    return clip.getSpeed() > 0 ? double(clip.getSpeed()) : 1.0;
}

std::int64_t mediaTimeOf(const CTNClip& clip, std::int64_t time)
{
    return clip.getTrimIn() + std::llround(double(time - clip.getInPoint()) * speedOf(clip));
}

bool showsMediaTime(const CTNClip& clip, std::int64_t mediaTime)
{
    return mediaTime >= clip.getTrimIn() && mediaTime < clip.getTrimOut();
}

std::int64_t timeOfMedia(const CTNClip& clip, std::int64_t mediaTime)
{
    return clip.getInPoint() + std::llround(double(mediaTime - clip.getTrimIn()) / speedOf(clip));
}

} // namespace

void CTNBoundCaptionKeeper::beforeEdit(CTNTimeline* timeline)
{
    m_timeline = timeline;
    m_captions.clear();
    m_lists.clear();
    m_removed.clear();
    if (!timeline)
        return;
    const QList<CTNClip*> clips = mediaClipsOf(*timeline);
    for (const CTNClip* clip : clips)
        if (!clip->getAutoCaptionList().empty())
            m_lists.insert(locationOfClip(*clip), clip->getAutoCaptionListText());
    const TNListedPairs listed = listedPairsOf(clips);
    QList<CTNTimelineCaption*> captions;
    timeline->getAllCaptions(captions);
    for (CTNTimelineCaption* caption : captions) {
        Caption noted;
        noted.caption = caption;
        noted.zValue = caption->getZValue();
        noted.inPoint = caption->getInPoint();
        noted.tag = caption->getClipTag();
        noted.inPointAfter = noted.inPoint;
        if (const CTNClip* owner = listed.value({ noted.zValue, noted.inPoint })) {
            noted.bound = true;
            noted.mediaTime = mediaTimeOf(*owner, noted.inPoint);
            noted.shown = showsMediaTime(*owner, noted.mediaTime);
        }
        m_captions.append(noted);
    }
}

void CTNBoundCaptionKeeper::afterEdit()
{
    if (!m_timeline)
        return;
    const TNListedPairs listed = listedPairsOf(mediaClipsOf(*m_timeline));
    for (Caption& noted : m_captions) {
        CTNTimelineCaption* caption = noted.caption.data();
        if (!caption || !noted.bound)
            continue;
        // A caption row that took another layer meanwhile had its captions' pairs written anew.
        int listedZ = caption->getZValue();
        CTNClip* owner = listed.value({ listedZ, noted.inPoint });
        if (!owner) {
            listedZ = noted.zValue;
            owner = listed.value({ listedZ, noted.inPoint });
        }
        if (!owner || (noted.shown && !showsMediaTime(*owner, noted.mediaTime))) {
            if (owner)
                owner->removeAutoCaption(listedZ, noted.inPoint);
            removeCaption(*caption);
            continue;
        }
        const std::int64_t target = timeOfMedia(*owner, noted.mediaTime);
        if (target != caption->getInPoint())
            caption->movePosition(target - caption->getInPoint());
        noted.inPointAfter = caption->getInPoint();
        owner->moveAutoCaption(listedZ, noted.inPoint, caption->getZValue(), noted.inPointAfter);
        caption->setClipTag(locationOfClip(*owner));
    }
}

void CTNBoundCaptionKeeper::undo()
{
    if (!m_timeline)
        return;
    for (const Copy& copy : m_removed)
        makeAgain(copy);
    m_removed.clear();
    for (Caption& noted : m_captions) {
        CTNTimelineCaption* caption = captionOf(noted);
        if (!caption)
            continue;
        if (caption->getInPoint() != noted.inPoint)
            caption->movePosition(noted.inPoint - caption->getInPoint());
        caption->setAttachment(QStringLiteral("clipTag"), noted.tag);
        noted.caption = caption;
    }
    for (CTNClip* clip : mediaClipsOf(*m_timeline))
        clip->setAttachment(QStringLiteral("AutoCaptionlist"), m_lists.value(locationOfClip(*clip)));
}

// The wrapper noted, or the caption the edit left at the same place under another wrapper.
CTNTimelineCaption* CTNBoundCaptionKeeper::captionOf(Caption& noted) const
{
    if (noted.caption)
        return noted.caption.data();
    QList<CTNTimelineCaption*> captions;
    m_timeline->getAllCaptions(captions);
    for (CTNTimelineCaption* caption : captions)
        if (caption->getZValue() == noted.zValue && caption->getInPoint() == noted.inPointAfter)
            return caption;
    return nullptr;
}

// Without the document's codec the caption could not be made again on undo: it stays where it is.
void CTNBoundCaptionKeeper::removeCaption(CTNTimelineCaption& caption)
{
    const ITNElementCodec* codec = elementCodec();
    if (!codec)
        return;
    CVxByteArray element;
    {
        CVxXmlStreamWriter writer(&element);
        codec->writeTimelineCaption(writer, caption);
    }
    m_removed.append(Copy { caption.getInPoint(), caption.getZValue(), element.toQByteArray() });
    m_timeline->removeCaption(&caption);
}

void CTNBoundCaptionKeeper::makeAgain(const Copy& copy)
{
    const ITNElementCodec* codec = elementCodec();
    CVxXmlStreamReader reader(CVxByteArray::fromQByteArray(copy.element));
    if (!codec || !reader.readNextStartElement())
        return;
    CTNTimelineCaption* caption = codec->readTimelineCaption(reader, *m_timeline);
    if (!caption)
        return;
    for (Caption& noted : m_captions)
        if (!noted.caption && noted.zValue == copy.zValue && noted.inPoint == copy.inPoint)
            noted.caption = caption;
}
