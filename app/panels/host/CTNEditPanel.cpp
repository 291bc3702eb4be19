/*
 * Keeps the property pages in one stack, shows the one that fits the selected timeline item, and
 * carries edits on to the timeline, to this widget's own signals and to the undo stack. A
 * selection passes through updateClipQuietly to updateClip, which fills a page without relaying
 * its signals; later edits come back through the pages' signals and end in updateTimeline, which
 * seeks to redraw the frame. A gesture on the preview frame runs press, changes, release: the
 * press takes a snapshot, the changes go to the page of the item's kind, and the release pushes
 * one command. These paths share m_curItem and m_curTimeline, and either can be null.
 */
#include "CTNEditPanel.h"

#include "CTNAudioClip.h"
#include "CTNAudioEditPanel.h"
#include "CTNBlankPanel.h"
#include "CTNCaptionEditPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNCmdAudioApplyAll.h"
#include "CTNCmdClipBaseApplyAll.h"
#include "CTNCmdGraphicsItem.h"
#include "CTNCmdTransApplyAll.h"
#include "CTNCommandManager.h"
#include "CTNCompoundCaptionEditPanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNFilter.h"
#include "CTNFilterEditPanel.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNReminderWidget.h"
#include "CTNSpeedEditPanel.h"
#include "CTNStickerEditPanel.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNTransitionEditPanel.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTransition.h"
#include "TNApplyAllWalk.h"
#include "TNSelectedClipCopy.h"

#include <QScrollArea>
#include <QStackedLayout>

#include <algorithm>
#include <utility>

namespace {

// The least width of the property area, which the main window's least width gives it: the clip
// page's rows fit it without scrolling sideways.
constexpr int kLeastWidth = 180;

// The longest range a transition's slider offers, milliseconds.
constexpr std::int64_t kLongestTransition = 5000;

// The edit operation of a frame gesture on an item of the kind.
struct SFrameOperations {
    // The constants below fill these members by position, so their order matters: { 23, 27, 24 }
    // means rotate 23, move 27 and scale 24.
    EDITOPERATION rotate;
    EDITOPERATION move;
    EDITOPERATION scale;
};
constexpr SFrameOperations kCaptionOperations { 1, 2, 3 };
constexpr SFrameOperations kStickerOperations { 14, 15, 16 };
// A compound caption's rotation and scaling share one code.
constexpr SFrameOperations kCompoundCaptionOperations { 19, 18, 19 };
constexpr SFrameOperations kClipOperations { 23, 27, 24 };

// Null for a kind that has no frame gesture here; the callers then leave m_editOperation as it
// was.
const SFrameOperations* frameOperationsOf(ClipType type)
{
    if (CTNEditPanelWidgetManager::isCaptionType(type))
        return &kCaptionOperations;
    if (type == ClipTypeSticker)
        return &kStickerOperations;
    if (type == ClipTypeCompoundCaption)
        return &kCompoundCaptionOperations;
    return type == ClipTypeVideo ? &kClipOperations : nullptr;
}

// The stretch an animation of a caption or sticker plays in (types 1 to 3 or 8 to 10),
// microseconds; empty for another object.
template <typename Look> std::pair<std::int64_t, std::int64_t> overlayAnimationSpan(const Look* look, int kind)
{
    if (!look)
        return {};
    // kind is the animation type less the first type of its range: 0 for the in animation, 1 for
    // the out animation, anything else for one period from the start. Animation durations are
    // milliseconds and become microseconds here. An item from 2000000 that lasts 3000000, with an
    // out animation of 500, gives 4500000 to 5000000.
    const std::int64_t in = look->getInPoint();
    const std::int64_t out = in + look->getDuration();
    if (kind == 0)
        return { in, in + std::int64_t(look->getInAnimationDuration()) * 1000 };
    if (kind == 1)
        return { out - std::int64_t(look->getOutAnimationDuration()) * 1000, out };
    return { in, in + std::int64_t(look->getAnimationPeriod()) * 1000 };
}

template <typename Object> Object* firstModelObject(const CTNClipData& item)
{
    // Only the first model object is looked at. Null stands for an empty list as well as for a
    // first object of another type, so callers need a single test.
    return item.modelObjects.isEmpty() ? nullptr : qobject_cast<Object*>(item.modelObjects.first().data());
}

// A dragged caption bound to a clip, its copy on, gives its style and transform to the other
// captions bound there; the record of that copy, which the drag's step undoes with it, or null.
QSharedPointer<CTNSubCmdCaptionProportyApplyAll> spreadDraggedCaption(
    CTNCaptionEditPanel& panel, const CTNClipData& item)
{
    // The caption has to be the one the panel shows, because the spread and both property sets
    // come from the panel and not from the item.
    CTNTimelineCaption* caption = firstModelObject<CTNTimelineCaption>(item);
    if (!caption || caption != panel.caption() || !panel.isApplyAll())
        return {};
    panel.spreadToBoundCaptions();
    auto subCommand = QSharedPointer<CTNSubCmdCaptionProportyApplyAll>::create();
    subCommand->setSource(*caption);
    subCommand->setPreviousProperties(panel.previousProperties());
    subCommand->setProperties(panel.properties());
    return subCommand;
}

} // namespace

