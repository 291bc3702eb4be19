#include "CTNMainEditWindow.h"

#include "CTNBlankPanel.h"
#include "CTNBrowserPanel.h"
#include "CTNBrowserSignalStation.h"
#include "CTNCropWidget.h"
#include "CTNCustomEvent.h"
#include "CTNEditPanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNGlobalApp.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNMainEditWindowForm_p.h"
#include "CTNPlayerPanel.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "TNAutoSaveInterval.h"
#include "TNPlayerPanelWiring.h"
#include "TNPropertyAreaWidth.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

CTNMainEditWindow* CTNMainEditWindow::s_newestWindow = nullptr;

CTNMainEditWindow::CTNMainEditWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_form(new CTNMainEditWindowForm)
{
    s_newestWindow = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/res/images/common/start_logo.png")));

    // Before the window hears the engine.
    m_compileFollower = new CTNExportCompileFollower(
        [] {
            QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
            return std::make_pair(main.data(), main ? main->getMaxOutPointExceptBackgroundTrack() : std::int64_t(0));
        },
        this);
    connect(m_compileFollower, &CTNExportCompileFollower::compileProgress, this, &CTNMainEditWindow::compileProgress);
    connect(m_compileFollower, &CTNExportCompileFollower::compileFinished, this, &CTNMainEditWindow::compileFinished);
    // The end of a template export's preview compile ends its wait, after the event queue.
    connect(m_compileFollower, &CTNExportCompileFollower::compileFinished, this,
        [this] { QCoreApplication::postEvent(this, new CTNCustomEvent(kCompileEndedEvent, QString())); });
    if (!m_engineManager)
        m_engineManager = CTNEngineManager::instance();
    m_engineManager->setStreamingContextCallback(this);

    CTNHttpThreadManager* pool = CTNHttpThreadManager::getInstance();
    pool->createWorkers();
    pool->start(QThread::InheritPriority);

    CTNTimelineWidgetManager::createInstance();

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNMainEditWindow"));
    resize(800, 600);
    m_form->centralwidget = new QWidget(this);
    m_form->centralwidget->setObjectName(QStringLiteral("centralwidget"));
    setCentralWidget(m_form->centralwidget);
    setWindowTitle(tr("MainWindow"));
    QMetaObject::connectSlotsByName(this);

    initTitleBar();
    initPanels();
    initMenus();

    m_engineManager->setDraftId(QString());
    m_engineManager->setCloudProjectIds(QString(), QString());
    setWindowTitle(tr("Tarnelo"));
    connect(m_engineManager, &CTNEngineManager::signal_releadAssetFile, this, &CTNMainEditWindow::on_reloadAssetFile);
    QTimer::singleShot(50, this, &CTNMainEditWindow::delayShowMax);
    if (auto* app = qobject_cast<CTNGlobalApp*>(QCoreApplication::instance()))
        connect(app, &CTNGlobalApp::globalMousePressed, this, &CTNMainEditWindow::on_globalMousePressed);
    m_userActed = false;

    QSharedPointer<CTNTimeline> timeline = m_engineManager->createMainTimeline(true);
    m_playerPanel->setCurrentTimeline(timeline.data(), 0);

    connect(&m_autoSaveTimer, &QTimer::timeout, this, &CTNMainEditWindow::autoSaveDraft);
    m_autoSaveTimer.setInterval(autoSaveIntervalMs());
    m_autoSaveTimer.start();

    connect(CTNTimelineWidgetManager::getInstance(), &CTNTimelineWidgetManager::timelineAllTrackIsEmpty, this,
        &CTNMainEditWindow::onTimelineAllTrackIsEmpty);

    setFocus();
    // Keys stay with the window, so that the shortcuts work after any button was clicked.
    for (QWidget* child : findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) || qobject_cast<QSlider*>(child))
            child->setFocusPolicy(Qt::NoFocus);

    setAttribute(Qt::WA_MouseTracking);
    installEventFilter(this);

    startBackgroundImages();

    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &CTNMainEditWindow::onResolutionChange);
}

