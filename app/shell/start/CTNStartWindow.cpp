/*
 * Sets up the home window, runs two background cleaners and hands the user over to the main edit
 * window and back. openMainEditWindow makes the editor and connects its signals to the slots here
 * that show this window again or start the next project. m_mainEditWindow is the state these
 * share: null means that no editor is remembered, and a new video starts only then. The cleaners
 * live on threads of their own, so the slots here post events to them and never call their work
 * directly.
 */
#include "CTNStartWindow.h"

#include "CTNDelFile.h"
#include "CTNDraftManager.h"
#include "CTNEngineManager.h"
#include "CTNGlobalSettingDialog.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconPushBtn.h"
#include "CTNLabelIcon.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNMainEditWindow.h"
#include "CTNPolicyDialog.h"
#include "CTNReminderWidget.h"
#include "CTNStartToolBtn.h"
#include "CTNStartWindowForm.h"
#include "CTNTimelineWidgetManager.h"
#include "TNAppRegistries.h"
#include "TNAppSettings.h"
#include "TNCacheCleanUp.h"
#include "VxPlatformHeap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QWidgetAction>

namespace {

constexpr int kDayMs = 86400000;

// Missing settings get their defaults; a value that is there is never changed.
void fillSettingDefaults()
{
    const struct {
        const char* key;
        QVariant value;
    } defaults[] = {
        { "IsHardDecode", true },
        { "isHardEncoding", true },
        { "IsAutoDelCache", false },
        { "RetainCacheDays", kDefaultRetainCacheDays },
    };
    for (const auto& entry : defaults) {
        const QString key = QLatin1String(entry.key);
        // The invalid fallback marks a missing key; a stored false or 0 is a valid value and
        // stays.
        if (!getSettingValue(key, QVariant()).isValid())
            setSettingValue(key, entry.value);
    }
}

// The worker is made without a parent, since an object with one cannot be moved to another thread.
// Both objects belong to the caller, who ends them with stopWorker.
void startWorker(const char* threadName, CTNDelFile** worker, QThread** thread)
{
    *thread = new QThread;
    (*thread)->setObjectName(QLatin1String(threadName));
    *worker = new CTNDelFile;
    (*worker)->setObjectName(QStringLiteral("del file"));
    (*worker)->moveToThread(*thread);
    (*thread)->start(QThread::InheritPriority);
}

// The order matters: the deletion is queued in the worker's own thread, which carries it out at
// the latest as it finishes. The wait blocks until a clean-up under way has ended, and a QThread
// must not be deleted while it still runs.
void stopWorker(CTNDelFile* worker, QThread* thread)
{
    worker->deleteLater();
    thread->quit();
    thread->wait();
    delete thread;
}

} // namespace

CTNStartWindow::CTNStartWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<CTNStartWindowForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Tracking is a setting of the single widget, so the window and its central widget both need
    // it to get mouse moves with no button held.
    setMouseTracking(true);
    centralWidget()->setMouseTracking(true);
    setWindowIcon(QIcon(QStringLiteral(":/res/images/common/start_logo.png")));
    setupWidgets();
    setWindowTitle(tr("Tarnelo"));
    installEventFilter(this);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("start_window"));
    m_firstFillTimer.setSingleShot(true);
    m_firstFillTimer.setInterval(kFirstDraftFillMs);
    connect(&m_firstFillTimer, &QTimer::timeout, this, &CTNStartWindow::refreshDraftList);
    m_firstFillTimer.start();
    connectScreens();
    setFocus();
    // Reaches the buttons that exist at this point, at any depth; ones made later keep their own
    // focus policy.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setFocusPolicy(Qt::NoFocus);
    for (QComboBox* box : findChildren<QComboBox*>())
        box->setFocusPolicy(Qt::NoFocus);
    startWorkers();
    CTNDraftManager::getInstance()->loadAccountList();
    setupCloudPage();
    connect(CTNHttpGetEffectManager::getInstance(), &CTNHttpGetEffectManager::signalParseResourceFileFinished, this,
        &CTNStartWindow::on_getResourceFileInfoFinish);
}

