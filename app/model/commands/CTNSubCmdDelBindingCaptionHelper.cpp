#include "CTNSubCmdDelBindingCaptionHelper.h"

#include "CTNTimelineCaption.h"
#include "ITNTimelineEditor.h"

#include <QSet>

#include <algorithm>

namespace {

// A multimap's values of the key in the order they were inserted.
template <typename Value> QList<Value> inInsertionOrder(const QMultiMap<int, Value>& map, int key)
{
    QList<Value> values = map.values(key);
    std::reverse(values.begin(), values.end());
    return values;
}

} // namespace

bool CTNSubCmdDelBindingCaptionHelper::redo()
{
    if (!clipView || !trackList)
        return true;
    if (clipView->isClip()) {
        removeBoundViews();
        return true;
    }
    if (const CTNTimelineCaption* caption = liveCaptionOf(*clipView))
        trackList->removeFromBoundClip(clipView.data(), caption->getZValue(), caption->getInPoint());
    return true;
}

void CTNSubCmdDelBindingCaptionHelper::removeBoundViews()
{
    STNClipViewFields* view = clipView.data();
    recordedViews.clear();
    recordedCopies.clear();
    savedList = trackList->getAutoCaptionList(*view);
    QSet<CTNTrackWidget*> rows;
    for (const TNClipViewPtr& bound : boundViews) {
        CTNTrackWidget* row = trackList->ownerTrack(*bound);
        STNCopyData copy;
        if (!row || !trackList->copy(row, *bound, &copy))
            continue;
        const int listRow = trackList->rowOfTrackWidget(row);
        recordedCopies.insert(listRow, copy);
        recordedViews.insert(listRow, bound);
        rows.insert(row);
        trackList->removeBoundItem(view, bound.data());
    }
    trackList->removeAutoCaptionItems(view, boundViews);
    emptiedRows.clear();
    for (CTNTrackWidget* row : rows) {
        if (trackList->getClipCount(row) > 0)
            trackList->repaint(row);
        else
            emptiedRows.insert(trackList->rowOfTrackWidget(row), row);
    }
    if (!emptiedRows.isEmpty()) {
        trackList->removeEmptyTracks();
        trackList->rebuildCaptionBindings();
    } else if (trackList->ownerTrack(*view) == trackList->mainTrackWidget()) {
        trackList->updateCaptionTracks();
    }
}

void CTNSubCmdDelBindingCaptionHelper::undo()
{
    if (!trackList)
        return;
    for (const int listRow : recordedCopies.uniqueKeys()) {
        const QList<STNCopyData> copies = inInsertionOrder(recordedCopies, listRow);
        const QList<TNClipViewPtr> views = inInsertionOrder(recordedViews, listRow);
        const bool emptied = emptiedRows.contains(listRow);
        CTNTrackWidget* row = emptied ? nullptr : trackList->trackWidgetAt(listRow);
        for (int index = 0; index < std::min(copies.size(), views.size()); ++index) {
            const TNClipViewPtr& view = views.at(index);
            view->modelObjects.clear();
            if (emptied && index == 0)
                row = trackList->insertTrackRow(listRow, view, -1);
            else if (row)
                trackList->insertClipData(row, copies.at(index).clipIndex, view);
            if (row)
                trackList->pasteCopyData(view->inPoint, copies.at(index), row, view);
        }
    }
}

void CTNSubCmdDelBindingCaptionHelper::rebindClip(bool restore)
{
    if (!clipView || !trackList)
        return;
    if (clipView->isCaption()) {
        trackList->rebuildCaptionBindings();
        return;
    }
    if (CTNTrackWidget* main = trackList->mainTrackWidget())
        trackList->syncBoundCaptions(main, clipIndex, lastIndexOf(main), false);
    if (!restore)
        return;
    trackList->setAutoCaptionList(clipView.data(), savedList);
    trackList->rebindAutoCaptions(clipView.data());
}
