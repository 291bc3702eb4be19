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

namespace {

// Keyframes sit on frames of 30 per second, in whole milliseconds.
std::int64_t onFrame(std::int64_t microseconds)
{
    constexpr double kFrameMs = 1000.0 / 30;
    const std::int64_t milliseconds = microseconds / 1000;
    const double frames = std::round(double(milliseconds) / kFrameMs);
    return std::int64_t(frames * kFrameMs) * 1000;
}

} // namespace

void CTNClipData::rescaleForSpeed(double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    scaleKeyframes(factor);
    rescaleAutoCaptions(factor);
}

void CTNClipData::scaleKeyframes(double factor)
{
    if (keyframes.isEmpty())
        return;
    const TNKeyframeTable before = keyframes;
    removeAllKeyframes();
    const std::int64_t end = length() * 1000;
    TNKeyframeTable kept;
    for (auto at = before.cbegin(); at != before.cend(); ++at) {
        const std::int64_t time = onFrame(std::int64_t(double(at.key()) / factor));
        if (time >= 0 && time <= end)
            kept.insert(time, at.value());
    }
    restoreKeyframes(kept);
    if (ownerTrack)
        ownerTrack->update();
}

void CTNClipData::rescaleAutoCaptions(double factor)
{
    const CTNClip* clip = getModelClip();
    if (!isClip() || !clip || boundItems.isEmpty())
        return;
    const TNClipLocation location = locationOfClip(*clip);
    TNAutoCaptionList bound;
    for (CTNClipData* view : qAsConst(boundItems)) {
        const std::int64_t offset = std::int64_t(double(view->inPoint - inPoint) / factor);
        const std::int64_t captionLength = std::int64_t(double(view->length()) / factor);
        view->inPoint = inPoint + offset;
        view->outPoint = view->inPoint + captionLength;
        view->trimIn = 0;
        view->trimOut = captionLength;
        view->mediaLength = captionLength;
        CTNTimelineCaption* caption = captionOfView(*view);
        if (!caption)
            continue;
        caption->movePosition(tnMsToUs(view->inPoint) - caption->getInPoint());
        caption->changeOutPoint(tnMsToUs(view->outPoint));
        caption->setClipTag(location);
        bound.emplace(caption->getZValue(), caption->getInPoint());
    }
    getModelClip()->setAutoCaptionList(bound);
    CTNTrackListWidget* list = ownerTrack ? ownerTrack->getTrackListWidget() : nullptr;
    if (list)
        list->updateCaptionTracks();
}
