// The caption views bound to a media view, as its model clip names them, and the model's two
// sides of the binding (the clip's list, the captions' tags) brought in line with the views.
#include "CTNClipData.h"

#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"

void CTNClipData::buildBoundCaptions(const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>>& captions)
{
    buildBoundCaptions(captions, getModelClip());
}

void CTNClipData::buildBoundCaptions(
    const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>>& captions, const CTNClip* clip)
{
    boundItems.clear();
    if (!isClip() || !clip)
        return;
    const TNAutoCaptionList bound = clip->getAutoCaptionList();
    // A layer or time that the map lacks yields a null pointer, and that entry is skipped. Only
    // the raw pointer is kept, so the view stays owned by the shared pointers elsewhere.
    for (const auto& [layer, time] : bound)
        if (const QSharedPointer<CTNClipData> caption = captions.value(layer).value(time))
            boundItems.append(caption.data());
}

void CTNClipData::syncAutoCaptions()
{
    CTNClip* clip = getModelClip();
    if (!isClip() || !clip || clip->getAutoCaptionList().empty())
        return;
    const TNClipLocation location = locationOfClip(*clip);
    TNAutoCaptionList bound;
    for (const CTNClipData* view : qAsConst(boundItems)) {
        CTNTimelineCaption* caption = captionOfView(*view);
        if (!caption)
            continue;
        // movePosition is given a distance, not a place: a view at 1500 ms whose caption starts at
        // 1400000 microseconds moves it by 100000.
        caption->movePosition(tnMsToUs(view->inPoint) - caption->getInPoint());
        caption->setClipTag(location);
        // Read after the move, so the list holds the new in point, the key by which
        // buildBoundCaptions finds the view again.
        bound.emplace(caption->getZValue(), caption->getInPoint());
    }
    // Without bound views the clip keeps its old list; writing the empty one would lose the
    // binding before the views have been matched.
    if (!boundItems.isEmpty())
        clip->setAutoCaptionList(bound);
}

void CTNClipData::rebindAutoCaptions()
{
    const CTNClip* clip = getModelClip();
    const CTNTrackListWidget* list = ownerTrack ? ownerTrack->getTrackListWidget() : nullptr;
    const CTNTimeline* timeline = list ? list->timeline() : nullptr;
    if (!isClip() || !clip || !timeline || clip->getAutoCaptionList().empty())
        return;
    const TNClipLocation location = locationOfClip(*clip);
    // Works from the model alone, through the row's timeline, so it does not depend on boundItems
    // being built. Only the tags change; the captions stay where they are.
    for (CTNTimelineCaption* caption : timeline->getBoundCaptions(clip))
        caption->setClipTag(location);
}

bool CTNClipData::hasClipTag() const
{
    const CTNTimelineCaption* caption = isPlainCaption() ? captionOfView(*this) : nullptr;
    return caption && !caption->getClipTag().isEmpty();
}