CTNEditPanel::CTNEditPanel(QWidget* parent)
    : QWidget(parent)
{
    // A QWidget subclass draws the background of its style sheet only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setMinimumWidth(kLeastWidth);
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_blankPanel = new CTNBlankPanel(this);
    m_stack->addWidget(m_blankPanel);
    m_transitionPanel = new CTNTransitionEditPanel(this);
    addScrollingPage(m_transitionPanel);
    m_filterPanel = new CTNFilterEditPanel(this);
    addScrollingPage(m_filterPanel);
    m_clipPanel = new CTNClipEditPanel(this);
    m_clipPanel->initUi();
    // This page and the blank page stand in the stack as themselves, the others inside a scroll
    // area; currentPanel and showPanel handle both forms.
    m_stack->addWidget(m_clipPanel);
    m_captionPanel = new CTNCaptionEditPanel(this);
    addScrollingPage(m_captionPanel);
    m_stickerPanel = new CTNStickerEditPanel(this);
    addScrollingPage(m_stickerPanel);
    m_compoundCaptionPanel = new CTNCompoundCaptionEditPanel(this);
    addScrollingPage(m_compoundCaptionPanel);
    setLayout(m_stack);
    m_stack->setCurrentWidget(m_blankPanel);

    connect(m_blankPanel, &CTNBlankPanel::draftSettingChanged, this, &CTNEditPanel::signalDraftSettingChanged);
    connect(m_clipPanel, &CTNClipEditPanel::signalClipBoundingChange, this, &CTNEditPanel::onClipBoundChange);
    connect(m_clipPanel, &CTNClipEditPanel::signalMaskReverse, this, &CTNEditPanel::signalMaskReverse);
    connect(m_clipPanel, &CTNClipEditPanel::signalBaseChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalAdjustChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalFxFaceChange, this, &CTNEditPanel::updateTimeline);
    // Slots of one signal run in the order of their connection, so the seek is asked for before
    // outside listeners hear signalAudioChange. The speed and transition pairs below keep the same
    // order.
    connect(m_clipPanel, &CTNClipEditPanel::signalAudioChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalAudioChange, this, &CTNEditPanel::signalAudioChange);
    connect(m_clipPanel, &CTNClipEditPanel::signalSpeedChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalSpeedChange, this, &CTNEditPanel::signalSpeedChange);
    // Animation changes go to updateTimelineseek, which plays the stretch of the animation; a seek
    // would show just one frame of it.
    connect(m_clipPanel, &CTNClipEditPanel::signalClipAnimatioChange, this, &CTNEditPanel::updateTimelineseek);
    connect(m_clipPanel, &CTNClipEditPanel::signalclipBaseApplyall, this, &CTNEditPanel::onClipBaseApplyall);
    connect(m_clipPanel->pageAudio(), &CTNAudioEditPanel::signalApplyAllClip, this, &CTNEditPanel::onAudioApplyAllClip);
    connect(m_clipPanel->pageSpeed(), &CTNSpeedEditPanel::signalTimeLineSeekChange, this,
        &CTNEditPanel::signalTimelineSeekChange);
    connect(m_captionPanel, &CTNCaptionEditPanel::signalCaptionChange, this, &CTNEditPanel::onCaptionChange);
    connect(m_captionPanel, &CTNCaptionEditPanel::signalCaptionAnimatioChange, this, &CTNEditPanel::updateTimelineseek);
    connect(m_stickerPanel, &CTNStickerEditPanel::signalStickerChange, this, &CTNEditPanel::onStickerChange);
    connect(
        m_stickerPanel, &CTNStickerEditPanel::signalStickterAnimationChange, this, &CTNEditPanel::updateTimelineseek);
    connect(m_compoundCaptionPanel, &CTNCompoundCaptionEditPanel::signalCaptionChange, this,
        &CTNEditPanel::onCompoundCaptionChange);
    connect(m_transitionPanel, &CTNTransitionEditPanel::signalTransitionApplyAll, this,
        &CTNEditPanel::onTransitionApplyAll);
    connect(
        m_transitionPanel, &CTNTransitionEditPanel::signalTransitionParamChange, this, &CTNEditPanel::updateTimeline);
    connect(m_transitionPanel, &CTNTransitionEditPanel::signalTransitionParamChange, this,
        &CTNEditPanel::signalTransitionParamChange);
    connect(m_filterPanel, &CTNFilterEditPanel::signalFilterParamChange, this, &CTNEditPanel::updateTimeline);
    CTNPlayerWidgetManager* player = CTNPlayerWidgetManager::getInstance();
    connect(
        player, &CTNPlayerWidgetManager::signal_graphicItemMousePress, this, &CTNEditPanel::onGraphicsRectMousePress);
    connect(player, &CTNPlayerWidgetManager::signal_graphicItemMouseRelease, this,
        &CTNEditPanel::onGraphicsRectMouseRelease);
    connect(player, &CTNPlayerWidgetManager::signal_maskItemMousePress, this, &CTNEditPanel::onMaskRectMousePress);
    connect(player, &CTNPlayerWidgetManager::signal_maskItemMouseRelease, this, &CTNEditPanel::onMaskRectMouseRelease);
}

