// What the edit commands ask of the keyframes of the views' items and of their clips' animations.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"

void CTNTrackListWidget::refreshKeyframes(STNClipViewFields* view)
{
    if (view)
        clipDataOf(view)->refreshKeyframes();
}

void CTNTrackListWidget::removeAllKeyframes(STNClipViewFields* view)
{
    if (view)
        clipDataOf(view)->removeAllKeyframes();
}

void CTNTrackListWidget::restoreKeyframes(STNClipViewFields* view, const TNKeyframeTable& table)
{
    if (view)
        clipDataOf(view)->restoreKeyframes(table);
}

void CTNTrackListWidget::shiftKeyframes(STNClipViewFields* view, std::int32_t delta, bool apply)
{
    if (view)
        clipDataOf(view)->shiftKeyframes(delta, apply);
}

void CTNTrackListWidget::reverseKeyframes(STNClipViewFields* view)
{
    if (!view)
        return;
    clipDataOf(view)->reverseKeyframes();
    // The panel of the item shows its values at the needle, which the mirror moved.
    emit CTNEditPanelWidgetManager::getInstance()->signalTimelineKeyFrameChange();
}

void CTNTrackListWidget::splitKeyframes(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap)
{
    if (row)
        row->splitKeyframes(cutTime, index, gap);
}

TNAutoCaptionList CTNTrackListWidget::splitBoundCaptions(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap)
{
    return row ? row->splitBoundCaptions(cutTime, index, gap) : TNAutoCaptionList();
}

// Animations that together outlast the clip share its length in their proportion; a single one
// takes all of it.
void CTNTrackListWidget::fitClipAnimations(CTNTrackWidget* row, STNClipViewFields* view, double inLength, double outLength)
{
    auto* clip = row && view ? qobject_cast<CTNVideoClip*>(row->getModelClipByIndex(row->indexOfClipData(view))) : nullptr;
    if (!clip)
        return;
    clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    if (!fx)
        return;
    const double length = double(view->trimOut - view->trimIn) * 1000.0 / double(view->speed);
    if (inLength + outLength > length) {
        if (inLength > 0 && outLength > 0) {
            const double scale = length / (inLength + outLength);
            inLength *= scale;
            outLength *= scale;
        } else if (inLength > 0) {
            inLength = length;
        } else {
            outLength = length;
        }
    }
    if (inLength > 0) {
        fx->setFloatVal("Package Effect In", 0.0);
        fx->setFloatVal("Package Effect Out", inLength);
    }
    if (outLength > 0) {
        fx->setFloatVal("Package2 Effect In", length - outLength);
        fx->setFloatVal("Package2 Effect Out", length);
    }
}