// The editor goes first, while the managers it may use still exist. Its destroyed signal still
// runs the slots connected in openMainEditWindow, which need this window's members, so it has to
// be deleted here in the body. The workers stop after the managers, and the network is shut down
// last.
CTNStartWindow::~CTNStartWindow()
{
    delete m_mainEditWindow;
    m_ui.reset();
    CTNEngineManager::destroyInstance();
    CTNTimelineWidgetManager::destroyInstance();
    CTNDraftManager::destroyInstance();
    stopWorker(m_logCleaner, m_logThread);
    stopWorker(m_cacheCleaner, m_cacheThread);
    CTNHttpGetEffectManager::shutdownNetwork();
}

void CTNStartWindow::startWorkers()
{
    startWorker("Del File Thread", &m_logCleaner, &m_logThread);
    connect(&m_logTimer, &QTimer::timeout, this, &CTNStartWindow::onDelLogFiles);
    m_logTimer.setInterval(kDayMs);
    m_logTimer.start();
    // The repeating timer first fires after a whole day, so a separate shot does the first
    // cleaning one second after the start.
    QTimer::singleShot(1000, this, &CTNStartWindow::onDelLogFiles);

    // Stored before the first cache check can run.
    fillSettingDefaults();

    startWorker("Delcache File Thread", &m_cacheCleaner, &m_cacheThread);
    connect(&m_cacheTimer, &QTimer::timeout, this, &CTNStartWindow::onDelCacheFiles);
    m_cacheTimer.setInterval(kDayMs);
    QTimer::singleShot(1000, this, &CTNStartWindow::onDelCacheFiles);
}

void CTNStartWindow::setupWidgets()
{
    m_ui->labelHomeLogo->setFixedSize(60, 60);
    m_ui->labelHomeLogo->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/start_logo.png")));
    m_ui->btnManage->hide();
    m_ui->btnSelect->hide();
    m_ui->btnDel->hide();
    m_ui->btnDel->setEnabled(false);
    m_ui->lineDelCanl->hide();
    m_ui->btnCancel->hide();
    m_ui->line->hide();
    m_ui->btnSelect->setChecked(false);
    // Layouts then place these widgets by their full rectangle, not by the adjusted one that some
    // styles report, such as the one on macOS.
    for (QWidget* widget : std::initializer_list<QWidget*> {
             m_ui->btnManage, m_ui->btnSelect, m_ui->btnDel, m_ui->lineDelCanl, m_ui->btnCancel, m_ui->line })
        widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    setupTitleButtons();
    connect(m_ui->btnTemplateNew, &QAbstractButton::clicked, this, &CTNStartWindow::on_btnTemplateNewClicked);

    // With no offset, the blur of 4 pixels shows evenly on all sides. The widget takes ownership
    // of the effect.
    auto* shadow = new QGraphicsDropShadowEffect(m_ui->widget_shadow);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(39, 40, 43, 255));
    shadow->setBlurRadius(4);
    m_ui->widget_shadow->setGraphicsEffect(shadow);
    m_ui->widget_shadow->setObjectName(QStringLiteral("strat_widget_shadow"));

    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    list->setGridSize(QSize(118, 145));
    list->setItemAlignment(Qt::AlignRight);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Icon mode by itself lets the user drag items about; static movement keeps the tiles on the
    // grid.
    list->setMovement(QListView::Static);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->verticalScrollBar()->setSingleStep(30);
    connect(list, &QListWidget::itemSelectionChanged, this, &CTNStartWindow::on_listWidgetItemSelectionChanged);

    setupSettingsMenu();
    m_ui->btnAccount->setFixedSize(24, 24);
    m_ui->btnAccount->setIconSize(QSize(24, 24));
    m_ui->btnAccount->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/account.png")));
    m_ui->btnAccount->setStyleSheet(QStringLiteral("background: transparent;"));
    setupAccount();
}

