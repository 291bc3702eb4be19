/*
 * Turns the timeline panel's toolbar clicks into undoable commands and keeps the buttons in step
 * with the selection and the needle. An edit starts from the current clip view, which placeOf
 * turns into a row, an index and a frozen flag, since rows can be made again and a view's pointer
 * need not outlast that. Crop and keyframe edits change the clip first and then hand a before and
 * an after snapshot to their command. View times and the needle are in milliseconds, while the
 * timeline signal carries the needle times 1000. After an undo, a redo or an edit, the refresh
 * methods reread the command manager and the zoom.
 */
#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNCmdCropClip.h"
#include "CTNCmdDelClips.h"
#include "CTNCmdFreezeClip.h"
#include "CTNCmdKeyFrame.h"
#include "CTNCmdMirrorClip.h"
#include "CTNCmdReverseClip.h"
#include "CTNCmdRotateClip.h"
#include "CTNCmdSpliteClip.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNMsgDialog.h"
#include "CTNReminderWidget.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimeline.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxMessageLogger.h"
#include "STNCopyData.h"

#include <QDialog>

#include <algorithm>

namespace {

// The shortest piece a split may leave, milliseconds.
constexpr std::int64_t kShortestPiece = 100;

// Takes the pointer by value and moves it on, so a caller that passes its own variable still holds
// the command afterwards.
void execute(QSharedPointer<CTNCommand> command)
{
    CTNCommandManager::instance()->execute(std::move(command));
}

// Goes from the view to its row and from the view's index there to the model clip. The result is
// null for a null view, for a view without a row and for a model clip that is not a video clip, so
// callers test it before use.
CTNVideoClip* videoClipOf(const CTNClipData* view)
{
    const CTNTrackWidget* row = view ? view->ownerTrack.data() : nullptr;
    return qobject_cast<CTNVideoClip*>(row ? row->getModelClipByIndex(row->indexOfClipData(view)) : nullptr);
}

// The row's own pointer of the view, null when the view is out of its row; a transition's is
// kept with the clip it follows.
QSharedPointer<CTNClipData> rowsViewOf(const CTNClipData& view)
{
    const CTNTrackWidget* row = view.ownerTrack.data();
    if (!row)
        return nullptr;
    // The cast is unchecked: it relies on a transition's left item being a full clip view.
    return view.isTransition() ? row->getTransitionOf(static_cast<const CTNClipData*>(view.leftItem))
                               : row->getSharedClipData(&view);
}

} // namespace

// Blocks until the user closes the dialog; exec runs its own event loop meanwhile.
void CTNTimeLineWidget::showMessage(const QString& text)
{
    CTNMsgDialog dialog(QString(), text, this, false, false);
    // On the stack: closing it must not delete it.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setFixedSize(310, 140);
    dialog.exec();
}

CTNClipData* CTNTimeLineWidget::currentClipData() const
{
    return ui->listWidget->getCurrentClipData();
}

// Gives numbers instead of pointers, so a command can find the clip again after the rows are
// rebuilt. A null view, or one without a row, gives no place, which lets callers pass
// currentClipData() unchecked.
std::optional<CTNTimeLineWidget::SClipPlace> CTNTimeLineWidget::placeOf(const CTNClipData* view) const
{
    CTNTrackWidget* owner = view ? view->ownerTrack.data() : nullptr;
    if (!owner)
        return std::nullopt;
    // A transition is named by the clip it follows.
    const STNClipViewFields* clip = view->isTransition() ? view->leftItem : view;
    const SClipPlace place { owner->indexOfClipData(clip), ui->listWidget->rowOfTrackWidget(owner), owner->isFrozen() };
    // A negative index or row means the clip or its row was not found in the list.
    if (place.index < 0 || place.row < 0)
        return std::nullopt;
    return place;
}

// The needle is kept in milliseconds and sent a thousand times finer: 2500 goes out as 2500000.
void CTNTimeLineWidget::emitCurrentTimeline()
{
    emit setCurrentTimeline(m_curTimeline.data(), m_needleTime * 1000);
}

