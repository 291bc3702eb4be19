/*
 * Joins the asset page, two players and the slot timeline into one editing page and routes signals
 * between them. Applying a template goes through on_btnApplyTClicked to createTimeline, which
 * replaces the engine's template timeline, rebuilds the slots and loads the player. An added asset
 * goes to the current slot, while a preview request loads the clip monitor. Engine playback
 * notices reach whichever player is active, chosen from the shared flag in
 * CTNTemplateWidgetManager and the full-screen copy held here. That flag and the copy have to
 * change together when full screen starts or ends.
 */
#include "CTNTemplateEditPanel.h"

#include "CTNBrowserSignalStation.h"
#include "CTNClipPlayerPanel.h"
#include "CTNEngineManager.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplatePackage.h"
#include "CTNTemplateRuler.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "STNAssetItemInfo.h"
#include "TNTemplateRatioFlag.h"
#include "TNTextInput.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>

#include <utility>

namespace {

// The splitters' shares are weights; large numbers keep the proportions exact.
constexpr int kHalf = 500000;
constexpr int kAssetShare = 300000;
constexpr int kTimelineShare = 700000;
// A plain stop, the engine's default.
constexpr std::int32_t kNoStopFlags = 0;

// Panes cannot be collapsed, so dragging a handle never shrinks one to nothing.
QSplitter* splitter(Qt::Orientation orientation, QWidget* parent)
{
    auto* result = new QSplitter(orientation, parent);
    result->setHandleWidth(2);
    result->setChildrenCollapsible(false);
    return result;
}

QString reversedFootageFolder()
{
    return CTNEngineManager::getTemplateExportDir() + QStringLiteral("/reverseFile");
}

} // namespace

CTNTemplateEditPanel::CTNTemplateEditPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CTNTemplateEditPanel"));
    m_assetPage = new CTNPageAsset(1, this);
    m_assetPage->setAllowAudioImport(false);
    m_templatePlayer = new CTNPlayerPanel(this);
    m_templatePlayer->setRatioBoxVisible(false);
    m_templatePlayer->setPanelTitle(tr("TemplatePlayer"));
    m_clipPlayer = new CTNClipPlayerPanel(new CTNTemplateRuler, this);
    // Hidden until the first asset is added; the template player has the whole width until then.
    m_clipPlayer->hide();
    m_timelineWidget = new CTNTemplateTimeLineWidget(this);

    m_playerSplitter = splitter(Qt::Horizontal, this);
    m_playerSplitter->addWidget(m_templatePlayer);
    m_playerSplitter->addWidget(m_clipPlayer);
    m_playerSplitter->setSizes({ kHalf, kHalf });
    QSplitter* column = splitter(Qt::Vertical, this);
    column->addWidget(m_playerSplitter);
    column->addWidget(m_timelineWidget);
    column->setSizes({ kHalf, kHalf });
    QSplitter* row = splitter(Qt::Horizontal, this);
    row->addWidget(m_assetPage);
    row->addWidget(column);
    // The weights 300000 and 700000 split the width 3 to 7: of 1000 pixels about 300 go to the
    // assets, unless a minimum size claims more.
    row->setSizes({ kAssetShare, kTimelineShare });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);

    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    connect(relay, &CTNTemplateWidgetManager::signal_templateApply, this, &CTNTemplateEditPanel::on_btnApplyTClicked);
    connect(relay, &CTNTemplateWidgetManager::signal_updatePlayerCurTime, m_templatePlayer,
        &CTNPlayerPanel::setCurrentTimeline);
    connect(relay, &CTNTemplateWidgetManager::signal_loadClipPreview, this, &CTNTemplateEditPanel::on_loadClipPreview);
    connect(CTNBrowserSignalStation::getInstance(), &CTNBrowserSignalStation::signalAssetAdd, this,
        &CTNTemplateEditPanel::on_assetItemClicked);
    connect(m_templatePlayer, &CTNPlayerPanel::btnPlayClicked, this, &CTNTemplateEditPanel::on_btnPlayClicked);
    connect(
        m_templatePlayer, &CTNPlayerPanel::signalFullscreenClicked, this, &CTNTemplateEditPanel::on_PlayerFullscreen);
    connect(m_timelineWidget, &CTNTemplateTimeLineWidget::signalAssetRefCountChanged, this,
        &CTNTemplateEditPanel::on_AssetRefCountChanged);
}

CTNTemplateEditPanel::~CTNTemplateEditPanel()
{
    delete m_fullScreenPlayer;
}