void CTNMainEditWindow::initPanels()
{
    m_topSplitter = new QSplitter(Qt::Horizontal);
    m_browserPanel = new CTNBrowserPanel(m_topSplitter);
    m_playerPanel = new CTNPlayerPanel(m_topSplitter);
    m_editPanel = new CTNEditPanel(m_topSplitter);
    m_topSplitter->addWidget(m_browserPanel);
    m_topSplitter->addWidget(m_playerPanel);
    m_topSplitter->addWidget(m_editPanel);
    m_topSplitter->setSizes({ 800000, 815000, 490000 });
    m_topSplitter->setChildrenCollapsible(false);
    m_topSplitter->setHandleWidth(2);
    // The proportions leave the clip panel too narrow for its tabs and sliders in a small window.
    new TNPropertyAreaWidth(m_topSplitter);

    auto* outerSplitter = new QSplitter(Qt::Vertical, this);
    m_timelineWidget = new CTNTimeLineWidget(outerSplitter, this);
    m_timelineWidget->setObjectName(QStringLiteral("timelinePanel"));
    outerSplitter->addWidget(m_topSplitter);
    outerSplitter->addWidget(m_timelineWidget);
    outerSplitter->setSizes({ 520000, 500000 });
    outerSplitter->setChildrenCollapsible(false);
    outerSplitter->setHandleWidth(2);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 0, 2, 3);
    if (m_titleWidget)
        layout->addWidget(m_titleWidget);
    layout->addWidget(outerSplitter);
    setCentralWidget(central);
    m_form->centralwidget = central;

    m_browserPanel->setTimelineWidget(m_timelineWidget);
    m_playerPanel->createGraphicsView();

    connectPanels();
    m_editPanel->setDraftSetting(draftSettings());
}