void CTNTimeLineWidget::emitAssetPaths()
{
    emit signalAssetRefCountChanged(ui->listWidget->getMediaClipPaths(), true);
}

void CTNTimeLineWidget::on_btn_undo_clicked()
{
    afterUndoOrRedo(CTNCommandManager::instance()->undo());
}

void CTNTimeLineWidget::on_btn_redo_clicked()
{
    afterUndoOrRedo(CTNCommandManager::instance()->redo());
}

// Shared by undo and redo. The refresh doesn't depend on the command handed in, so it is the same
// whichever edit was stepped over.
void CTNTimeLineWidget::afterUndoOrRedo(CTNCommand*)
{
    const CTNCommandManager* manager = CTNCommandManager::instance();
    ui->btn_undo->setEnabled(manager->canUndo());
    ui->btn_redo->setEnabled(manager->canRedo());
    // The step may have emptied the timeline or filled it again, which decides whether the magnet
    // and hover line switches are usable.
    updateSwitchButtons();
    keepZoomAcrossEdit();
    updateZoomButtons();
    // The animation commands, which leave the preview alone, come with the edit panels.
    emitCurrentTimeline();
    emitAssetPaths();
}

void CTNTimeLineWidget::on_btn_splite_clicked()
{
    splitClip(false);
}

// Splits the selected clip when the time lies strictly inside it, and otherwise the main row's
// clip at that time. With the time at 5000 and a selected clip from 6000 to 9000, the main row's
// clip under 5000 is cut. A selected item that covers the time but is not a clip, such as a
// transition, ends the call without a split.
void CTNTimeLineWidget::splitClip(bool usePreviewLine)
{
    // The preview line's time is divided by 1000 to match the needle's milliseconds. It counts
    // only while the line is visible; otherwise the needle decides.
    const std::int64_t time = usePreviewLine && m_previewLine->isVisible() ? previewLineTime() / 1000 : m_needleTime;
    CTNTrackWidget* mainRow = ui->listWidget->mainTrackWidget();
    CTNClipData* view = currentClipData();
    CTNTrackWidget* searched = mainRow;
    if (view && view->inPoint <= time && time < view->outPoint) {
        if (!view->isClip())
            return;
        searched = view->ownerTrack.data();
    }
    if (!view)
        view = searched ? searched->getClipDataAtTime(time) : nullptr;
    else if (!(view->inPoint < time && time < view->outPoint))
        view = mainRow->getClipDataAtTime(time);
    if (!view)
        return;
    // Both pieces need at least 100 ms. A clip from 1000 to 1250 can be cut at 1100, leaving 100
    // and 150, but not at 1160, where the right piece would be 90.
    if (view->length() < kShortestPiece || view->outPoint - time < kShortestPiece
        || time - view->inPoint < kShortestPiece) {
        showReminder(tr("The segment is too short to split!"), this);
        return;
    }
    const std::optional<SClipPlace> place = placeOf(view);
    if (!place)
        return;
    // A video view must have its model clip behind it; views of other kinds go on without this
    // check.
    if (view->kind == STNClipViewFields::kVideoClip && !videoClipOf(view))
        return;
    // Trims and times are copied before the command runs, because the split changes them.
    const CTNCmdSpliteClip::Before before { view->trimIn, view->trimOut, view->inPoint, view->outPoint };
    const auto command = QSharedPointer<CTNCmdSpliteClip>::create(
        ui->listWidget, place->row, place->index, place->frozen, time, before);
    // Has to be set before execute, which runs the command.
    command->setBindingStep(ui->listWidget->splitBindingStep());
    execute(command);
}

// What is deleted goes by precedence: selected keyframes of the current clip first, then a
// selection of several items, then the single current item. While keyframes are selected, the clip
// itself stays.
void CTNTimeLineWidget::on_btn_del_clicked()
{
    CTNClipData* view = currentClipData();
    if (!view || !view->ownerTrack)
        return;
    if (!view->selectedKeyframes.isEmpty()) {
        delKeyframe(false);
        return;
    }
    if (m_state->selection().size() > 1) {
        deleteSelection();
        return;
    }
    if (const QSharedPointer<CTNCmdDelClip> command = deleteCommandOf(*view))
        execute(command);
}

