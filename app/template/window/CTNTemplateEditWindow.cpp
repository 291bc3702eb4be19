/*
 * Builds the template window, switches between its two pages and passes the engine's notices on.
 * The page slots stop the page being left, show the other and then set activePlayer on the relay,
 * and the playback callbacks choose their panel by that value alone. Applying a template unlocks
 * the edit tab and the two result buttons. The window registers itself as the engine's callback
 * once its panels exist, and on destruction it takes the panels down before the managers they use.
 */
#include "CTNTemplateEditWindow.h"

#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNFramelessWindowChrome.h"
#include "CTNLabelIcon.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplateInfoWidget.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "TNAppRegistries.h"
#include "TNBuiltInFonts.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* makeTemplateWindowButton(const char* objectName, const char* picture, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(26, 26);
    button->setIconSize(QSize(26, 26));
    button->setIcon(QIcon(QLatin1String(picture)));
    // Clicking a window button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

CTNTitlePushBtn* makeTemplateTitleButton(const QString& text, const char* objectName, QSize size, QWidget* parent)
{
    auto* button = new CTNTitlePushBtn(parent, QStringLiteral("#D4D4D4"), QStringLiteral("12px"));
    button->setObjectName(QLatin1String(objectName));
    button->setTitle(text);
    button->setIconSize(QSize(0, 0));
    // A title longer than the button's own width widens it.
    QFont titleFont = button->font();
    // Must match the 12px given to the constructor above, or the measured width would not be that
    // of the drawn title.
    titleFont.setPixelSize(12);
    // A title 60 pixels wide in a button of 50 makes it 76; one of 30 needs 46 and leaves it at
    // 50.
    button->setFixedSize(std::max(size.width(), QFontMetrics(titleFont).horizontalAdvance(text) + 16), size.height());
    return button;
}

// Templates name the fonts that ship with the program by family, which the text engine knows only
// once their files are registered.
void registerTemplateFonts(CTNEngineManager& bridge)
{
    // A map filled earlier in the run is used as it is.
    if (captionFontMap().isEmpty())
        loadFontMap();
    for (const QString& path : captionFontMap())
        if (!path.isEmpty())
            qDebug() << "register font:" << bridge.familyOfFontFile(path);
}

} // namespace

CTNTemplateEditWindow::CTNTemplateEditWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CTNTemplateEditWindow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Closing the window destroys it, and its destructor takes the managers along, so nothing may
    // use either after an accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_MouseTracking);
    setWindowIcon(QIcon(QStringLiteral(":/res/images/common/start_logo.png")));
    setWindowTitle(tr("MainWindow"));
    resize(800, 600);
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // Before the window hears the engine.
    m_compileFollower = new CTNExportCompileFollower(
        [] {
            // Asked for anew at each call, so the follower gets the template timeline of that
            // moment. The shared pointer ends with the lambda, so the raw pointer it returns
            // relies on the manager to keep the timeline alive. Without a timeline the pair is
            // null and 0.
            QSharedPointer<CTNTimeline> filled = CTNEngineManager::instance()->getTemplateTimeline();
            return std::make_pair(
                filled.data(), filled ? filled->getMaxOutPointExceptBackgroundTrack() : std::int64_t(0));
        },
        this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(2, 0, 2, 3);
    column->setSpacing(0);
    column->addWidget(makeTitleBar());
    m_pages = new QStackedWidget(central);
    // The edit panel hears an apply before the window does: the window shows the result.
    m_previewPanel = new CTNTemplatePreviewPanel(m_pages);
    m_previewPanel->setObjectName(QStringLiteral("templatePreviewPage"));
    m_editPanel = new CTNTemplateEditPanel(m_pages);
    m_pages->addWidget(m_previewPanel);
    m_pages->addWidget(m_editPanel);
    column->addWidget(m_pages, 1);
    setCentralWidget(central);
    // Takes the same path as a click on the tab. It touches both tabs, both panels and the stack,
    // so all of them must exist by now.
    on_btnPreviewClicked();
    // The delay gives the creator time to call setTargetScreen, which is read when the timer
    // fires. With this as its context, the timer does nothing if the window is gone by then.
    QTimer::singleShot(50, this, [this] {
        showMaximizedOnScreen();
        // Asked after maximising, so the geometry is that of the screen the window went to.
        if (const QScreen* shown = screen())
            m_previewPanel->adjustToScreen(shown->geometry());
    });
    bridge->setStreamingContextCallback(this);
    connect(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_templateApply, this,
        &CTNTemplateEditWindow::on_btnApplyTClicked);
    registerTemplateFonts(*bridge);
}

