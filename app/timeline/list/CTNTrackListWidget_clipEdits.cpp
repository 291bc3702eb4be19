/*
 * Answers what clip edits ask about a clip and brings their results into the views. After a change
 * of file, the view's paths, name and trims are copied again from the model clip. The main row can
 * have a twin, so a change of file or of marks goes to the view at the same index in both rows,
 * and both are repainted. Reversing is handed on to the row, and its outcome is shown as a
 * reminder over this widget.
 */
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TNTimeUnits.h"

std::int64_t CTNTrackListWidget::keyFrameTime(const STNClipViewFields& view) const
{
    // A selected keyframe wins; -1 stands for none. Otherwise the needle's distance from the
    // clip's start is turned from milliseconds into microseconds: a needle at 2500 and a start at
    // 1000 give 1500000, and a needle before the clip gives 0.
    const std::int64_t selected = CTNEditPanelWidgetManager::getInstance()->selectedKeyframeTime();
    if (selected != -1)
        return selected;
    return qMax<std::int64_t>(m_manager->m_needleTime - view.inPoint, 0) * 1000;
}

bool CTNTrackListWidget::isClipDataSelected(const STNClipViewFields& view) const
{
    return m_manager->isClipSelected(clipDataOf(const_cast<STNClipViewFields*>(&view)));
}

void CTNTrackListWidget::updateClipData(CTNTrackWidget* row, const STNClipViewFields& view)
{
    if (row)
        row->update(CTNTrackWidget::clipRect(clipDataOf(const_cast<STNClipViewFields*>(&view))).adjusted(-10, 0, 10, 0));
}

void CTNTrackListWidget::emitMaskChange(int maskType)
{
    emit CTNEditPanelWidgetManager::getInstance()->signalMaskchange(maskType, true);
}

QString CTNTrackListWidget::reverseLocalClip(CTNTrackWidget* row, const QString& sourcePath)
{
    return row ? row->reverseLocalClip(sourcePath) : QString();
}

QString CTNTrackListWidget::reverseNetClip(CTNTrackWidget* row, const QString& sourcePath)
{
    return row ? row->reverseNetClip(sourcePath) : QString();
}

void CTNTrackListWidget::showReverseResult(bool toReversed, bool ok)
{
    if (!ok)
        showReminder(tr("reverse failed!"), this);
    else if (toReversed)
        showReminder(tr("Successful run backward!"), this);
    else
        showReminder(tr("cancel running backward!"), this);
}

void CTNTrackListWidget::reloadClipFile(CTNTrackWidget* row, int index)
{
    CTNClipData* view = row ? row->getClipDataByIndex(index) : nullptr;
    const CTNClip* clip = view ? view->getModelClip() : nullptr;
    if (!clip)
        return;
    CTNTrackWidget* other = otherMainTrackWidget(row);
    for (CTNClipData* shown : { view, other ? other->getClipDataByIndex(index) : nullptr }) {
        if (!shown)
            continue;
        // The old pictures go first, so that none of the former file is left when the icons are
        // asked for again.
        shown->thumbnails.clear();
        shown->filePath = clip->getFilePath();
        shown->resourceUrl = clip->getPublicPath();
        shown->displayName = clip->getDisplayName();
        // The model counts in microseconds, the view in milliseconds.
        shown->trimIn = tnUsToMs(clip->getTrimIn());
        shown->trimOut = tnUsToMs(clip->getTrimOut());
        shown->getIcons(true, -1);
    }
    updateClipData(row, *view);
    if (other)
        updateClipData(other, *view);
}

void CTNTrackListWidget::setTaggedMarks(CTNTrackWidget* row, int index, bool effect, bool filter)
{
    for (CTNTrackWidget* shown : { row, otherMainTrackWidget(row) }) {
        CTNClipData* view = shown ? shown->getClipDataByIndex(index) : nullptr;
        // An apply-to-all sets the marks of every clip, most of them as they were.
        if (!view || (view->hasTaggedEffect == effect && view->hasTaggedFilter == filter))
            continue;
        view->hasTaggedEffect = effect;
        view->hasTaggedFilter = filter;
        updateClipData(shown, *view);
    }
}