// Reads the view's place at the moment of the call, so the command should run before another edit
// shifts the indexes. Null means the view is no longer in a row.
QSharedPointer<CTNCmdDelClip> CTNTimeLineWidget::deleteCommandOf(const CTNClipData& view) const
{
    const std::optional<SClipPlace> place = placeOf(&view);
    const QSharedPointer<CTNClipData> shared = place ? rowsViewOf(view) : nullptr;
    if (!shared)
        return nullptr;
    const auto command
        = QSharedPointer<CTNCmdDelClip>::create(ui->listWidget, shared, place->row, place->index, place->frozen);
    command->setBindingStep(ui->listWidget->deleteBindingStep(view));
    return command;
}

void CTNTimeLineWidget::deleteSelection()
{
    // Shared pointers keep the views alive while earlier deletes of the same command take them out
    // of their rows.
    QList<QSharedPointer<CTNClipData>> views;
    for (const CTNClipData* view : m_state->selection()) {
        // A join without a transition, which a click on it selects, has nothing to delete.
        if (view->isTransition() && !view->hasTransition)
            continue;
        if (const QSharedPointer<CTNClipData> shared = rowsViewOf(*view))
            views.append(shared);
    }
    // The media go last: the last of them may leave the timeline empty, which takes the items over
    // it along and may switch the aspect ratio.
    std::stable_partition(views.begin(), views.end(), [](const auto& view) { return !view->isClip(); });
    // Holds makers instead of finished commands because a delete can shift the places of the
    // others. With the clips at 1 and 2 of a row selected, the second stands at 1 once the first
    // is gone, and only a place read at that point is right.
    QList<CTNCmdDelClips::DeleteMaker> deletes;
    // Each delete is made at its turn; the command makes them all before execute returns.
    for (const QSharedPointer<CTNClipData>& view : views)
        deletes.append([this, view] { return deleteCommandOf(*view); });
    execute(QSharedPointer<CTNCmdDelClips>::create(ui->listWidget, deletes));
}

// Works at the needle on a video clip that is not frozen yet. The clip's end is exclusive: for a
// clip from 1000 to 3000, a needle at 1000 is accepted and one at 3000 is not.
void CTNTimeLineWidget::on_btn_freeze_clicked()
{
    const std::int64_t time = m_needleTime;
    CTNClipData* view = currentClipData();
    if (!view || view->kind != STNClipViewFields::kVideoClip || view->isFreeze || time < view->inPoint
        || time >= view->outPoint || !view->ownerTrack || !view->ownerTrack->getTrack())
        return;
    const std::optional<SClipPlace> place = placeOf(view);
    if (!place || !videoClipOf(view))
        return;
    const CTNCmdSpliteClip::Before before { view->trimIn, view->trimOut, view->inPoint, view->outPoint };
    const auto command = QSharedPointer<CTNCmdFreezeClip>::create(
        ui->listWidget, place->row, place->index, place->frozen, time, before);
    // A freeze is given the same kind of before values and the same binding step as a split.
    command->setBindingStep(ui->listWidget->splitBindingStep());
    execute(command);
}

void CTNTimeLineWidget::on_btn_mirror_clicked()
{
    CTNClipData* view = currentClipData();
    const std::optional<SClipPlace> place = placeOf(view);
    // A place exists only for a view that has a row, so once it is tested both the view and its
    // row can be dereferenced.
    if (!place || view->kind != STNClipViewFields::kVideoClip || !view->ownerTrack->getTrack())
        return;
    execute(QSharedPointer<CTNCmdMirrorClip>::create(ui->listWidget, place->row, place->index));
}