void CTNTemplateEditPanel::on_btnApplyTClicked(QString templateID, QString aspectRatio, const QString&, bool recreate)
{
    // Without recreate, the present timeline, slots and template id all stay as they are.
    if (!recreate)
        return;
    templateId = templateID;
    CTNTemplateWidgetManager::instance()->currentTemplateId = templateID;
    createTimeline(aspectRatio);
    // The reversed copies of the last template's footage go; the folder stays.
    const QDir reversed(reversedFootageFolder());
    // Hidden and system entries count as content too, so a folder holding nothing else is still
    // emptied.
    if (reversed.exists() && !reversed.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        CTNSDKCommonInterface::deleteDirectory(reversed.path(), true);
}

void CTNTemplateEditPanel::createTimeline(QString aspectRatio)
{
    if (templateId.isEmpty())
        return;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // The old timeline is released and its slots cleared before the new one is created, so the two
    // never exist side by side.
    if (bridge->getTemplateTimeline()) {
        bridge->releaseTemplateTimeline();
        m_timelineWidget->clearSlots();
    }
    CTNTemplatePackage* package = bridge->getTemplatePackage();
    // The ratio has to be set on the package before the timeline is created from it. An empty
    // ratio leaves the package's setting alone.
    if (!aspectRatio.isEmpty() && package)
        package->changeTemplateAspectRatio(templateId, TNTemplateRatioFlag(aspectRatio));
    const QSharedPointer<CTNTimeline> timeline = bridge->createTemplateTimeline(templateId, 0);
    // When creation fails, no slots are built and the player is not given a timeline.
    if (!timeline)
        return;
    m_timelineWidget->buildSlots(templateId);
    m_templatePlayer->setCurrentTimeline(timeline.data(), 0);
    m_templatePlayer->setPlayEnabled(true);
}

void CTNTemplateEditPanel::on_assetItemClicked(const STNAssetItemInfo* info)
{
    // Shown before the sizes are set, because a splitter gives a hidden pane no room. Every added
    // asset returns both players to equal widths.
    m_clipPlayer->show();
    m_playerSplitter->setSizes({ kHalf, kHalf });
    m_timelineWidget->fillCurrentSlot(info);
}

void CTNTemplateEditPanel::on_loadClipPreview(STNAssetItemInfo* info)
{
    if (!info)
        return;
    m_clipPlayer->setAsset(info->type, info->filePath);
    // An image takes the length of the current slot; other media bring their own, scaled down by
    // 1000, so 2000000 becomes 2000.
    const std::int64_t duration
        = info->type == ITEM_IMAGE ? m_timelineWidget->currentSlotDuration() : info->duration / 1000;
    m_clipPlayer->layoutRuler(duration, false);
    m_clipPlayer->setTimeline(CTNEngineManager::instance()->createPreviewTimeline(*info).data());
}

void CTNTemplateEditPanel::on_AssetRefCountChanged(QStringList pathList, bool isAdd)
{
    m_assetPage->updateAssetRefCount(pathList, isAdd);
}

void CTNTemplateEditPanel::on_btnPlayClicked()
{
    // From now on playback notices go to the template player.
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::TemplatePlayer;
}

void CTNTemplateEditPanel::on_PlayerFullscreen()
{
    // The copy is created only when none is held, and its callback leads back to on_PlayerNormal.
    if (!m_fullScreenPlayer)
        m_fullScreenPlayer = CTNPlayerPanel::createFullScreenCopy(this, [this] { on_PlayerNormal(); });
    m_templatePlayer->handToFullScreen(m_fullScreenPlayer, window()->screen());
    // From here activePlayer returns the copy, so positions, end and stop notices move the
    // full-screen controls.
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::FullScreenPlayer;
}

void CTNTemplateEditPanel::on_PlayerNormal()
{
    // A second call finds no copy and does nothing.
    if (!m_fullScreenPlayer)
        return;
    // The member is cleared before the copy is handed over, so activePlayer already falls back to
    // the template player during the call.
    m_templatePlayer->takeBackFromFullScreen(std::exchange(m_fullScreenPlayer, nullptr));
    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    relay->activePlayer = CTNTemplateWidgetManager::TemplatePlayer;
    // The full-screen slider sought the picture without the slots' needle, which goes there now.
    if (m_templatePlayer->timeline() == CTNEngineManager::instance()->getTemplateTimeline().data())
        emit relay->signal_updateNeedlePosByTime(m_templatePlayer->currentTime() / 1000);
}

CTNPlayerPanel* CTNTemplateEditPanel::activePlayer() const
{
    const bool fullScreen
        = CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::FullScreenPlayer;
    // Both the flag and the copy are required: a flag still set without a copy yields the template
    // player, so the result is not null.
    return fullScreen && m_fullScreenPlayer ? m_fullScreenPlayer : m_templatePlayer;
}

void CTNTemplateEditPanel::onPlaybackEOF()
{
    activePlayer()->onPlaybackEOF();
}

void CTNTemplateEditPanel::onPlaybackStopped()
{
    // The player hears of the stop first, then the engine is told to stop as well.
    activePlayer()->onPlaybackStopped();
    CTNEngineManager::instance()->stop(kNoStopFlags);
}

void CTNTemplateEditPanel::onPlaybackPosition(std::int64_t microseconds)
{
    CTNPlayerPanel* player = activePlayer();
    // A position that arrives while the player has no timeline is dropped.
    if (player->timeline())
        player->onPlaybackPosition(microseconds);
}

bool CTNTemplateEditPanel::allFootagesFilled() const
{
    return m_timelineWidget->allFootagesFilled();
}

bool CTNTemplateEditPanel::anyFootageFilled() const
{
    return m_timelineWidget->anyFootageFilled();
}

QStringList CTNTemplateEditPanel::getFootageJsonList() const
{
    return m_assetPage->getAssetList();
}

void CTNTemplateEditPanel::on_globalMousePressed(QEvent* e)
{
    // The window announces its keys whichever page it shows: the template plays only from here,
    // and a space typed into a caption is only typed.
    // The window's focus widget takes the key, also while no window of the program is active.
    const QWidget* focus = window()->focusWidget();
    if (e->type() != QEvent::KeyPress || !isVisible() || (focus && isTextInput(focus)))
        return;
    // The cast is valid only because every event other than a key press has returned above.
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Space)
        return;
    // Taken, held or not: a focused button or list does not take the space as well.
    key->accept();
    // Holding the key sends repeated presses; only the first toggles playback, or it would flicker
    // between play and pause.
    if (!key->isAutoRepeat())
        m_templatePlayer->on_btnClicked();
}

void CTNTemplateEditPanel::resetUsedMarks()
{
    m_assetPage->resetAssetRefCount();
}