CTNTemplateEditWindow::~CTNTemplateEditWindow()
{
    // The panels use the bridge and the relay while they live: they go first, and the engine's
    // notices of their going (the stopped players) find no panel.
    m_previewPanel = nullptr;
    m_editPanel = nullptr;
    // The title bar goes too, since the column layout made it a child of the central widget.
    delete centralWidget();
    CTNEngineManager::destroyInstance();
    CTNTemplateWidgetManager::destroyInstance();
    CTNPlayerWidgetManager::destroyInstance();
    materialListWidgets().clear();
}

QWidget* CTNTemplateEditWindow::makeTitleBar()
{
    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("mainWidgettitle"));
    m_titleBar->setFixedHeight(40);
    auto* row = new QHBoxLayout(m_titleBar);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);

    m_brand = new QWidget(m_titleBar);
    auto* brand = new QHBoxLayout(m_brand);
    brand->setContentsMargins(0, 0, 0, 0);
    brand->setSpacing(10);
    auto* logo = new CTNLabelIcon(m_brand);
    logo->setFixedSize(30, 30);
    logo->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/startLogo.png")));
    brand->addWidget(logo);
    auto* product = new QLabel(tr("Tarnelo-PC"), m_brand);
    product->setObjectName(QStringLiteral("label_16px_FFFFFF"));
    brand->addWidget(product);
    row->addWidget(m_brand);
    // The tabs sit over this room, centred under the window's middle (placeTabs).
    row->addStretch(1);

    // A child of the bar but not part of its row, so no layout moves or sizes it: adjustSize below
    // gives it its size and placeTabs its position.
    m_tabContainer = new QWidget(m_titleBar);
    auto* tabs = new QHBoxLayout(m_tabContainer);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    const auto makeTab = [this, tabs](const QString& title) {
        CTNTitlePushBtn* tab = makeTemplateTitleButton(title, "btn_template_title", QSize(50, 40), m_tabContainer);
        tab->setCheckable(true);
        tabs->addWidget(tab);
        return tab;
    };
    m_previewTab = makeTab(tr("TemplatePreview"));
    tabs->addSpacing(70);
    m_editTab = makeTab(tr("TemplateEidt"));
    // There is nothing to edit until a template has been applied; on_btnApplyTClicked enables the
    // tab.
    m_editTab->setEnabled(false);
    m_tabContainer->adjustSize();

    m_reEditButton = makeTemplateTitleButton(tr("Template ReEdit"), "btn_purple", QSize(120, 24), m_titleBar);
    // Hidden like the export button until a template is applied. A hidden widget takes no room in
    // the row.
    m_reEditButton->hide();
    row->addWidget(m_reEditButton);
    row->addSpacing(20);
    m_exportButton = makeTemplateTitleButton(tr("Export"), "btn_purple", QSize(50, 24), m_titleBar);
    m_exportButton->hide();
    row->addWidget(m_exportButton);
    row->addSpacing(20);

    m_windowButtons = new QWidget(m_titleBar);
    auto* windowButtons = new QHBoxLayout(m_windowButtons);
    windowButtons->setContentsMargins(0, 0, 0, 0);
    windowButtons->setSpacing(20);
    m_minButton = makeTemplateWindowButton("btn_min", ":/res/images/common/btn_min.png", m_windowButtons);
    m_maxButton = makeTemplateWindowButton("btn_max", ":/res/images/common/btn_max_restore.png", m_windowButtons);
    m_closeButton = makeTemplateWindowButton("btn_close", ":/res/images/common/btn_close.png", m_windowButtons);
    windowButtons->addWidget(m_minButton);
    windowButtons->addWidget(m_maxButton);
    windowButtons->addWidget(m_closeButton);
    row->addWidget(m_windowButtons);

    connect(m_previewTab, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_btnPreviewClicked);
    connect(m_editTab, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_btnEditClicked);
    connect(m_reEditButton, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_templateReEditClicked);
    connect(m_exportButton, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_exportClicked);
    connect(m_minButton, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_btnMinClicked);
    connect(m_maxButton, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_btnMaxClicked);
    // Goes through close and so through closeEvent, which can still refuse.
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    m_chrome = new CTNFramelessWindowChrome(this, m_titleBar, m_maxButton);
    // Its resizes and layouts place the tabs.
    m_titleBar->installEventFilter(this);
    return m_titleBar;
}

