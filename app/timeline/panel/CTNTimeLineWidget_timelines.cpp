// The timeline the panel shows: a draft's, another aspect ratio's or a new empty one; template
// state, which locks the editing buttons; and clips pointed at a reloaded material.
#include "CTNTimeLineWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCursorComboBox.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNRatioTimelineSwitch.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>

namespace {

// Names the attachment that ties a clip to the path of its lost file. Both relinking methods below
// match clips by it and remove it once the clip plays a new file, so a relinked clip is not
// matched again.
const QString kOriPath = QStringLiteral("oriPath");

} // namespace

void CTNTimeLineWidget::setTimeline(CTNTimeline* timeline)
{
    m_curTimeline = timeline;
    ui->listWidget->loadTimeline(timeline);
    // A draft saved with a ruler of another length (an hour-long clip since trimmed) opens fitted.
    fitRulerToTimeline();
    // Recorded after the rows are loaded, since keepZoomAcrossEdit takes a stored end of 0 with
    // content present as a refilled timeline and refits the ruler. With the loaded end stored, the
    // first edit leaves the zoom alone.
    m_editedEnd = timelineEnd();
    enableZoomControlsForContent();
    updateSwitchButtons();
    updateZoomButtons();
    onCurEditClipChanged();
}

void CTNTimeLineWidget::enableZoomControlsForContent()
{
    // Only switches controls on. An empty timeline leaves them as they are, and updateZoomButtons
    // is what turns the slider off.
    if (timelineEnd() <= 0)
        return;
    ui->rulerSlider->setEnabled(true);
    if (!isTemplateState())
        ui->cursorComboBox->setEnabled(true);
}

void CTNTimeLineWidget::onTimelineRatioChanged(QString ratioStr)
{
    m_state->m_snapEnabled = true;
    CTNTimeline* timeline = switchToRatioTimeline(ui->listWidget, ratioStr);
    m_curTimeline = timeline;
    // The stored end has to follow the timeline now shown, or the next edit would be judged
    // against the previous ratio's length.
    m_editedEnd = timelineEnd();
    enableZoomControlsForContent();
    emit setCurrentTimeline(timeline, needleTime());
    emit m_state->signalClipClicked(currentClipData());
}

void CTNTimeLineWidget::onCreateRatioTimeline(QPoint size)
{
    ui->listWidget->resetTracks(true);
    m_state->setAllTracksEmpty(true);
    m_state->m_snapEnabled = true;
    onChangeTotalDuration(kStartScrollLength);
    // The old main timeline is released before its successor is created, after the rows have been
    // reset.
    m_engine->releaseMainTimeline();
    m_curTimeline = m_engine->createMainTimeline(true).data();
    if (m_curTimeline)
        m_curTimeline->changeVideoSize(size.x(), size.y(), 1);
    emit setCurrentTimeline(m_curTimeline.data(), needleTime());
    ui->listWidget->loadTimeline(m_curTimeline.data(), false);
    // Marks the timeline as empty, so that the first clip added counts as a refill in
    // keepZoomAcrossEdit and the ruler is fitted to it.
    m_editedEnd = 0;
}

bool CTNTimeLineWidget::isTemplateState() const
{
    return m_state->m_templateEditMode;
}

void CTNTimeLineWidget::applyTemplateState()
{
    const bool locked = isTemplateState();
    for (QWidget* control :
        std::initializer_list<QWidget*> { ui->cursorComboBox, ui->btn_magnetSwitch, ui->btn_hoverLineSwitch })
        control->setEnabled(!locked);
    // Unlocking does not switch every editing button on: which of them apply depends on the
    // selected clip, and onCurEditClipChanged decides that.
    if (!locked) {
        onCurEditClipChanged();
        return;
    }
    for (CTNIconPushBtn* button : { ui->btn_undo, ui->btn_redo, ui->btn_splite, ui->btn_copy, ui->btn_del,
             ui->btn_freeze, ui->btn_mirror, ui->btn_rotate, ui->btn_trim, ui->btn_upend })
        button->setEnabled(false);
}