CTNEditPanel::~CTNEditPanel() = default;

QWidget* CTNEditPanel::currentPanel() const
{
    // The stack knows a scrolled page only by its scroll area. Looking through it lets callers
    // compare the result with m_filterPanel and the other page pointers.
    auto* scroll = qobject_cast<QScrollArea*>(m_stack->currentWidget());
    return scroll ? scroll->widget() : m_stack->currentWidget();
}

void CTNEditPanel::addScrollingPage(QWidget* page)
{
    // Named before it joins the host, so that its scroll bars take the style of the name.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pageScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the size of the viewport down to its own least size. setWidget makes the
    // viewport the page's parent, and showPanel relies on that chain to climb from a page to its
    // stack entry.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    m_stack->addWidget(scroll);
}

void CTNEditPanel::setDraftSetting(const QJsonObject& json)
{
    if (m_blankPanel)
        m_blankPanel->setDraftSetting(json);
}

void CTNEditPanel::showPanel(QWidget* panel)
{
    if (currentPanel() == panel)
        return;
    // A scrolling page stands in the stack by its scroll area.
    QWidget* entry = panel;
    // For the filter page the climb goes from the page to the viewport and then to the scroll
    // area, which the stack holds. The blank and clip pages are found at once. A page has to be in
    // the stack, directly or inside a scroll area, for the climb to find an entry.
    while (entry && m_stack->indexOf(entry) < 0)
        entry = entry->parentWidget();
    m_stack->setCurrentWidget(entry);
}

void CTNEditPanel::showBlankPanel()
{
    showPanel(m_blankPanel);
}

void CTNEditPanel::resetSelection()
{
    // Without a timeline updateTimeline and updateTimelineseek do nothing, so no seek or playback
    // starts between two selections; updateClip sets it again. m_curItem is left to the callers.
    m_curTimeline = nullptr;
    m_captionPanel->clearCaption();
    m_transitionPanel->clearTransition();
}

void CTNEditPanel::onClipClicked(CTNClipData* item)
{
    if (!item) {
        onNoClipSelected();
        return;
    }
    // Has to come before updateClipQuietly: it clears the timeline and the caption and transition
    // pages, and run afterwards it would empty what had just been loaded.
    resetSelection();
    m_curItem = item;
    updateClipQuietly(item);
}

void CTNEditPanel::updateClipQuietly(CTNClipData* item)
{
    // Filling a page must neither relay its controls' signals nor seek.
    const bool blocked = blockSignals(true);
    // blockSignals holds back only this widget's own signals. A page's signal still reaches the
    // slots here, and the lowered flag makes updateTimeline return without a seek.
    m_seekOnUpdate = false;
    updateClip(item);
    // updateTimeline raises the flag itself when it swallows a call, but a page that sent nothing
    // leaves it down, and the next real edit would then lose its seek.
    m_seekOnUpdate = true;
    blockSignals(blocked);
}

void CTNEditPanel::onTimelineTrackRefresh(CTNTimeline* timeline, CTNClipData* item)
{
    // Lowered by onAudioApplyAllClip while it emits signalapplyAll, so that a track refresh set
    // off by that signal does not reload or blank the page.
    if (!m_trackRefreshAllowed)
        return;
    if (!item) {
        showBlankPanel();
        resetSelection();
        return;
    }
    m_curItem = item;
    m_curTimeline = timeline;
    updateClipQuietly(item);
}