void CTNTemplateEditWindow::placeTabs()
{
    // resizeEvent calls this without knowing whether the tabs have been built.
    if (!m_tabContainer)
        return;
    const int tabsWidth = m_tabContainer->width();
    // For a window 1200 wide and tabs 170 wide this is 515, less the 2 pixels by which the bar is
    // inset: 513.
    const int middle = m_titleBar->mapFrom(this, QPoint((width() - tabsWidth) / 2, 0)).x();
    // Clear of the name on the left and the first shown button on the right.
    const int freeLeft = m_brand->geometry().right() + 10;
    // The re-edit button stands left of the export button and is shown together with it, so
    // testing it covers both. isVisibleTo looks at the button's own state within the bar, which
    // also works while the window itself is hidden.
    const QWidget* firstOnTheRight = m_reEditButton->isVisibleTo(m_titleBar) ? m_reEditButton : m_windowButtons;
    const int freeRight = firstOnTheRight->geometry().left() - 10;
    // With 513 as the middle and the right limit at 600, the tabs move to 430. If the room is too
    // small for both limits, the left one wins and the name stays clear.
    const int left = std::max(freeLeft, std::min(middle, freeRight - tabsWidth));
    m_tabContainer->move(left, 0);
}

bool CTNTemplateEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A LayoutRequest comes when a widget in the bar is shown, hidden or changes its size hint,
    // even though the bar keeps its own size.
    if (watched == m_titleBar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeTabs();
    return QMainWindow::eventFilter(watched, event);
}

void CTNTemplateEditWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeTabs();
    // The scale is that of the primary screen, whichever screen the window is on: 144 dots per
    // inch give 1.5.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        CTNTemplateWidgetManager::instance()->setDisplayScale(float(primary->logicalDotsPerInch() / 96.0));
}

void CTNTemplateEditWindow::on_btnMinClicked()
{
    showMinimized();
}

void CTNTemplateEditWindow::on_btnMaxClicked()
{
    m_chrome->toggleMaximised();
}

void CTNTemplateEditWindow::showMaximizedOnScreen()
{
    // The pointer is a QPointer, so a screen removed in the meantime arrives here as null. It is
    // cleared right after, so a later call passes null.
    m_chrome->setTargetScreen(m_targetScreen);
    m_targetScreen = nullptr;
    m_chrome->showMaximised();
}

void CTNTemplateEditWindow::on_btnPreviewClicked()
{
    m_previewTab->setMyChecked(true);
    // While no template has been applied the edit tab is disabled, and its checked state is left
    // alone.
    if (m_editTab->isEnabled())
        m_editTab->setMyChecked(false);
    m_editPanel->onPlaybackStopped();
    m_pages->setCurrentWidget(m_previewPanel);
    // From here on playback notices go to the preview panel.
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::PreviewPlayer;
}

// The mirror of on_btnPreviewClicked. The preview tab is not tested first, as this window does not
// disable it.
void CTNTemplateEditWindow::on_btnEditClicked()
{
    m_previewTab->setMyChecked(false);
    m_editTab->setMyChecked(true);
    m_previewPanel->onPlaybackStopped();
    m_pages->setCurrentWidget(m_editPanel);
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::TemplatePlayer;
}

