/*
 * Puts a picked asset into the selected slot of the template timeline and cuts it again when a
 * trim ends. The asset first goes to the tile, after a reversal where the slot asks for one; the
 * apply step then reads it back from the tile, checks its length, replaces the clip and looks for
 * the next empty slot. Tiles and m_currentTime count in milliseconds, clips and the engine in
 * microseconds, hence the factors of 1000.
 */
#include "CTNTemplateTimeLineWidget.h"

#include "CTNEngineManager.h"
#include "CTNMsgDialog.h"
#include "CTNReminderWidget.h"
#include "CTNScrollareHoverScrollbar.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateTimeLineWidgetForm_p.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "STNAssetItemInfo.h"
#include "TNReverseLocalFile.h"

#include <QPixmap>
#include <QPointer>
#include <QScrollBar>

// The picture comes from the preview timeline and not from the template's, so it depends on what
// that timeline holds at the moment of the call. Without a preview timeline the result is a null
// pixmap.
QPixmap CTNTemplateTimeLineWidget::previewCover(std::int64_t timeUs) const
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> preview = bridge->getPreviewTimeline();
    if (!preview)
        return QPixmap();
    return QPixmap::fromImage(bridge->grabImageFromTimeline(preview.data(), timeUs, 1, 1, 0));
}

void CTNTemplateTimeLineWidget::fillCurrentSlot(const STNAssetItemInfo* info)
{
    if (!info || !m_currentItem || !m_currentItem->clipInfo())
        return;
    if (!m_currentItem->clipInfo()->clipInfo().needReverse) {
        m_currentItem->setAssetInfo(info);
        applyAssetToCurrentSlot();
        return;
    }
    // The widget may be gone by the time the conversion returns, so self is tested before any
    // member is read.
    const QPointer<CTNTemplateTimeLineWidget> self(this);
    const STNReverseLocalFile reversed = TNReverseLocalFile(
        this, info->filePath, CTNEngineManager::getTemplateExportDir() + QStringLiteral("/reverseFile"));
    if (!self || !m_currentItem)
        return;
    // A failed conversion leaves the slot as it was; one that could not start or was cancelled
    // fills it with the picked file itself.
    if (reversed.outcome == STNReverseLocalFile::Failed) {
        showReminder(tr("reverse failed!"), this);
        return;
    }
    // The tile must hold the asset, and the reversed output if there is one, before the apply
    // step, which takes its data from the tile.
    m_currentItem->setAssetInfo(info);
    if (reversed.outcome == STNReverseLocalFile::Completed)
        m_currentItem->setReversedClip(reversed.outputPath);
    applyAssetToCurrentSlot();
}

void CTNTemplateTimeLineWidget::applyAssetToCurrentSlot()
{
    CTNTemplateClipHolderItem* tile = m_currentItem;
    CTNTemplateClipInfo* clip = tile->clipInfo();
    STNAssetItemInfo info = tile->itemInfo();
    const bool image = info.type == ITEM_IMAGE;
    // A video of 2,500,000 us in a slot of 3000 ms gives 2500 < 3000 and is refused. A picture has
    // no length of its own to run out, so it passes.
    if (info.duration / 1000 < tile->holderDuration() && !image) {
        // The tile took the asset before this check, so a refusal has to take it back.
        tile->setAssetInfo(nullptr);
        execShortMessage(tr("asset duration less than footage duration"), this, false);
        return;
    }
    // Sent before the cover is grabbed, since previewCover reads the preview timeline. The pointer
    // is to a local and is good only while this function runs.
    emit CTNTemplateWidgetManager::instance()->signal_loadClipPreview(&info);
    if (!clip)
        return;
    // The slot keeps the volume the template gives it: its placeholder is a silent picture.
    clip->replaceClip(info.filePath, 0, clip->getClipDuration());
    const QPixmap cover = previewCover(0);
    tile->setCover(cover);
    tile->setFilled(true);
    tile->setTrimState(0, 0);
    // The time does not change; seeking to it again makes the engine show the frame with the new
    // clip in it.
    seekTemplateTimeline(m_currentTime * 1000);
    if (image)
        fillMatchingImageSlots(info, cover);
    // This may change m_currentItem, so the matching slots, which are compared with it, are filled
    // first. Being filled, they are also passed over in the search.
    selectNextEmptySlot();
    updateVolumeControls(m_currentItem && m_currentItem->isFilled());
    emit signalAssetRefCountChanged(filledFilePaths(), true);
}

// A picture put into one slot goes into every slot of the same footage.
void CTNTemplateTimeLineWidget::fillMatchingImageSlots(const STNAssetItemInfo& info, const QPixmap& cover)
{
    for (CTNTemplateClipHolderItem* other : qAsConst(m_replaceableSlots)) {
        if (other == m_currentItem || other->footageId() != m_currentItem->footageId() || !other->clipInfo())
            continue;
        other->setAssetInfo(&info);
        // Each slot keeps the length of its own clip, so slots of one footage may differ in
        // length.
        other->clipInfo()->replaceClip(info.filePath, 0, other->clipInfo()->getClipDuration());
        other->setCover(cover);
        other->setFilled(true);
        other->setTrimState(0, 0);
    }
}

// The search starts at the first slot each time, so a gap further left is offered before a later
// one. With no empty, unlocked slot the selection stays where it is.
void CTNTemplateTimeLineWidget::selectNextEmptySlot()
{
    for (CTNTemplateClipHolderItem* tile : qAsConst(m_replaceableSlots)) {
        if (tile->isFilled() || tile->isLocked())
            continue;
        // Into view: from the left at its left edge, from the right so that it ends at the right
        // edge.
        const int offset = tile->mapTo(m_ui->widget_timeline, QPoint(0, 0)).x();
        // With a view 800 wide scrolled to 0, a tile at 900 that is 120 wide ends at 1020, so the
        // bar goes to 220.
        const int viewWidth = m_ui->scrollArea_timeline->viewport()->width();
        if (offset < m_hScrollBar->value())
            m_hScrollBar->setValue(offset);
        else if (offset + tile->width() > m_hScrollBar->value() + viewWidth)
            m_hScrollBar->setValue(offset + tile->width() - viewWidth);
        tile->setSelected(true, false);
        emit tile->itemClicked();
        return;
    }
}

// Moves the source range and keeps its length: a trimIn of 1500 on a clip of 3,000,000 us plays
// 1,500,000 to 4,500,000. The scrollbar value is just stored with the tile.
void CTNTemplateTimeLineWidget::on_clipTrimFinished(int64_t trimIn, int scrollbarValue)
{
    if (!m_currentItem || !m_currentItem->clipInfo())
        return;
    CTNTemplateClipInfo* clip = m_currentItem->clipInfo();
    const std::int64_t begin = trimIn * 1000;
    clip->replaceClip(m_currentItem->filePath(), begin, begin + clip->getClipDuration());
    m_currentItem->setCover(previewCover(begin));
    m_currentItem->setTrimState(trimIn, scrollbarValue);
    seekTemplateTimeline(m_currentTime * 1000);
}