void CTNEditPanel::updateClip(CTNClipData* item)
{
    m_curTimeline = CTNEngineManager::instance()->getMainTimeline().data();
    if (!item)
        return;
    // Item points are milliseconds and the relay counts microseconds: an item at 1500 is passed as
    // 1500000. This is set before any page loads.
    CTNEditPanelWidgetManager::getInstance()->setObjectStart(item->inPoint * 1000);
    if (item->kind == STNClipViewFields::kVideoClip) {
        m_clipPanel->setClip(item);
        // The same range test that onSeekTimeByOut makes as the play head moves, done once here so
        // that the page starts in the right state without waiting for a seek.
        m_clipPanel->setNeedleOnClip(isItemInRange(*item));
        showPanel(m_clipPanel);
    } else if (item->kind == STNClipViewFields::kAudioClip) {
        m_clipPanel->setAudioItem(item);
        m_clipPanel->setNeedleOnClip(isItemInRange(*item));
        showPanel(m_clipPanel);
    } else if (item->kind == STNClipViewFields::kAdjustment) {
        QVector<CTNFilter*> filters;
        for (CTNTimelineFilter* effect : item->modelEffects())
            filters << effect;
        on_editAdjust(filters);
    } else if (item->isTransition()) {
        // A transition that cannot be shown ends the load here, without the keyframe signal and
        // refresh at the end.
        if (!showTransition(item))
            return;
    } else if (item->isTimelineEffect()) {
        // The page changes only if the first model object has the expected type. Otherwise the
        // page in front stays, and the keyframe refresh at the end still runs; stickers and both
        // caption kinds behave alike.
        if (auto* filter = firstModelObject<CTNFilter>(*item)) {
            m_filterPanel->setFilter(filter, item->displayName);
            showPanel(m_filterPanel);
        }
    } else if (item->kind == STNClipViewFields::kSticker) {
        if (auto* sticker = firstModelObject<CTNTimelineSticker>(*item)) {
            m_stickerPanel->setSticker(sticker);
            showPanel(m_stickerPanel);
        }
    } else if (item->kind == STNClipViewFields::kCompoundCaption) {
        if (auto* compound = firstModelObject<CTNTimelineCompoundCaption>(*item)) {
            m_compoundCaptionPanel->setCompoundCaption(compound);
            showPanel(m_compoundCaptionPanel);
        }
    } else if (item->isPlainCaption()) {
        if (auto* caption = firstModelObject<CTNTimelineCaption>(*item)) {
            // The relay's item start is the caption's own, in microseconds, before it loads.
            CTNEditPanelWidgetManager::getInstance()->setObjectStart(caption->getInPoint());
            m_captionPanel->setCaption(caption);
            showPanel(m_captionPanel);
        }
    }
    // The relay is a separate object, so this signal goes out even while updateClipQuietly blocks
    // this widget's own. updateKeyframeUI acts on the page in front, so it has to follow
    // showPanel.
    emit CTNEditPanelWidgetManager::getInstance()->signalKeyFrameChange();
    updateKeyframeUI();
}

bool CTNEditPanel::showTransition(CTNClipData* item)
{
    CTNTrackWidget* row = item->ownerTrack.data();
    CTNTrack* track = row ? row->getTrack() : nullptr;
    // A transition is found through the clip on its left: that clip's index in the row is also the
    // index by which the track looks up the transition. With no row or no left item it is -1, both
    // neighbours stay null and the page in front is left alone.
    const int before = row && item->leftItem ? row->indexOfClipData(item->leftItem) : -1;
    const CTNClipData* left = before >= 0 ? row->getClipDataByIndex(before) : nullptr;
    const CTNClipData* right = before >= 0 ? row->getClipDataByIndex(before + 1) : nullptr;
    if (!track || !left || !right)
        return false;
    // The slider may offer no more than the shorter neighbour lasts, and never more than the fixed
    // limit. Neighbours of 3000 and 8000 give 3000; neighbours of 12000 and 8000 give 5000.
    const std::int64_t range = std::min({ left->length(), right->length(), kLongestTransition });
    auto* transition = qobject_cast<CTNVideoTransition*>(track->getTransitionBySourceClipIndex(before));
    if (!transition) {
        // The neighbours exist but the track holds no transition between them, so the blank page
        // replaces whatever was in front.
        showBlankPanel();
        return false;
    }
    showPanel(m_transitionPanel);
    m_transitionPanel->setTransition(transition, transition->getDisplayName(), range);
    return true;
}