void CTNTimeLineWidget::on_btn_rotate_clicked()
{
    CTNClipData* view = currentClipData();
    const std::optional<SClipPlace> place = placeOf(view);
    CTNVideoClip* clip = place && view->kind == STNClipViewFields::kVideoClip ? videoClipOf(view) : nullptr;
    if (!clip)
        return;
    clip->setDisableAmbiguousCrop(true);
    const CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    if (!fx)
        return;
    // A keyframed rotation turns at the relay's keyframe time within the clip.
    const float angle
        = float(fx->hasKeyframes("Rotation") ? fx->getFloatValAtTime("Rotation", ui->listWidget->keyFrameTime(*view))
                                             : fx->getFloatVal("Rotation"));
    // Each click takes off 90 degrees and wraps below zero: 0 becomes 270, 90 becomes 0 and 270
    // becomes 180. One addition of 360 is enough for any start angle from -270 up.
    float turned = angle - 90;
    if (turned < 0)
        turned += 360;
    execute(QSharedPointer<CTNCmdRotateClip>::create(ui->listWidget, place->row, place->index, angle, turned));
}

void CTNTimeLineWidget::on_btn_upend_clicked()
{
    CTNClipData* view = currentClipData();
    const std::optional<SClipPlace> place = placeOf(view);
    if (!place || view->kind != STNClipViewFields::kVideoClip || !view->ownerTrack->getTrack())
        return;
    execute(QSharedPointer<CTNCmdReverseClip>::create(ui->listWidget, place->row, place->index));
}

// The dialog writes the crop into the clip; the panel records that change between its two
// snapshots as one edit.
void CTNTimeLineWidget::on_btn_trim_clicked()
{
    CTNClipData* view = currentClipData();
    const std::optional<SClipPlace> place = placeOf(view);
    CTNVideoClip* clip = place && view->kind == STNClipViewFields::kVideoClip ? videoClipOf(view) : nullptr;
    if (!clip || !m_cropDialogFactory)
        return;
    // The cover goes up before the dialog and comes off after it, whether the crop is accepted or
    // cancelled.
    emit showWindowCover(true);
    const std::unique_ptr<ITNCropDialog> dialog = m_cropDialogFactory(this);
    dialog->setClip(clip);
    STNCopyData before;
    // Taken before exec, as afterwards the clip may already carry the new crop and the old state
    // would be lost.
    ui->listWidget->copy(view->ownerTrack, *view, &before);
    if (dialog->exec() == QDialog::Accepted) {
        // The preview shows the crop at once.
        constexpr std::int32_t kShowFrameAtOnce = 16;
        m_engine->seekTimeline(m_curTimeline, m_engine->getTimelineCurrentPos(m_curTimeline), 0, kShowFrameAtOnce);
        onUpdateTrack();
        // The rows were made again: the clip's view is found anew at its place.
        CTNTrackWidget* row = ui->listWidget->trackWidgetAt(place->row);
        if (CTNClipData* after = row ? row->getClipDataByIndex(place->index) : nullptr) {
            STNCopyData snapshot;
            ui->listWidget->copy(row, *after, &snapshot);
            execute(QSharedPointer<CTNCmdCropClip>::create(ui->listWidget, place->row, place->index, before, snapshot));
        }
    }
    emit showWindowCover(false);
    // Runs after a cancelled dialog too, and while the dialog still exists, since its owner
    // destroys it at the end of this method.
    dialog->releaseCropTimeline();
}

// Duplicates through the clipboard, so the copied clip replaces what was there. The paste is asked
// for at the clip's own start, not at the needle.
void CTNTimeLineWidget::on_btn_copy_clicked()
{
    CTNClipData* view = currentClipData();
    if (!view)
        return;
    copySelectedClip();
    pasteClip(view->inPoint);
}

// The click has already changed the check, so isChecked is the new state, and the tooltip names
// what the next click will do.
void CTNTimeLineWidget::on_btn_magnetSwitch_clicked()
{
    const bool on = ui->btn_magnetSwitch->isChecked();
    ui->btn_magnetSwitch->setToolTip(on ? tr("close magnet") : tr("open magnet"));
    m_state->m_snapEnabled = on;
}

