// A media view after its clip's speed changed by a factor (new speed / old speed): its keyframes
// and its bound captions keep their places on the clip's media.
#include "CTNClipData.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"

#include <cmath>

void CTNClipData::rescaleForSpeed(double factor)
{
    // Written as a negation so that NaN is refused along with zero and negative factors. Infinity
    // passes that test and needs the second one.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    scaleKeyframes(factor);
    rescaleAutoCaptions(factor);
}

void CTNClipData::scaleKeyframes(double factor)
{
    // With a factor of 2 a keyframe at 3000000 moves to 1500000. remapKeyframes drops times beyond
    // length(), so the view must already have its new length; when slowing down, an old shorter
    // length would cut off the last keyframes.
    remapKeyframes([factor](std::int64_t time) { return std::int64_t(double(time) / factor); });
}

void CTNClipData::rescaleAutoCaptions(double factor)
{
    const CTNClip* clip = getModelClip();
    if (!isClip() || !clip || boundItems.isEmpty())
        return;
    const TNClipLocation location = locationOfClip(*clip);
    TNAutoCaptionList bound;
    for (CTNClipData* view : qAsConst(boundItems)) {
        // Distances are measured from the clip's start, which stays in place. With the clip at
        // 1000 and a factor of 2, a caption of 2000 ms at 3000 moves to 2000 and becomes 1000 ms
        // long.
        const std::int64_t offset = std::int64_t(double(view->inPoint - inPoint) / factor);
        // Both the offset and the length are taken before the view's points are overwritten below,
        // since they depend on the old ones.
        const std::int64_t captionLength = std::int64_t(double(view->length()) / factor);
        view->inPoint = inPoint + offset;
        view->outPoint = view->inPoint + captionLength;
        view->trimIn = 0;
        view->trimOut = captionLength;
        view->mediaLength = captionLength;
        CTNTimelineCaption* caption = captionOfView(*view);
        if (!caption)
            continue;
        // movePosition is given the distance from where the caption now stands, while
        // changeOutPoint is given a place on the timeline.
        caption->movePosition(tnMsToUs(view->inPoint) - caption->getInPoint());
        caption->changeOutPoint(tnMsToUs(view->outPoint));
        caption->setClipTag(location);
        // Recorded after the move, so the list holds the new in point. A view without a caption is
        // rescaled but gets no entry, and the clip's former list is replaced as a whole.
        bound.emplace(caption->getZValue(), caption->getInPoint());
    }
    getModelClip()->setAutoCaptionList(bound);
    CTNTrackListWidget* list = ownerTrack ? ownerTrack->getTrackListWidget() : nullptr;
    if (list)
        list->updateCaptionTracks();
}
