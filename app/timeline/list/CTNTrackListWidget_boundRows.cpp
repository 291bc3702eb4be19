// What the binding sub-commands ask of the rows: the caption views bound to the media views, and
// the sub-commands themselves as the clip commands of the gestures and the timeline panel get them.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdAddBindingCaptionHelper.h"
#include "CTNCmdSubMoveBindingCaption.h"
#include "CTNEngineManager.h"
#include "CTNSubCmdSpliteBindingCaption.h"
#include "CTNSubCmdTrimBindingCaptionHelper.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TNCaptionBindingSelection.h"

namespace {

// The plain pointers only borrow: they stay good while the shared pointers passed in, or another
// owner, keep the views alive.
QList<CTNClipData*> plainViews(const QList<TNClipViewPtr>& views)
{
    QList<CTNClipData*> plain;
    for (const TNClipViewPtr& view : views)
        plain.append(CTNTrackListWidget::clipDataOf(view.data()));
    return plain;
}

// A clip whose list names captions, a caption bound to a clip, or anything on the main row.
bool carriesBindings(const CTNClipData& view)
{
    const CTNClip* clip = view.isClip() ? view.getModelClip() : nullptr;
    const CTNTrackWidget* row = view.ownerTrack.data();
    // A view that is no clip leaves the clip null, and a view in no row leaves the row null; that
    // test then fails without reading it. One match is enough, so a tagged caption counts although
    // it has no caption list of its own.
    return (clip && !clip->getAutoCaptionList().empty()) || view.hasClipTag()
        || (row && row->getTrackType() == CTNTrackWidget::kMainRow);
}

template <typename Step> QSharedPointer<Step> bindingStep(ITNBoundCaptionRows* rows)
{
    const auto step = QSharedPointer<Step>::create();
    step->trackList = rows;
    return step;
}

} // namespace

CTNTrackWidget* CTNTrackListWidget::placeInCaptionRow(int row, const QList<TNClipViewPtr>& views, int trackIndex)
{
    QList<QSharedPointer<CTNClipData>> clips;
    for (const TNClipViewPtr& view : views)
        clips.append(clipDataOf(view));
    CTNTrackWidget* made = insertTrackForClips(row, clips, trackIndex);
    if (made)
        made->update();
    return made;
}

void CTNTrackListWidget::insertClipDataInOrder(CTNTrackWidget* row, const TNClipViewPtr& view)
{
    if (row)
        row->insertClipDataSorted(clipDataOf(view));
}

QList<TNClipViewPtr> CTNTrackListWidget::takeItems(CTNTrackWidget* row, const QList<TNClipViewPtr>& views)
{
    QList<TNClipViewPtr> taken;
    for (const TNClipViewPtr& view : views) {
        // The index is looked up again for each view, since a take moves the later ones forward:
        // of views at 1 and 2, the second is found at 1 once the first is out. A null row, or a
        // view that is not in it, gives -1 and is left out, so the result can be shorter than the
        // list asked for.
        const int index = row ? row->indexOfClipData(view.data()) : -1;
        if (index >= 0)
            taken.append(takeClipDataAt(row, index));
    }
    if (row)
        row->update();
    return taken;
}

bool CTNTrackListWidget::canHold(CTNTrackWidget* row, const QList<TNClipViewPtr>& views, int kind) const
{
    return row && row->canPlaceClips(plainViews(views), kind);
}

void CTNTrackListWidget::refreshBoundItems(CTNTrackWidget* row, int from, int to, const STNClipViewFields* except)
{
    if (row)
        row->rebuildBoundCaptions(from, to, static_cast<const CTNClipData*>(except));
}

void CTNTrackListWidget::syncBoundCaptions(CTNTrackWidget* row, int first, int last, bool repaint)
{
    if (row)
        row->syncBoundCaptions(first, last, repaint);
}

void CTNTrackListWidget::repaint(CTNTrackWidget* row)
{
    if (row)
        row->update();
}

CTNTrackWidget* CTNTrackListWidget::ownerTrack(const STNClipViewFields& view) const
{
    CTNTrackWidget* row = static_cast<const CTNClipData&>(view).ownerTrack.data();
    // The row a view remembers counts only while that row still lists the view; a view that was
    // taken out but still names its old row gives null.
    return row && row->indexOfClipData(&view) >= 0 ? row : nullptr;
}

QList<TNClipViewPtr> CTNTrackListWidget::boundItems(const STNClipViewFields& view) const
{
    QList<TNClipViewPtr> items;
    for (CTNClipData* bound : static_cast<const CTNClipData&>(view).boundItems) {
        CTNTrackWidget* row = ownerTrack(*bound);
        // The bound list holds plain pointers, so the shared one comes from the row that holds the
        // view. Captions that are in no row at the moment are left out.
        if (const QSharedPointer<CTNClipData> shared = row ? row->getSharedClipData(bound) : nullptr)
            items.append(shared);
    }
    return items;
}