void CTNTimeLineWidget::on_btn_hoverLineSwitch_clicked()
{
    ui->btn_hoverLineSwitch->setToolTip(
        ui->btn_hoverLineSwitch->isChecked() ? tr("close preview line") : tr("open preview line"));
}

// The template mode check sits here and not in addAssetItem, which separateAudio calls directly.
void CTNTimeLineWidget::addItem(const STNAssetItemInfo* info)
{
    if (m_state->m_templateEditMode) {
        showMessage(tr("add asset after exitting template state"));
        return;
    }
    addAssetItem(info, false);
}

void CTNTimeLineWidget::addAssetItem(const STNAssetItemInfo* info, bool atCurrentClip)
{
    if (!info)
        return;
    CTNTrackListWidget* list = ui->listWidget;
    const bool media = info->type == ITEM_VIDEO || info->type == ITEM_AUDIO || info->type == ITEM_IMAGE;
    // The first item on an empty timeline has to be a video, an audio or an image. Anything else
    // is turned away with a message while there are at most three rows and all the tracks are
    // empty.
    if (list->rowCount() <= 3 && list->mainTrackWidget()->getClipCount() == 0 && !media
        && m_state->isAllTracksEmpty()) {
        showMessage(tr("Please have a video/audio clip firstly"));
        return;
    }
    const CTNClipData* current = currentClipData();
    // Without a current clip the needle is used, even when the clip's start was asked for.
    const std::int64_t time = atCurrentClip && current ? current->inPoint : m_needleTime;
    list->addAssetAtTime(time, *info, atCurrentClip);
}

bool CTNTimeLineWidget::hasReplaceableClip()
{
    CTNTrackListWidget* list = ui->listWidget;
    // Covers the rows from the first video row through the main row, both included. A negative
    // first row skips the loop and leads to the message.
    for (int row = list->getFirstVideoRow(); row >= 0 && row <= list->getMainTrackRow(); ++row) {
        const CTNTrackWidget* widget = list->trackWidgetAt(row);
        for (int index = 0; widget && index < widget->getClipCount(); ++index) {
            const CTNClip* clip = widget->getModelClipByIndex(index);
            const QString replaceable
                = clip ? clip->getAttachment(QStringLiteral("ZVTemplate-FootageCanReplace")) : QString();
            // A clip without the attachment counts as replaceable; one that has it must say
            // "true".
            if (clip && (replaceable.isEmpty() || replaceable == QLatin1String("true")))
                return true;
        }
    }
    showMessage(tr("at least one clip can be replaced"));
    return false;
}

// Removes either all keyframes of the current clip or just the selected ones, then records the
// change as one command built from two snapshots.
void CTNTimeLineWidget::delKeyframe(bool isDelAll)
{
    CTNClipData* view = currentClipData();
    const std::optional<SClipPlace> place = placeOf(view);
    if (!place)
        return;
    CTNTrackWidget* owner = view->ownerTrack.data();
    STNCopyData before;
    // Without a before snapshot there would be nothing to return to, so a failed copy leaves the
    // keyframes untouched.
    if (!ui->listWidget->copy(owner, *view, &before))
        return;
    // Only those keyframes go: the others keep their curves.
    view->removeKeyframesAt(isDelAll ? view->keyframes.keys() : view->selectedKeyframes);
    view->refreshKeyframes();
    // Were these times kept, the next press of Delete would go to the keyframes again instead of
    // the clip.
    view->selectedKeyframes.clear();
    repaintClipData(view);
    // The other main row shows a view at the same index, which has to reread its keyframes as
    // well.
    if (CTNTrackWidget* other = ui->listWidget->otherMainTrackWidget(owner))
        if (CTNClipData* twin = other->getClipDataByIndex(place->index))
            twin->refreshKeyframes();
    STNCopyData after;
    ui->listWidget->copy(owner, *view, &after);
    // The keyframes are already gone at this point; the command receives the states on both sides
    // of the change.
    execute(
        QSharedPointer<CTNCmdKeyFrame>::create(ui->listWidget, place->row, place->index, place->frozen, before, after));
    emit CTNEditPanelWidgetManager::getInstance()->signalTimelineKeyFrameChange();
}