void CTNEditPanel::on_editVideoAudioClipClicked(CTNClip* clip)
{
    CTNClipData* item = CTNClipEditPanel::currentClipData();
    // Acts only if the clip passed in is the one the clip page's current item stands for; a
    // request for another clip is dropped. The item, not the clip, then tells whether the page
    // loads as audio or video.
    if (!clip || !item || CTNClipEditPanel::currentEditClip() != clip)
        return;
    if (item->kind == STNClipViewFields::kAudioClip)
        m_clipPanel->setAudioItem(item);
    else
        m_clipPanel->setClip(item);
    showPanel(m_clipPanel);
}

void CTNEditPanel::on_editTransition(CTNVideoTransition* transition, QString name, int64_t range)
{
    if (!transition)
        return;
    showPanel(m_transitionPanel);
    m_transitionPanel->setTransition(transition, name, range);
}

void CTNEditPanel::on_editFilter(CTNFilter* filter, QString name)
{
    if (!filter)
        return;
    m_filterPanel->setFilter(filter, name);
    showPanel(m_filterPanel);
}

void CTNEditPanel::on_editCaption(CTNTimelineCaption* caption)
{
    if (!caption)
        return;
    m_captionPanel->setCaption(caption);
    showPanel(m_captionPanel);
}

void CTNEditPanel::on_editCompoundCaption(CTNTimelineCompoundCaption* compound)
{
    if (!compound)
        return;
    m_compoundCaptionPanel->setCompoundCaption(compound);
    showPanel(m_compoundCaptionPanel);
}

void CTNEditPanel::on_editAdjust(QVector<CTNFilter*> filters)
{
    m_clipPanel->showAdjustFilters(filters, true);
    showPanel(m_clipPanel);
}

void CTNEditPanel::on_editSticker(CTNTimelineSticker* sticker)
{
    if (!sticker)
        return;
    m_stickerPanel->setSticker(sticker);
    showPanel(m_stickerPanel);
}

void CTNEditPanel::onClickItemByPanel(const STNAssetItemInfo* info)
{
    Q_UNUSED(info);
    onNoClipSelected();
}

void CTNEditPanel::onNoClipSelected()
{
    // Cleared with the page, so that later seeks and keyframe changes find no item and leave the
    // pages alone.
    m_curItem = nullptr;
    showBlankPanel();
}

void CTNEditPanel::showApplied()
{
    showReminder(tr("Applied to all!"), this);
}

void CTNEditPanel::onClipBaseApplyall(CTNClip* clip)
{
    auto* video = qobject_cast<CTNVideoClip*>(clip);
    CTNClipData* item = m_curItem.data();
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    if (!video || !list || !m_curTimeline)
        return;
    video->setDisableAmbiguousCrop(true);
    // Without a property effect there is nothing to hand on, and the method ends with no reminder
    // and no undo step.
    if (!video->getPropertyVideoFx())
        return;
    STNClipBaseSettings applied = STNClipBaseSettings::of(*video);
    // Emptied in the copy alone, so the source clip keeps its own value while the other clips are
    // not given it.
    applied.scaleY.reset();
    const int sourceTrack = video->getTrackIndex();
    const int sourceClip = video->getIndex();
    // Each other clip's own settings are recorded before it changes, so that undo gives every one
    // of them back.
    CTNCmdClipBaseApplyAll::Record previous;
    if (!CTNCmdClipBaseApplyAll::applyToOtherClips(
            list, sourceTrack, sourceClip, [&](int, int) { return &applied; }, &previous))
        return;
    updateTimeline();
    showApplied();
    // The other clips are already changed at this point, so their old settings survive only in the
    // record, which is moved into the command as its last use here.
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdClipBaseApplyAll>::create(list, sourceTrack, sourceClip, std::move(previous), applied));
}

void CTNEditPanel::onAudioApplyAllClip(CTNClip* clip)
{
    if (!clip || !m_curItem || !m_curTimeline)
        return;
    // Whatever is not an audio clip counts as video, and this one flag then decides which clips
    // are walked and which are accepted.
    const bool sourceIsVideo = !qobject_cast<CTNAudioClip*>(clip);
    const STNAudioSettings applied = STNAudioSettings::of(*clip);
    const int sourceTrack = clip->getTrackIndex();
    const int sourceClip = clip->getIndex();
    TNSettingsByClip<STNAudioSettings> previous;
    // Only clips of the source's kind: an audio track may hold others.
    const auto sameKind = [sourceIsVideo](CTNClip& other) {
        return sourceIsVideo ? qobject_cast<CTNVideoClip*>(&other) != nullptr
                             : qobject_cast<CTNAudioClip*>(&other) != nullptr;
    };
    TNApplyAllWalk::forEachOtherClip(sourceIsVideo, sourceTrack, sourceClip, [&](int track, int index, CTNClip& other) {
        if (!sameKind(other))
            return;
        // Read before apply overwrites the clip. The record is keyed by track and then by clip
        // index, and holds only clips that were really changed, as the others return above.
        previous[track][index] = STNAudioSettings::of(other);
        CTNCmdAudioApplyAll::apply(other, applied, !sourceIsVideo);
    });
    showApplied();
    // The flag covers only what listeners do during the emit itself; a refresh that arrives later
    // through the event loop finds it raised again and is carried out.
    m_trackRefreshAllowed = false;
    emit signalapplyAll(sourceIsVideo);
    m_trackRefreshAllowed = true;
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdAudioApplyAll>::create(this, sourceIsVideo, sourceTrack, sourceClip, previous, applied));
}