void CTNTimeLineWidget::reloadAsset(const STNAssetItemInfo* info, QString oriPath)
{
    if (!info)
        return;
    CTNTrackListWidget* list = ui->listWidget;
    // The first and last rows are spacers without clips, hence the bounds.
    for (int rowIndex = 1; rowIndex < list->rowCount() - 1; ++rowIndex) {
        CTNTrackWidget* row = list->trackWidgetAt(rowIndex);
        if (!row || !row->getTrack())
            continue;
        for (int index = 0; index < row->getClipCount(); ++index) {
            CTNClipData* view = row->getClipDataByIndex(index);
            CTNClip* clip = view && view->isClip() ? row->getModelClipByIndex(index) : nullptr;
            if (!clip || clip->getAttachment(kOriPath) != oriPath)
                continue;
            clip->removeAttachment(kOriPath);
            clip->changeFilePath(info->filePath, false, true);
            clip->setPublicPath(info->publicPath);
            clip->setDisplayName(info->displayName);
            // The main row's frozen copy shows the same clip.
            CTNTrackWidget* other = list->otherMainTrackWidget(row);
            // Both views are refreshed in this pass: the attachment is already gone from the clip
            // they share, so reaching the other row later would find no match.
            for (CTNClipData* shown : { view, other ? other->getClipDataByIndex(index) : nullptr })
                if (shown)
                    showReloadedMaterial(shown, *info);
        }
    }
    // Seeking to the time the needle already has brings up the frame from the new file without
    // moving the needle.
    seekTo(needleTime());
    emitAssetPaths();
    // A selected clip that became a picture loses the buttons a picture has no use for.
    onCurEditClipChanged();
}

// Returns the number of clips switched to a new copy, not the number of copies made: two halves of
// a split that share one lost copy cost one reversal and count as 2.
int CTNTimeLineWidget::reverseLostClipsAgain()
{
    const QPointer<CTNTimeLineWidget> self(this);
    // Each lost copy is made again once, for every clip that played it (the halves of a split).
    QHash<QString, QString> madeAgain;
    int reversed = 0;
    for (int rowIndex = 1; self && rowIndex < ui->listWidget->rowCount() - 1; ++rowIndex) {
        const QPointer<CTNTrackWidget> row = ui->listWidget->trackWidgetAt(rowIndex);
        for (int index = 0; row && row->getTrack() && index < row->getClipCount(); ++index) {
            CTNClip* clip = row->getClipDataByIndex(index) ? row->getModelClipByIndex(index) : nullptr;
            const QString lost = clip ? clip->getAttachment(kOriPath) : QString();
            // A clip qualifies only if the lost file is its reversed copy and the original is
            // still on disk, as the copy is made from that original.
            if (lost.isEmpty() || lost != clip->getReversePath() || !QFileInfo(clip->getOriPath()).isFile())
                continue;
            // A failed reversal is stored too, as an empty path, so the other clips of the same
            // lost copy are skipped without another wait.
            if (!madeAgain.contains(lost))
                madeAgain.insert(lost, row->reverseLocalClip(clip->getOriPath()));
            // The dialog's wait may have taken the row, or the panel, away.
            if (!self || !row)
                return reversed;
            // Fetched again because the pointer taken before the wait may no longer be the clip at
            // this index.
            clip = row->getModelClipByIndex(index);
            const QString copy = madeAgain.value(lost);
            // A clip skipped here keeps its attachment, so a later call can still find it and try
            // again.
            if (copy.isEmpty() || !clip || !clip->changeFilePath(copy, true, false))
                continue;
            clip->removeAttachment(kOriPath);
            ++reversed;
            STNAssetItemInfo material;
            material.type = ITEM_VIDEO;
            material.filePath = copy;
            CTNTrackWidget* other = ui->listWidget->otherMainTrackWidget(row);
            for (CTNClipData* shown :
                { row->getClipDataByIndex(index), other ? other->getClipDataByIndex(index) : nullptr }) {
                if (!shown)
                    continue;
                // The view's own address and name are passed back in, so that only the file behind
                // it changes.
                material.publicPath = shown->resourceUrl;
                material.displayName = shown->displayName;
                showReloadedMaterial(shown, material);
            }
        }
    }
    if (reversed > 0) {
        seekTo(needleTime());
        emitAssetPaths();
        onCurEditClipChanged();
    }
    return reversed;
}

void CTNTimeLineWidget::showReloadedMaterial(CTNClipData* view, const STNAssetItemInfo& info)
{
    view->kind = CTNTrackListWidget::clipKindOfItemType(info.type);
    // Pictures share the video clip kind, so the file itself has to tell the two apart.
    view->isImage = view->kind == STNClipViewFields::kVideoClip && CTNTrackListWidget::isImageFile(info.filePath);
    view->filePath = info.filePath;
    view->resourceUrl = info.publicPath;
    view->displayName = info.displayName;
    if (info.type == ITEM_IMAGE) {
        m_state->addImageThumbnail(info.filePath);
    } else if (info.type == ITEM_VIDEO) {
        // A video's thumbnails belong to the view and still show the old file, so they are dropped
        // before new ones are requested. A picture's thumbnail is registered with the editor state
        // by path instead.
        view->thumbnails.clear();
        view->getIcons(true, -1);
    }
    repaintClipData(view);
}

void CTNTimeLineWidget::setMaterialList(QStringList list)
{
    m_materialList = std::move(list);
}