// A frameless window gets no buttons from the system, so it brings its own for minimising and
// closing.
void CTNStartWindow::setupTitleButtons()
{
    m_titleButtons = new QWidget(this);
    auto* row = new QHBoxLayout(m_titleButtons);
    row->setContentsMargins(0, 5, 5, 0);
    const auto makeButton = [this](const char* name, const char* icon) {
        auto* button = new QPushButton(m_titleButtons);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 20);
        button->setIconSize(QSize(20, 20));
        button->setIcon(QIcon(QLatin1String(icon)));
        return button;
    };
    m_minButton = makeButton("btn_min", ":/res/images/common/btn_min.png");
    m_closeButton = makeButton("btn_close", ":/res/images/common/btn_close.png");
    row->addWidget(m_minButton);
    row->addWidget(m_closeButton);
    m_ui->closeLayout_win->addWidget(m_titleButtons);
    m_ui->closeLayout_win->setSpacing(10);
    m_ui->closeLayout_win->setAlignment(Qt::AlignRight);
    connect(m_minButton, &QPushButton::clicked, this, &CTNStartWindow::on_btnStartMinClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &CTNStartWindow::on_btnStartHomeCloseClicked);
}

// A menu takes actions and not bare widgets, so the settings content is wrapped in a widget
// action, which takes ownership of it.
void CTNStartWindow::setupSettingsMenu()
{
    CTNIconPushBtn* button = m_ui->btnSetting;
    button->setFixedSize(16, 16);
    button->setIconSize(QSize(16, 16));
    button->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/setting2.png")));
    m_settingWidget = new CTNStartSettingWidget(button);
    m_settingAction = new QWidgetAction(button);
    m_settingAction->setDefaultWidget(m_settingWidget);
    m_settingMenu = new QMenu(button);
    // Without frame, system shadow and opaque background, nothing of the menu shows around the
    // content.
    m_settingMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_settingMenu->setAttribute(Qt::WA_TranslucentBackground);
    m_settingMenu->setObjectName(QStringLiteral("menuSetting"));
    m_settingMenu->addAction(m_settingAction);
    button->setMenu(m_settingMenu);
    connect(m_settingWidget, &CTNStartSettingWidget::signalSettingArrowClick, this,
        &CTNStartWindow::onSettingWidgetArrowClick);
}

void CTNStartWindow::onSettingWidgetArrowClick(CTNStartSettingWidget::SETTINGARROW type)
{
    // A press inside the embedded widget does not close the menu by itself, and an open pop-up
    // would hold the mouse while the dialogs below run modally.
    m_settingMenu->close();
    switch (type) {
    case CTNStartSettingWidget::ARROW_AGREEMENT:
        (new CTNPolicyDialog(tr("Agreement"), QStringLiteral(":/res/policy/ServiceAgreeMent.html"), this))->exec();
        return;
    case CTNStartSettingWidget::ARROW_PRIVATE:
        (new CTNPolicyDialog(tr("Policy"), QStringLiteral(":/res/policy/PrivacyPolicy_ch.html"), this))->exec();
        return;
    case CTNStartSettingWidget::ARROW_GLOBALSETTING:
        // Accepting the dialog with automatic deletion on counts a full day from now, even if the
        // timer was already running.
        if ((new CTNGlobalSettingDialog(this, m_engineManager))->exec() == QDialog::Accepted && isAutoDelCache())
            m_cacheTimer.start();
        return;
    }
}

// The event queue takes ownership of the event and the worker handles it on its own thread, so
// this returns at once.
void CTNStartWindow::onDelLogFiles()
{
    QCoreApplication::postEvent(m_logCleaner, new QEvent(CTNDelFile::kRemoveOldLogs));
}

void CTNStartWindow::onDelCacheFiles()
{
    // Asked at each call, so switching the setting off takes effect without stopping the timer.
    // The list of open documents is gathered here, on the GUI thread, before the request is
    // posted.
    if (isAutoDelCache())
        CTNDelFile::postCacheCleanUp(m_cacheCleaner, openTimelineDocuments(m_engineManager));
}

void CTNStartWindow::on_btnStartMinClicked()
{
    showMinimized();
    setAttribute(Qt::WA_TranslucentBackground);
}

void CTNStartWindow::on_btnStartHomeCloseClicked()
{
    // Saved before closing, since closing the last window normally ends the program.
    CTNDraftManager::getInstance()->saveAccountList();
    close();
}