void CTNEditPanel::onTransitionApplyAll(uint srcIndex)
{
    Q_UNUSED(srcIndex);
    CTNClipData* item = m_curItem.data();
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrack* track = row ? row->getTrack() : nullptr;
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    if (!m_curTimeline || !item || !item->isTransition() || !item->leftItem || !track || !timeline)
        return;
    // The source comes from the selected transition item, through its left clip, and not from the
    // index the signal carries.
    const int sourceClip = row->indexOfClipData(item->leftItem);
    const int sourceTrack = track->getTrackIndex();
    auto* transition = qobject_cast<CTNVideoTransition*>(track->getTransitionBySourceClipIndex(sourceClip));
    if (!transition)
        return;
    const CTNCmdTransApplyAll::Record applied = CTNCmdTransApplyAll::Record::of(*transition);
    // The existing transitions are saved before applyToAll replaces them; in the other order undo
    // would be given the new ones.
    const CTNCmdTransApplyAll::Saved saved = CTNCmdTransApplyAll::savedTransitions(*timeline, sourceTrack, sourceClip);
    CTNCmdTransApplyAll::applyToAll(*timeline, sourceTrack, sourceClip, applied);
    showApplied();
    emit signalTransitionApplyAll();
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdTransApplyAll>::create(this, sourceTrack, sourceClip, saved, applied));
}

void CTNEditPanel::onSeekTimeByOut(int64_t time)
{
    // What the clip page writes at the play head's time waits while the play head is off its clip.
    CTNClipData* item = m_curItem.data();
    if (!item)
        return;
    if (currentPanel() == m_clipPanel) {
        // The time arrives in microseconds and item points are milliseconds, so 2000999 is
        // compared as 2000. Both ends count as inside the clip.
        const std::int64_t at = time / 1000;
        m_clipPanel->setNeedleOnClip(at >= item->inPoint && at <= item->outPoint);
    }
    updateKeyframeUI();
    // The speed page gets the time whatever page is in front, still in microseconds.
    if (m_curTimeline)
        m_clipPanel->pageSpeed()->updateCurrentTime(time);
}

bool CTNEditPanel::isItemInRange(const CTNClipData& item) const
{
    // Uses the timeline widget's needle, in milliseconds like the item points, with both ends
    // inside: an item from 1000 to 4000 still counts at 4000.
    const std::int64_t needle = CTNTimelineWidgetManager::getInstance()->m_needleTime;
    return needle >= item.inPoint && needle <= item.outPoint;
}

void CTNEditPanel::updateKeyframeUI()
{
    CTNClipData* item = m_curItem.data();
    if (!item)
        return;
    CTNEditPanelWidgetManager::getInstance()->updateKeyFrameButtons(item->keyframes, item->kind);
    // An adjustment item also shows the clip page, so the item's kind is tested too; for such an
    // item only the buttons above are updated.
    if (currentPanel() == m_clipPanel
        && (item->kind == STNClipViewFields::kVideoClip || item->kind == STNClipViewFields::kAudioClip)) {
        // Whether the page edits follows the play head (onSeekTimeByOut), not the editor's needle.
        m_clipPanel->refreshKeyframeValues();
    } else if (currentPanel() == m_filterPanel) {
        m_filterPanel->updateKeyFrameValue();
        // The strength, like the transform of captions and stickers below, can be edited only
        // while the needle lies on the item; its value is refreshed either way.
        m_filterPanel->setKeyFrameEnabled(isItemInRange(*item));
    } else if (currentPanel() == m_captionPanel) {
        m_captionPanel->updateTransformFromKeyframes();
        m_captionPanel->setTransformEditable(isItemInRange(*item));
    } else if (currentPanel() == m_stickerPanel) {
        m_stickerPanel->updateTransformFromKeyframes();
        m_stickerPanel->setTransformEditable(isItemInRange(*item));
    }
}

