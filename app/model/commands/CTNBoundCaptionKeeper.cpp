#include "CTNBoundCaptionKeeper.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNVideoTrack.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "ITNElementCodec.h"
#include "ITNTimelineEditor.h"
#include "TNCaptionBindingSelection.h"

#include <QPair>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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

// The clip's listed pairs that no clip before it lists.
void addListedPairs(TNListedPairs& listed, CTNClip* clip, const TNAutoCaptionList& list)
{
    for (const auto& [zValue, inPoint] : list)
        if (!listed.contains({ zValue, inPoint }))
            listed.insert({ zValue, inPoint }, clip);
}

// Each listed pair with the clip that lists it, the first one when two do.
TNListedPairs listedPairsOf(const QList<CTNClip*>& clips)
{
    TNListedPairs listed;
    for (CTNClip* clip : clips)
        addListedPairs(listed, clip, clip->getAutoCaptionList());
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
    // Each clip's list read once: every command of a selection's edit notes them all.
    TNListedPairs listed;
    for (CTNClip* clip : mediaClipsOf(*timeline)) {
        const QString text = clip->getAutoCaptionListText();
        const TNAutoCaptionList list = readAutoCaptionList(text);
        if (list.empty())
            continue;
        m_lists.insert(locationOfClip(*clip), text);
        addListedPairs(listed, clip, list);
    }
    QList<CTNTimelineCaption*> captions;
    timeline->getAllCaptions(captions);
    for (CTNTimelineCaption* caption : captions) {
        Caption noted;
        noted.caption = caption;
        noted.zValue = caption->getZValue();
        noted.inPoint = caption->getInPoint();
        noted.tag = caption->getClipTag();
        noted.inPointAfter = noted.inPoint;
        noted.zValueAfter = noted.zValue;
        if (const CTNClip* owner = listed.value({ noted.zValue, noted.inPoint })) {
            noted.bound = true;
            noted.mediaTime = mediaTimeOf(*owner, noted.inPoint);
            noted.shown = showsMediaTime(*owner, noted.mediaTime);
        }
        m_captions.append(noted);
    }
}

void CTNBoundCaptionKeeper::afterEdit(ITNTimelineEditor& editor)
{
    // With nothing bound there is nothing to keep, and the clips' lists are not read again.
    if (!m_timeline
        || std::none_of(m_captions.cbegin(), m_captions.cend(), [](const Caption& noted) { return noted.bound; }))
        return;
    const TNListedPairs listed = listedPairsOf(mediaClipsOf(*m_timeline));
    QList<Placement> placements;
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
        placements.append({ &noted, owner, listedZ, caption->getZValue(), timeOfMedia(*owner, noted.mediaTime) });
    }
    holdAtTimelineStart(placements);
    keepPairsApart(placements);
    if (const QList<CTNTimelineCaption*> relayered = place(placements); !relayered.isEmpty())
        editor.placeCaptionsInLayers(relayered);
}

// As the editor shifts a clip's bound views: when one would go before the start, none moves,
// unless the clip itself starts there; then the first lands at 0 and the rest keep their distance
// to it.
void CTNBoundCaptionKeeper::holdAtTimelineStart(QList<Placement>& placements)
{
    QMap<CTNClip*, std::int64_t> earliest;
    for (const Placement& placement : qAsConst(placements))
        earliest[placement.owner] = std::min(earliest.value(placement.owner, placement.inPoint), placement.inPoint);
    for (Placement& placement : placements) {
        const std::int64_t first = earliest.value(placement.owner);
        if (first >= 0)
            continue;
        if (placement.owner->getInPoint() == 0)
            placement.inPoint -= first;
        else
            placement.inPoint = placement.noted->caption->getInPoint();
    }
}

