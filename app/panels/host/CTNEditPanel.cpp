#include "CTNEditPanel.h"

#include "CTNBlankPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNCmdClipBaseApplyAll.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "TNApplyAllWalk.h"

#include <QStackedLayout>

CTNEditPanel::CTNEditPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_blankPanel = new CTNBlankPanel(this);
    m_stack->addWidget(m_blankPanel);
    m_clipPanel = new CTNClipEditPanel(this);
    m_clipPanel->initUi();
    m_stack->addWidget(m_clipPanel);
    connect(m_clipPanel, &CTNClipEditPanel::signalClipBoundingChange, this, &CTNEditPanel::signalClipBoundChange);
    connect(m_clipPanel, &CTNClipEditPanel::signalMaskReverse, this, &CTNEditPanel::signalMaskReverse);
    connect(m_clipPanel, &CTNClipEditPanel::signalBaseChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalAdjustChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalFxFaceChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalAudioChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalAudioChange, this, &CTNEditPanel::signalAudioChange);
    connect(m_clipPanel, &CTNClipEditPanel::signalSpeedChange, this, &CTNEditPanel::updateTimeline);
    connect(m_clipPanel, &CTNClipEditPanel::signalSpeedChange, this, &CTNEditPanel::signalSpeedChange);
    connect(m_clipPanel, &CTNClipEditPanel::signalclipBaseApplyall, this, &CTNEditPanel::onClipBaseApplyall);
    setLayout(m_stack);
    m_stack->setCurrentWidget(m_blankPanel);
    connect(m_blankPanel, &CTNBlankPanel::draftSettingChanged, this, &CTNEditPanel::signalDraftSettingChanged);
}

CTNEditPanel::~CTNEditPanel() = default;

QWidget* CTNEditPanel::currentPanel() const
{
    return m_stack->currentWidget();
}

void CTNEditPanel::setDraftSetting(const QJsonObject& json)
{
    if (m_blankPanel)
        m_blankPanel->setDraftSetting(json);
}

void CTNEditPanel::showPanel(QWidget* panel)
{
    if (m_stack->currentWidget() != panel)
        m_stack->setCurrentWidget(panel);
}

void CTNEditPanel::showBlankPanel()
{
    showPanel(m_blankPanel);
}

void CTNEditPanel::onClipClicked(CTNClipData* item)
{
    if (!item) {
        onNoClipSelected();
        return;
    }
    m_curTimeline = nullptr;
    m_curItem = item;
    updateClipQuietly(item);
}

void CTNEditPanel::updateClipQuietly(CTNClipData* item)
{
    // Filling a page must neither relay its controls' signals nor seek.
    const bool blocked = blockSignals(true);
    m_seekOnUpdate = false;
    updateClip(item);
    m_seekOnUpdate = true;
    blockSignals(blocked);
}

void CTNEditPanel::onTimelineTrackRefresh(CTNTimeline* timeline, CTNClipData* item)
{
    if (!item) {
        showBlankPanel();
        m_curTimeline = nullptr;
        return;
    }
    m_curItem = item;
    m_curTimeline = timeline;
    updateClipQuietly(item);
}

void CTNEditPanel::updateClip(CTNClipData* item)
{
    m_curTimeline = CTNEngineManager::instance()->getMainTimeline().data();
    if (item && item->kind == STNClipViewFields::kVideoClip) {
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(item->inPoint * 1000);
        m_clipPanel->setClip(item);
        showPanel(m_clipPanel);
    } else if (item && item->kind == STNClipViewFields::kAudioClip) {
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(item->inPoint * 1000);
        m_clipPanel->setAudioItem(item);
        showPanel(m_clipPanel);
    } else if (item && item->kind == STNClipViewFields::kAdjustment) {
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(item->inPoint * 1000);
        m_clipPanel->setAdjustmentItem(item);
        showPanel(m_clipPanel);
    } else {
        showBlankPanel();
    }
    emit CTNEditPanelWidgetManager::getInstance()->signalKeyFrameChange();
}

void CTNEditPanel::onClickItemByPanel(const STNAssetItemInfo* info)
{
    Q_UNUSED(info);
    onNoClipSelected();
}

void CTNEditPanel::onNoClipSelected()
{
    m_curItem = nullptr;
    showBlankPanel();
}

void CTNEditPanel::onClipBaseApplyall(CTNClip* clip)
{
    auto* video = qobject_cast<CTNVideoClip*>(clip);
    CTNClipData* item = m_curItem.data();
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    if (!video || !list || !m_curTimeline)
        return;
    const STNClipBaseSettings applied = STNClipBaseSettings::of(*video);
    const int sourceTrack = video->getTrackIndex();
    const int sourceClip = video->getIndex();
    // Each other clip's own settings first, so that undo gives every one of them back.
    TNSettingsByClip<STNClipBaseSettings> previous;
    TNApplyAllWalk::forEachOtherClip(true, sourceTrack, sourceClip, [&](int track, int index, CTNClip& other) {
        auto* otherVideo = qobject_cast<CTNVideoClip*>(&other);
        if (!otherVideo)
            return;
        previous[track][index] = STNClipBaseSettings::of(*otherVideo);
        CTNCmdClipBaseApplyAll::apply(other, applied);
    });
    list->emitUpdateTrack();
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdClipBaseApplyAll>::create(list, sourceTrack, sourceClip, previous, applied));
    updateTimeline();
}

void CTNEditPanel::onSeekTimeByOut(int64_t time)
{
    // The clip page edits only while the play head stands on its clip.
    CTNClipData* item = m_curItem.data();
    if (!item || currentPanel() != m_clipPanel)
        return;
    const std::int64_t at = time / 1000;
    m_clipPanel->setEditEnabled(at >= item->inPoint && at <= item->outPoint);
}

void CTNEditPanel::updateKeyframeUI()
{
    CTNClipData* item = m_curItem.data();
    if (!item)
        return;
    CTNEditPanelWidgetManager::getInstance()->updateKeyFrameButtons(item->keyframes, item->kind);
    if (currentPanel() == m_clipPanel)
        m_clipPanel->setClip(item);
}

void CTNEditPanel::onKeyframeChangeByOut()
{
    updateKeyframeUI();
}

void CTNEditPanel::onGraphisRectRotateChangebyPlayPanel(int rotate, ClipType type)
{
    if (type == ClipTypeVideo)
        m_clipPanel->rotateChangebyPlayPanel(rotate);
    updateTimeline();
}

void CTNEditPanel::onGraphisRectTranslationChangebyPlayPanel(CVxPointF point, ClipType type)
{
    if (type == ClipTypeVideo)
        m_clipPanel->translationChangebyPlayPanel(point);
    updateTimeline();
}

void CTNEditPanel::onGraphisRectScaleChangebyPlayPanel(float scaleX, float scaleY, ClipType type)
{
    Q_UNUSED(scaleY);
    if (type == ClipTypeVideo)
        m_clipPanel->scaleChangebyPlayPanel(scaleX);
    updateTimeline();
}

void CTNEditPanel::onCompoundCaptionTextRectClicked(int index)
{
    Q_UNUSED(index);
}

void CTNEditPanel::updateTimeline()
{
    if (!m_seekOnUpdate) {
        m_seekOnUpdate = true;
        return;
    }
    CTNTimeline* timeline = m_curTimeline.data();
    if (!timeline)
        return;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    std::int64_t position = bridge->getTimelineCurrentPos(timeline);
    // A frame at the item's very end would show what follows it.
    if (m_curItem && position / 1000 == m_curItem->outPoint)
        position -= 1;
    bridge->seekTimeline(timeline, position, 0, 16);
}