void CTNEditPanel::onKeyframeChangeByOut()
{
    updateKeyframeUI();
}

void CTNEditPanel::onFrameChanged()
{
    // The quiet path refills the page for the new frame without asking for another seek.
    if (CTNClipData* item = m_curItem.data())
        updateClipQuietly(item);
}

void CTNEditPanel::onGraphisRectRotateChangebyPlayPanel(int rotate, ClipType type)
{
    // Each change overwrites the code, and the release hands the last one to the command: a
    // gesture that moves a caption and then scales it is recorded as 3.
    if (const SFrameOperations* operations = frameOperationsOf(type))
        m_editOperation = operations->rotate;
    if (CTNEditPanelWidgetManager::isCaptionType(type))
        m_captionPanel->setRotationFromPreview(float(rotate));
    else if (type == ClipTypeSticker)
        m_stickerPanel->setRotationFromPreview(float(rotate));
    else if (type == ClipTypeCompoundCaption)
        m_compoundCaptionPanel->setRotationFromPreview(float(rotate));
    else if (type == ClipTypeVideo)
        m_clipPanel->rotateChangebyPlayPanel(rotate);
    updateTimeline();
}

void CTNEditPanel::onGraphisRectTranslationChangebyPlayPanel(CVxPointF point, ClipType type)
{
    if (const SFrameOperations* operations = frameOperationsOf(type))
        m_editOperation = operations->move;
    if (CTNEditPanelWidgetManager::isCaptionType(type))
        m_captionPanel->setTranslationFromPreview(point);
    else if (type == ClipTypeSticker)
        m_stickerPanel->setTranslationFromPreview(point);
    else if (type == ClipTypeCompoundCaption)
        m_compoundCaptionPanel->setTranslationFromPreview(point);
    else if (type == ClipTypeVideo)
        m_clipPanel->translationChangebyPlayPanel(point);
    updateTimeline();
}

void CTNEditPanel::onGraphisRectScaleChangebyPlayPanel(float scaleX, float scaleY, ClipType type)
{
    if (const SFrameOperations* operations = frameOperationsOf(type))
        m_editOperation = operations->scale;
    // Stickers and video clips take one factor, so scaleY is dropped for them; captions and
    // compound captions take both.
    if (CTNEditPanelWidgetManager::isCaptionType(type))
        m_captionPanel->setScaleFromPreview(scaleX, scaleY);
    else if (type == ClipTypeSticker)
        m_stickerPanel->setScaleFromPreview(scaleX);
    else if (type == ClipTypeCompoundCaption)
        m_compoundCaptionPanel->setScaleFromPreview(scaleX, scaleY);
    else if (type == ClipTypeVideo)
        m_clipPanel->scaleChangebyPlayPanel(scaleX);
    updateTimeline();
}

void CTNEditPanel::onCompoundCaptionTextRectClicked(int index)
{
    m_compoundCaptionPanel->selectCaptionItem(index);
}

void CTNEditPanel::onGraphicsRectMousePress()
{
    // Starting from an empty record keeps values of the previous gesture out of fields that the
    // snapshot does not fill.
    m_graphicsBefore = STNCopyData();
    getSelectedClipCopyData(&m_graphicsBefore);
}

void CTNEditPanel::onGraphicsRectMouseRelease()
{
    m_graphicsAfter = STNCopyData();
    getSelectedClipCopyData(&m_graphicsAfter);
    pushGraphicsItemCommand();
    // A release whose press never reached the frame must not reuse this gesture's start.
    m_graphicsBefore = STNCopyData();
}

void CTNEditPanel::onMaskRectMousePress()
{
    // Mask drags do not use m_graphicsBefore or m_graphicsAfter; the clip page is told of both the
    // start and the end.
    m_clipPanel->beginMaskDrag();
}

void CTNEditPanel::onMaskRectMouseRelease()
{
    m_clipPanel->endMaskDrag();
}