void CTNTrackListWidget::collectBoundItems(STNClipViewFields* view)
{
    // The captions are gathered anew from the caption rows on each call, so the list matches the
    // rows as they stand now.
    if (view)
        clipDataOf(view)->buildBoundCaptions(getCaptionClipDatasByLayer());
}

void CTNTrackListWidget::removeBoundItem(STNClipViewFields* view, const STNClipViewFields* item)
{
    if (view)
        clipDataOf(view)->boundItems.removeAll(static_cast<CTNClipData*>(const_cast<STNClipViewFields*>(item)));
}

void CTNTrackListWidget::shiftBoundItems(STNClipViewFields* view, std::int64_t delta)
{
    if (view)
        clipDataOf(view)->shiftBoundItems(delta);
}

TNAutoCaptionList CTNTrackListWidget::getAutoCaptionList(const STNClipViewFields& view) const
{
    const CTNClip* clip = view.isClip() ? modelClipOf(view) : nullptr;
    return clip ? clip->getAutoCaptionList() : TNAutoCaptionList();
}

void CTNTrackListWidget::setAutoCaptionList(STNClipViewFields* view, const TNAutoCaptionList& list)
{
    if (CTNClip* clip = view && view->isClip() ? modelClipOf(*view) : nullptr)
        clip->setAutoCaptionList(list);
}

void CTNTrackListWidget::rebindAutoCaptions(STNClipViewFields* view)
{
    if (view)
        clipDataOf(view)->rebindAutoCaptions();
}

void CTNTrackListWidget::removeAutoCaptionItems(STNClipViewFields* view, const QList<TNClipViewPtr>& items)
{
    TNAutoCaptionList pairs;
    for (const TNClipViewPtr& item : items) {
        CTNTrackWidget* row = ownerTrack(*item);
        // A view in no row adds no pair, so the clip's list keeps its entry for that caption.
        if (!row)
            continue;
        // The pair is read while the view still has its caption, before the removal below.
        if (const CTNTimelineCaption* caption = captionOfView(*item))
            pairs.emplace(caption->getZValue(), caption->getInPoint());
        removeClipData(row, item, true);
        row->update();
    }
    if (CTNClip* clip = view && view->isClip() ? modelClipOf(*view) : nullptr)
        clip->removeAutoCaptions(pairs);
}

// Here the view is the caption's, not the clip's: the clip is found through the caption's tag. The
// pair comes from the caller instead of from the caption, so it can name the entry as the clip's
// list still has it after the caption itself has moved.
void CTNTrackListWidget::removeFromBoundClip(STNClipViewFields* view, int zValue, std::int64_t inPoint)
{
    const CTNTimelineCaption* caption = view ? captionOfView(*view) : nullptr;
    if (!caption || !clipDataOf(view)->hasClipTag())
        return;
    // The tag names the clip by its place, so it leads to the right clip only while that place is
    // current. When no clip stands there, nothing is removed.
    const TNClipLocation at = caption->getClipTagInfo();
    if (CTNClip* clip = CTNEngineManager::getClipByLocation(m_timeline.data(), at.clipIndex, at.trackIndex, at.trackType))
        clip->removeAutoCaption(zValue, inPoint);
}

QSharedPointer<CTNCmdAddBindingCaptionHelper> CTNTrackListWidget::addBindingStep()
{
    return bindingStep<CTNCmdAddBindingCaptionHelper>(this);
}

QSharedPointer<CTNCmdSubMoveBindingCaption> CTNTrackListWidget::moveBindingStep()
{
    return bindingStep<CTNCmdSubMoveBindingCaption>(this);
}

// Null means that the view has no bindings to look after, so callers must test the result. Views
// on the main row get a step even without captions.
QSharedPointer<CTNSubCmdDelBindingCaptionHelper> CTNTrackListWidget::deleteBindingStep(const CTNClipData& view)
{
    return carriesBindings(view) ? bindingStep<CTNSubCmdDelBindingCaptionHelper>(this) : nullptr;
}

QSharedPointer<CTNSubCmdTrimBindingCaptionHelper> CTNTrackListWidget::trimBindingStep(const CTNClipData& view)
{
    return carriesBindings(view) ? bindingStep<CTNSubCmdTrimBindingCaptionHelper>(this) : nullptr;
}

QSharedPointer<CTNSubCmdSpliteBindingCaption> CTNTrackListWidget::splitBindingStep()
{
    return bindingStep<CTNSubCmdSpliteBindingCaption>(this);
}