void CTNStartWindow::on_btnVideoNew_clicked()
{
    openReminders().clear();
    // One editor at a time: while one is remembered, the click opens nothing.
    if (m_mainEditWindow)
        return;
    // Keeps a further click from starting a second editor should events be handled while this one
    // is being made.
    setStartButtonsEnabled(false);
    openMainEditWindow(HandOver::NewVideo);
    setStartButtonsEnabled(true);
}

void CTNStartWindow::setStartButtonsEnabled(bool enabled)
{
    m_ui->btnVideoNew->setEnabled(enabled);
    m_ui->btnTemplateNew->setEnabled(enabled);
}

// Makes and remembers an editor and connects it; the kind decides on the extra connections and on
// whether this window hides. The editor has no parent, so hiding this window does not hide it too.
void CTNStartWindow::openMainEditWindow(HandOver kind)
{
    m_mainEditWindow = new CTNMainEditWindow(nullptr);
    m_mainEditWindow->setRememberedScreen(chooseScreen());
    if (kind == HandOver::OpenDraft)
        connect(m_mainEditWindow, &CTNMainEditWindow::signalOpenDraft, this, &CTNStartWindow::on_openDraft);
    connect(m_mainEditWindow, &CTNMainEditWindow::backHomeWindow, this, &CTNStartWindow::on_backStartWindow);
    connect(m_mainEditWindow, &CTNMainEditWindow::createNewProject, this, &CTNStartWindow::on_createNewProject);
    // Slots run in the order they were connected: on_backStartWindow first shows this window, then
    // onBackHome passes the signal on.
    if (kind == HandOver::NewProjectCycle)
        connect(m_mainEditWindow, &CTNMainEditWindow::backHomeWindow, this, &CTNStartWindow::onBackHome);
    CTNMainEditWindow* window = m_mainEditWindow;
    // Compares addresses because an old editor may go after its successor was made. If A's
    // destroyed signal arrives while B is remembered, the pointer to B stays. Nothing is called on
    // the window, which is already partly destroyed by then.
    const auto forget = [this, window] {
        if (m_mainEditWindow == window)
            m_mainEditWindow = nullptr;
    };
    connect(window, &CTNMainEditWindow::closeWindow, this, forget);
    // A window that goes away by itself must not stay remembered.
    connect(window, &QObject::destroyed, this, forget);
    // What the editor's session freed stays in the heap's arenas until it is given back.
    connect(window, &QObject::destroyed, this, &VxPlatformReturnFreeHeapPages);
    // A window stays on the screen while a draft is read: this one until the editor shows that it
    // reads it.
    if (kind != HandOver::OpenDraft)
        hide();
}

void CTNStartWindow::on_backStartWindow()
{
    if (m_templateWindowClosing)
        return;
    // The editor is only forgotten here, not deleted. The list is refreshed before the window
    // shows.
    m_mainEditWindow = nullptr;
    refreshDraftList();
    show();
    activateWindow();
}

void CTNStartWindow::on_createNewProject()
{
    // Off while the old editor closes; both ways out of this slot turn it on again.
    m_refreshEnabled = false;
    if (m_mainEditWindow) {
        CTNMainEditWindow* window = m_mainEditWindow;
        // Forgotten before it closes, so signals sent during the close find no remembered editor;
        // a refused close puts the pointer back.
        m_mainEditWindow = nullptr;
        // A draft that could not be saved may keep the user in it: no new project then.
        if (!window->close()) {
            m_mainEditWindow = window;
            m_refreshEnabled = true;
            return;
        }
    }
    // Hidden after the close, which may itself have sent the user home and shown this window.
    hide();
    m_refreshEnabled = true;
    // This slot runs inside a signal of the old editor. The zero timer lets that call return to
    // the event loop before the next editor is made.
    QTimer::singleShot(0, this, &CTNStartWindow::fromNewProject);
}

void CTNStartWindow::fromNewProject()
{
    // Covers an editor remembered since the timer was set; deleting null does nothing.
    delete m_mainEditWindow;
    m_mainEditWindow = nullptr;
    openMainEditWindow(HandOver::NewProjectCycle);
}

void CTNStartWindow::onBackHome()
{
    emit backHomeWindow();
}