void CTNEditPanel::pushGraphicsItemCommand()
{
    // The command addresses the item by row and index from the current selection, so the row and
    // its list must exist. An empty first snapshot means that no press was recorded, and equal
    // snapshots mean that nothing changed.
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    // A click on the frame that moved nothing is no step to undo.
    if (!list || m_graphicsBefore.xml.isEmpty() || m_graphicsBefore.xml == m_graphicsAfter.xml)
        return;
    STNPanelEdit edit;
    edit.row = list->rowOfTrackWidget(row);
    edit.index = row->indexOfClipData(item);
    edit.before = m_graphicsBefore;
    edit.after = m_graphicsAfter;
    // Only the page of the item's kind is filled in. Filter, audio and other kinds leave all of
    // them unset.
    STNItemPanels panels;
    QSharedPointer<CTNSubCmdCaptionProportyApplyAll> subCommand;
    if (item->isPlainCaption()) {
        panels.caption = m_captionPanel;
        // The spread happens at release, before the command is created, so that its record travels
        // inside the same undo step as the drag.
        subCommand = spreadDraggedCaption(*m_captionPanel, *item);
    } else if (item->kind == STNClipViewFields::kSticker) {
        panels.sticker = m_stickerPanel;
    } else if (item->kind == STNClipViewFields::kCompoundCaption) {
        panels.compoundCaption = m_compoundCaptionPanel;
    } else if (item->kind == STNClipViewFields::kVideoClip) {
        panels.clip = m_clipPanel;
    }
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdGraphicsItem>::create(list, panels, edit, m_editOperation, subCommand));
}

void CTNEditPanel::updateTimelineseek(QObject* object, int animationType)
{
    CTNTimeline* timeline = m_curTimeline.data();
    if (!timeline)
        return;
    std::pair<std::int64_t, std::int64_t> span;
    // The number names both the object and the animation: 1 to 3 are captions, 5 to 7 video clips,
    // 8 to 10 stickers. Subtracting the first of the range gives the kind, so 9 becomes 1, a
    // sticker's out animation.
    if (animationType >= 1 && animationType <= 3) {
        span = overlayAnimationSpan(qobject_cast<CTNTimelineCaption*>(object), animationType - 1);
    } else if (animationType >= 8 && animationType <= 10) {
        span = overlayAnimationSpan(qobject_cast<CTNTimelineSticker*>(object), animationType - 8);
    } else if (animationType == 4) {
        // Raised first, because updateTimeline returns without seeking while the flag is down.
        m_seekOnUpdate = true;
        updateTimeline();
    } else if (auto* clip = qobject_cast<CTNVideoClip*>(object); clip && animationType >= 5 && animationType <= 7) {
        clip->setDisableAmbiguousCrop(true);
        CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
        if (!fx)
            return;
        m_seekOnUpdate = true;
        // The package times are microseconds held as floats.
        const auto length = [fx](const char* in, const char* out) {
            return std::int64_t(fx->getFloatVal(out)) - std::int64_t(fx->getFloatVal(in));
        };
        // Type 6 plays at the end of the clip, 5 and 7 from its start. A clip that ends at
        // 10000000, with effect times 0 and 800000, plays from 9200000 to 10000000.
        if (animationType == 6)
            span = { clip->getOutPoint() - length("Package2 Effect In", "Package2 Effect Out"), clip->getOutPoint() };
        else
            span = { clip->getInPoint(), clip->getInPoint() + length("Package Effect In", "Package Effect Out") };
    }
    CTNEngineManager::instance()->playbackTimeline(timeline, span.first, span.second, 0, 1, 32);
    emit signalAnimationChange();
}

void CTNEditPanel::onCaptionChange(CTNTimelineCaption* caption, EDITOPERATION op)
{
    if (!m_curTimeline || !m_curItem || !caption)
        return;
    emit signalCapTionBoundChange(caption, op);
    updateTimeline();
}

void CTNEditPanel::onStickerChange(CTNTimelineSticker* sticker, EDITOPERATION op)
{
    // An operation of 0 redraws the frame but announces no change of the sticker's bounds.
    if (op != 0)
        emit signalStickerBoundChange(sticker, op);
    updateTimeline();
}

void CTNEditPanel::onCompoundCaptionChange(CTNTimelineCompoundCaption* caption, EDITOPERATION op)
{
    emit signalCompoundCaptionBoundChange(caption, op);
    updateTimeline();
}

void CTNEditPanel::onClipBoundChange(CTNVideoClip* clip, EDITOPERATION op)
{
    emit signalClipBoundChange(clip, op);
    updateTimeline();
}

void CTNEditPanel::updateTimeline()
{
    // The flag works once: the call that finds it down raises it and returns, and the next call
    // seeks again.
    if (!m_seekOnUpdate) {
        m_seekOnUpdate = true;
        return;
    }
    CTNTimeline* timeline = m_curTimeline.data();
    if (!timeline)
        return;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // Seeking to the position where the timeline already stands redraws the frame with the changed
    // values. The position is in microseconds and the item's end in milliseconds: with an end of
    // 5000, a position of 5000000 becomes 4999999.
    std::int64_t position = bridge->getTimelineCurrentPos(timeline);
    // A frame at the item's very end would show what follows it.
    if (m_curItem && position / 1000 == m_curItem->outPoint)
        position -= 1;
    bridge->seekTimeline(timeline, position, 0, 16);
}