// A list names its captions by layer and in point: a clip's captions of one layer that would meet
// another caption there take a layer no caption has. Those that stay where they are keep theirs.
void CTNBoundCaptionKeeper::keepPairsApart(QList<Placement>& placements) const
{
    QSet<const CTNTimelineCaption*> placed;
    for (const Placement& placement : qAsConst(placements))
        placed.insert(placement.noted->caption.data());
    QSet<QPair<int, std::int64_t>> taken;
    int freeLayer = 0;
    QList<CTNTimelineCaption*> captions;
    m_timeline->getAllCaptions(captions);
    for (const CTNTimelineCaption* caption : qAsConst(captions)) {
        freeLayer = std::max(freeLayer, caption->getZValue() + 1);
        if (!placed.contains(caption))
            taken.insert({ caption->getZValue(), caption->getInPoint() });
    }
    // By whether they move, then by clip and layer, so that the result does not hang on the order
    // of the captions.
    std::map<std::tuple<bool, TNClipLocation, int>, QList<Placement*>> groups;
    for (Placement& placement : placements) {
        const bool moves = placement.inPoint != placement.noted->caption->getInPoint();
        groups[{ moves, locationOfClip(*placement.owner), placement.zValue }].append(&placement);
    }
    for (const auto& [key, group] : groups) {
        const bool meets = std::any_of(group.cbegin(), group.cend(), [&](const Placement* placement) {
            return taken.contains({ placement->zValue, placement->inPoint });
        });
        for (Placement* placement : group) {
            if (meets)
                placement->zValue = freeLayer;
            taken.insert({ placement->zValue, placement->inPoint });
        }
        if (meets)
            ++freeLayer;
    }
}

// Each clip's list is written once, the old pairs out before the new ones go in, so that a caption
// landing where another of the list stood is not taken for it.
QList<CTNTimelineCaption*> CTNBoundCaptionKeeper::place(const QList<Placement>& placements)
{
    QList<CTNTimelineCaption*> relayered;
    std::map<CTNClip*, TNAutoCaptionList> lists;
    for (const Placement& placement : placements) {
        auto [list, made] = lists.try_emplace(placement.owner);
        if (made)
            list->second = placement.owner->getAutoCaptionList();
        const auto [first, last] = list->second.equal_range(placement.listedZ);
        const auto old
            = std::find_if(first, last, [&](const auto& pair) { return pair.second == placement.noted->inPoint; });
        if (old != last)
            list->second.erase(old);
    }
    for (const Placement& placement : placements) {
        CTNTimelineCaption* caption = placement.noted->caption.data();
        if (placement.inPoint != caption->getInPoint())
            caption->movePosition(placement.inPoint - caption->getInPoint());
        placement.noted->relayered = placement.zValue != caption->getZValue();
        if (placement.noted->relayered) {
            caption->setZValue(placement.zValue);
            relayered.append(caption);
        }
        placement.noted->inPointAfter = caption->getInPoint();
        placement.noted->zValueAfter = caption->getZValue();
        caption->setClipTag(locationOfClip(*placement.owner));
        lists[placement.owner].emplace(placement.noted->zValueAfter, placement.noted->inPointAfter);
    }
    for (const auto& [clip, list] : lists)
        clip->setAutoCaptionList(list);
    return relayered;
}

void CTNBoundCaptionKeeper::undoLayers(ITNTimelineEditor& editor)
{
    QList<CTNTimelineCaption*> relayered;
    for (Caption& noted : m_captions) {
        CTNTimelineCaption* caption = noted.relayered ? captionOf(noted) : nullptr;
        if (!caption)
            continue;
        caption->setZValue(noted.zValue);
        if (caption->getInPoint() != noted.inPoint)
            caption->movePosition(noted.inPoint - caption->getInPoint());
        noted.caption = caption;
        noted.relayered = false;
        noted.zValueAfter = noted.zValue;
        noted.inPointAfter = noted.inPoint;
        relayered.append(caption);
    }
    if (!relayered.isEmpty())
        editor.placeCaptionsInLayers(relayered);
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
        if (noted.relayered)
            caption->setZValue(noted.zValue);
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
        if (caption->getZValue() == noted.zValueAfter && caption->getInPoint() == noted.inPointAfter)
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