void CTNMainEditWindow::connectPanels()
{
    CTNBrowserSignalStation* station = CTNBrowserSignalStation::getInstance();
    connect(station, &CTNBrowserSignalStation::signalPreview, this, &CTNMainEditWindow::on_PreviewItem);
    connect(station, &CTNBrowserSignalStation::assetPreview, this, &CTNMainEditWindow::on_assetPreview);
    connect(station, &CTNBrowserSignalStation::signalAssetAudioClicked, this, &CTNMainEditWindow::on_assetClicked);
    connect(station, &CTNBrowserSignalStation::reloadAsset, this, &CTNMainEditWindow::on_ReloadAsset);
    connect(station, &CTNBrowserSignalStation::noItemSelected, this, &CTNMainEditWindow::on_NoAssetSelected);
    connect(station, &CTNBrowserSignalStation::noTimelineItemSelected, this,
        &CTNMainEditWindow::on_NoTimelineAssetSelected);
    connect(station, &CTNBrowserSignalStation::signalAssetAdd, m_editPanel, &CTNEditPanel::onClickItemByPanel);
    connect(station, &CTNBrowserSignalStation::signalAssetAdd, m_timelineWidget, &CTNTimeLineWidget::addItem);
    connect(station, &CTNBrowserSignalStation::signalClipAddCancel, m_timelineWidget,
        &CTNTimeLineWidget::onClipAddCancel);
    connect(station, &CTNBrowserSignalStation::signalIdentifyCaption, m_timelineWidget,
        &CTNTimeLineWidget::onIdentifyCaption);
    connect(station, &CTNBrowserSignalStation::signalStopPreview, this, &CTNMainEditWindow::on_stopPreview);
    connect(station, &CTNBrowserSignalStation::uploadAsset, this, &CTNMainEditWindow::on_uploadAsset);
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    connect(service, &CTNHttpGetEffectManager::signalJobProgress, this, &CTNMainEditWindow::on_uplpadJobProgress);
    connect(service, &CTNHttpGetEffectManager::signalGetResourceInfo, this,
        &CTNMainEditWindow::on_getResourceInfoResponse);

    CTNEditPanelWidgetManager* panels = CTNEditPanelWidgetManager::getInstance();
    connect(panels, &CTNEditPanelWidgetManager::signalKeyFrameChange, m_timelineWidget,
        &CTNTimeLineWidget::onClipKeyFrameChange);
    connect(panels, &CTNEditPanelWidgetManager::signalTimelineKeyFrameChange, m_editPanel,
        &CTNEditPanel::onKeyframeChangeByOut);

    connect(m_browserPanel, &CTNBrowserPanel::browserTabChanged, this, &CTNMainEditWindow::on_BrowserTabChanged);

    // The monitor's side of the table: the timeline and the edit panel to it and back.
    connectPlayerPanel(m_playerPanel, m_timelineWidget, m_editPanel);
    m_timelineWidget->setCropDialogFactory(
        [](QWidget* parent) { return std::unique_ptr<ITNCropDialog>(new CTNCropWidget(parent)); });

    connect(m_timelineWidget, &CTNTimeLineWidget::timelineSeekChange, m_editPanel, &CTNEditPanel::onSeekTimeByOut);
    connect(m_timelineWidget, &CTNTimeLineWidget::showWindowCover, this, &CTNMainEditWindow::on_ShowMainWindowCover);
    connect(m_timelineWidget, &CTNTimeLineWidget::signalNeedlePosChanged, m_editPanel,
        &CTNEditPanel::onSeekTimeByOut);
    connect(m_editPanel, &CTNEditPanel::signalTimelineSeekChange, m_timelineWidget,
        &CTNTimeLineWidget::onSeekTimeByOut);

    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    connect(editor, &CTNTimelineWidgetManager::signalClipClicked, m_editPanel, &CTNEditPanel::onClipClicked);
    // A clip picked without a seek (on the monitor's picture) is edited as the needle stands.
    connect(editor, &CTNTimelineWidgetManager::signalClipClicked, m_editPanel,
        [panel = m_editPanel, timelinePanel = QPointer<CTNTimeLineWidget>(m_timelineWidget)] {
            if (timelinePanel)
                panel->onSeekTimeByOut(timelinePanel->needleTime());
        });
    connect(editor, &CTNTimelineWidgetManager::signalClipClicked, m_browserPanel,
        &CTNBrowserPanel::on_ClipClickedbyTimeline);
    connect(m_timelineWidget, &CTNTimeLineWidget::signalTimelineUpdate, m_editPanel,
        &CTNEditPanel::onTimelineTrackRefresh);
    connect(m_timelineWidget, &CTNTimeLineWidget::signalAssetRefCountChanged, m_browserPanel,
        &CTNBrowserPanel::on_AssetRefCountChanged);
    connect(m_timelineWidget, &CTNTimeLineWidget::signalMultiAssetNoSelected, m_browserPanel,
        &CTNBrowserPanel::on_ClearMultiAssetSelected);
    connect(m_timelineWidget, &CTNTimeLineWidget::signalAddFirstClipFinished, this,
        &CTNMainEditWindow::on_addFirstClipFinished);
    connect(editor, &CTNTimelineWidgetManager::signalNoClipClickedForSeek, this,
        &CTNMainEditWindow::onNoClipClickedForSeek);

    connect(m_playerPanel, &CTNPlayerPanel::signalFullscreenClicked, this, &CTNMainEditWindow::on_PlayerFullscreen);

    connect(m_editPanel, &CTNEditPanel::signalSpeedChange, m_timelineWidget, &CTNTimeLineWidget::onSpeedChanged);
    connect(m_editPanel, &CTNEditPanel::signalTransitionApplyAll, m_timelineWidget,
        &CTNTimeLineWidget::onTransitionApplyAll);
    connect(m_editPanel, &CTNEditPanel::signalTransitionParamChange, m_timelineWidget,
        &CTNTimeLineWidget::onTransitionParamChanged);
    connect(m_editPanel, &CTNEditPanel::signalAudioChange, m_timelineWidget, &CTNTimeLineWidget::onSignalAudioChange);
    connect(m_editPanel, &CTNEditPanel::signalapplyAll, m_timelineWidget, &CTNTimeLineWidget::onEditApplyAll);
    connect(m_editPanel, &CTNEditPanel::signalDraftSettingChanged, this, &CTNMainEditWindow::on_DraftSettingChanged);
    connect(m_editPanel, &CTNEditPanel::signalCapTionBoundChange, m_timelineWidget,
        &CTNTimeLineWidget::onCaptionBoundChangebyEditPanel);

    connect(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_updateTimelineData, this,
        [this](const QString& ratio, bool) { on_updateRatioTimelineData(ratio); });
}

QJsonObject CTNMainEditWindow::draftSettings() const
{
    QString hdr = tr("Standard SDR-Rec.709");
    if (m_engineManager && m_engineManager->getMediaType() == 1)
        hdr = tr("HighDynamic HDR-Rec.2020 HLG");
    else if (m_engineManager && m_engineManager->getMediaType() == 2)
        hdr = tr("HighDynamic HDR-Rec.2020 PQ");
    QJsonObject settings;
    settings.insert(QStringLiteral("ProjectName"), m_projectNameLabel ? m_projectNameLabel->text() : QString());
    settings.insert(QStringLiteral("KeepOriginal"), m_engineManager ? m_engineManager->getImportType() : true);
    settings.insert(QStringLiteral("HDR"), hdr);
    return settings;
}