// The template's id and the last flag are not needed here: the edit panel, which hears the same
// signal earlier, holds the id.
void CTNTemplateEditWindow::on_btnApplyTClicked(QString, QString aspectRation, const QString& name, bool)
{
    // The edit panel could not build the template: nothing to fill.
    if (!CTNEngineManager::instance()->getTemplateTimeline())
        return;
    // The re-edit stops without a ratio, so it has to be kept from here.
    m_aspectRatio = aspectRation;
    m_templateName = name;
    m_editPanel->resetUsedMarks();
    m_reEditButton->show();
    m_exportButton->show();
    m_editTab->setEnabled(true);
    on_btnEditClicked();
    m_previewPanel->onPlaybackStopped();
    CTNTemplateWidgetManager::instance()->activePlayer = CTNTemplateWidgetManager::TemplatePlayer;
    // The re-edit button is shown now and limits the room for the tabs on the right.
    placeTabs();
}

// ---- The engine's notices. The timeline is not compared: the relay names the player. ----

void CTNTemplateEditWindow::onPlaybackTimelinePosition(CVxProjTimeline*, std::int64_t position)
{
    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    // The full-screen player shares the edit panel with the template player.
    switch (relay->activePlayer) {
    case CTNTemplateWidgetManager::TemplatePlayer:
    case CTNTemplateWidgetManager::FullScreenPlayer:
        // The destructor clears the panel pointers before it deletes the panels, so a notice
        // caused by their going ends here.
        if (m_editPanel) {
            m_editPanel->onPlaybackPosition(position);
            // The panel gets the position in microseconds, the needle in milliseconds: 2,500,000
            // becomes 2500.
            emit relay->signal_updateNeedlePosByTime(position / 1000);
        }
        break;
    case CTNTemplateWidgetManager::PreviewPlayer:
        if (m_previewPanel)
            m_previewPanel->onPlaybackPosition(position);
        break;
    default:
        break;
    }
}

// Chosen by activePlayer as it is when the notice arrives, which may be after a page switch. The
// page slots therefore stop the panel being left directly and do not wait for this.
void CTNTemplateEditWindow::onPlaybackStopped(CVxProjTimeline*)
{
    switch (CTNTemplateWidgetManager::instance()->activePlayer) {
    case CTNTemplateWidgetManager::TemplatePlayer:
    case CTNTemplateWidgetManager::FullScreenPlayer:
        if (m_editPanel)
            m_editPanel->onPlaybackStopped();
        break;
    case CTNTemplateWidgetManager::PreviewPlayer:
        if (m_previewPanel)
            m_previewPanel->onPlaybackStopped();
        break;
    default:
        break;
    }
}

void CTNTemplateEditWindow::onPlaybackEOF(CVxProjTimeline*)
{
    switch (CTNTemplateWidgetManager::instance()->activePlayer) {
    case CTNTemplateWidgetManager::TemplatePlayer:
    case CTNTemplateWidgetManager::FullScreenPlayer:
        if (m_editPanel)
            m_editPanel->onPlaybackEOF();
        break;
    case CTNTemplateWidgetManager::PreviewPlayer:
        if (m_previewPanel)
            m_previewPanel->onPlaybackEOF();
        break;
    default:
        break;
    }
}

void CTNTemplateEditWindow::onCompileFloatProgress(CVxProjTimeline*, float percent)
{
    // This may run outside the GUI thread, so it touches no widget and leaves the rest to the
    // follower.
    m_compileFollower->postProgress(percent);
}

void CTNTemplateEditWindow::onCompileCompleted(
    CVxProjTimeline*, bool hardwareEncoder, std::int32_t completionCode, const CVxString& outputPath, std::int32_t)
{
    // The engine's string is held by reference for this call, so the path is handed on as a
    // QString.
    m_compileFollower->postCompleted(hardwareEncoder, completionCode, outputPath.toQString());
}

void CTNTemplateEditWindow::closeEvent(QCloseEvent* event)
{
    // The fills live only here. A window hidden after its fills became a draft asks nothing.
    if (isVisible() && m_editPanel->anyFootageFilled() && !CTNTemplateInfoWidget::userGivesUpFilling(this)) {
        // Refusing the event keeps the window, and with it the fills, alive.
        event->ignore();
        return;
    }
    // Sent for each close that goes through, also for that of a window hidden by a re-edit. It
    // comes before the base class handles the event, while the window and its managers still
    // exist.
    emit backHomeWindow();
    QMainWindow::closeEvent(event);
}