// A curve needs both keyframes of the pair found at the relay's keyframe time. If either is
// missing, the failure is logged and nothing changes.
void CTNTimeLineWidget::setKeyframeCurve(QString type)
{
    CTNClipData* view = currentClipData();
    if (!view)
        return;
    const CTNClipData::TNKeyframePair pair = view->getCurveKeyframePair(ui->listWidget->keyFrameTime(*view));
    if (!pair.first || !pair.second) {
        CVxMessageLogger().error() << "add failed!";
        return;
    }
    view->applyKeyframeCurve(type, pair);
}

void CTNTimeLineWidget::onCurEditClipChanged()
{
    // In template mode the buttons keep the state they have.
    if (m_state->m_templateEditMode)
        return;
    const CTNClipData* view = currentClipData();
    if (view) {
        setFocus();
        const bool video = view->kind == STNClipViewFields::kVideoClip;
        ui->btn_trim->setEnabled(video);
        ui->btn_mirror->setEnabled(video);
        ui->btn_rotate->setEnabled(video);
        ui->btn_upend->setEnabled(video && !view->isImage);
        ui->btn_freeze->setEnabled(video && view->inPoint <= m_needleTime && m_needleTime < view->outPoint);
        // A join without a transition can be selected, but there is nothing on it to delete.
        ui->btn_del->setEnabled(!view->isTransition() || view->hasTransition);
        ui->btn_copy->setEnabled(true);
    } else {
        for (CTNIconPushBtn* button :
            { ui->btn_upend, ui->btn_del, ui->btn_copy, ui->btn_trim, ui->btn_mirror, ui->btn_rotate, ui->btn_freeze })
            button->setEnabled(false);
    }
    // Comes after the branches above because it has the last word on the freeze button: it adds
    // the margins at both ends and leaves images out.
    updateSplitFreezeUpend();
    updateSwitchButtons();
    updateBindingButton();
}

void CTNTimeLineWidget::updateSplitFreezeUpend()
{
    if (m_state->m_templateEditMode)
        return;
    const std::int64_t time = m_needleTime;
    const CTNClipData* view = currentClipData();
    // Keeps the needle a shortest piece away from both ends. For a clip from 1000 to 3000 this
    // holds from 1100 through 2899.
    const bool inside = view && view->inPoint + kShortestPiece <= time && time < view->outPoint - kShortestPiece;
    ui->btn_splite->setEnabled(view && view->isClip() && inside);
    bool freeze = false;
    if (view && view->kind == STNClipViewFields::kVideoClip && !view->isImage) {
        const CTNVideoClip* clip = videoClipOf(view);
        // A clip that is already a freeze frame can't be frozen again, wherever the needle stands.
        freeze = !(clip && clip->isFreezeFrameEnabled()) && inside;
    }
    ui->btn_freeze->setEnabled(freeze);
}

void CTNTimeLineWidget::updateSwitchButtons()
{
    const bool content = !m_state->isAllTracksEmpty();
    ui->btn_magnetSwitch->setEnabled(content);
    ui->btn_hoverLineSwitch->setEnabled(content);
    // An empty timeline turns snapping off but leaves the button's check alone, so snapping
    // returns by itself once there is content.
    m_state->m_snapEnabled = content && ui->btn_magnetSwitch->isChecked();
}

// Does much the same refresh as afterUndoOrRedo, but updates the binding button in place of the
// switches and sends no asset paths.
void CTNTimeLineWidget::onSaveOpration()
{
    const CTNCommandManager* manager = CTNCommandManager::instance();
    ui->btn_undo->setEnabled(manager->canUndo());
    ui->btn_redo->setEnabled(manager->canRedo());
    keepZoomAcrossEdit();
    updateZoomButtons();
    updateBindingButton();
    // The edited frame at the needle, also while the hover line shows: the line stands where the
    // pointer was at the zoom before the edit, which the ruler may have refitted since.
    emitCurrentTimeline();
}
