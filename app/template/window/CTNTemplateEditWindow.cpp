#include "CTNTemplateEditWindow.h"

#include "CTNEngineManager.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "TNWindowChrome.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

CTNTemplateEditWindow::CTNTemplateEditWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CTNTemplateEditWindow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    installEventFilter(this);
    CTNEngineManager* bridge = CTNEngineManager::instance();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    // The margins are the border the window is resized by.
    column->setContentsMargins(2, 0, 2, 3);
    column->setSpacing(0);
    column->addWidget(makeTitleBar());
    m_pages = new QStackedWidget(central);
    m_previewPanel = new CTNTemplatePreviewPanel(m_pages);
    m_previewPanel->setObjectName(QStringLiteral("templatePreviewPage"));
    m_pages->addWidget(m_previewPanel);
    auto* editPage = new QLabel(tr("No template is installed."), m_pages);
    editPage->setObjectName(QStringLiteral("templateEditPage"));
    editPage->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(editPage);
    column->addWidget(m_pages, 1);
    setCentralWidget(central);
    showTab(0);
    QTimer::singleShot(50, this, &CTNTemplateEditWindow::showMaximisedOnTarget);
    bridge->setStreamingContextCallback(this);
}

CTNTemplateEditWindow::~CTNTemplateEditWindow()
{
    // The panels use the bridge and the relay while they live: they go first.
    delete centralWidget();
    CTNEngineManager::destroyInstance();
    CTNTemplateWidgetManager::destroyInstance();
}

QWidget* CTNTemplateEditWindow::makeTitleBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mainWidgettitle"));
    bar->setFixedHeight(40);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    row->addStretch(1);
    const auto makeTab = [bar, row](const QString& title) {
        auto* tab = new CTNTitlePushBtn(bar, QStringLiteral("#D4D4D4"), QStringLiteral("12px"));
        tab->setObjectName(QStringLiteral("btn_template_title"));
        tab->setCheckable(true);
        tab->setTitle(title);
        // Beside the button's 16-pixel icon place, a title longer than the tab widens it.
        QFont titleFont = tab->font();
        titleFont.setPixelSize(12);
        tab->setFixedSize(std::max(50, QFontMetrics(titleFont).horizontalAdvance(title) + 16 + 8), 40);
        row->addWidget(tab);
        return tab;
    };
    m_previewTab = makeTab(tr("TemplatePreview"));
    row->addSpacing(70);
    m_editTab = makeTab(tr("TemplateEidt"));
    connect(m_previewTab, &QPushButton::clicked, this, [this] { showTab(0); });
    connect(m_editTab, &QPushButton::clicked, this, [this] { showTab(1); });
    row->addStretch(1);
    auto* windowButtons = new QWidget(bar);
    auto* buttonRow = new QHBoxLayout(windowButtons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(20);
    const auto makeButton = [windowButtons, buttonRow](const char* name, const char* icon) {
        auto* button = new QPushButton(windowButtons);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(26, 26);
        button->setIconSize(QSize(26, 26));
        button->setIcon(QIcon(QLatin1String(icon)));
        buttonRow->addWidget(button);
        return button;
    };
    m_minButton = makeButton("btn_min", ":/res/images/common/btn_min.png");
    m_maxButton = makeButton("btn_max", ":/res/images/common/btn_max_restore.png");
    m_closeButton = makeButton("btn_close", ":/res/images/common/btn_close.png");
    connect(m_minButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_maxButton, &QPushButton::clicked, this, &CTNTemplateEditWindow::on_btnMaxClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(windowButtons);
    bar->installEventFilter(this);
    m_titleBar = bar;
    return bar;
}

void CTNTemplateEditWindow::showTab(int index)
{
    m_pages->setCurrentIndex(index);
    m_previewTab->setMyChecked(index == 0);
    m_editTab->setMyChecked(index == 1);
    if (index == 1)
        m_previewPanel->onPlaybackStopped();
    CTNTemplateWidgetManager::instance()->activePlayer
        = index == 0 ? CTNTemplateWidgetManager::PreviewPlayer : CTNTemplateWidgetManager::TemplatePlayer;
}

void CTNTemplateEditWindow::onPlaybackTimelinePosition(CVxProjTimeline*, std::int64_t position)
{
    if (CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::PreviewPlayer)
        m_previewPanel->onPlaybackPosition(position);
}

void CTNTemplateEditWindow::onPlaybackStopped(CVxProjTimeline*)
{
    if (CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::PreviewPlayer)
        m_previewPanel->onPlaybackStopped();
}

void CTNTemplateEditWindow::onPlaybackEOF(CVxProjTimeline*)
{
    if (CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::PreviewPlayer)
        m_previewPanel->onPlaybackEOF();
}

void CTNTemplateEditWindow::showMaximisedOnTarget()
{
    if (m_targetScreen) {
        setGeometry(m_targetScreen->availableGeometry());
        winId();
        windowHandle()->setScreen(m_targetScreen);
        m_targetScreen = nullptr;
    } else {
        QList<QRect> screens;
        for (const QScreen* each : QGuiApplication::screens())
            screens.append(each->geometry());
        const int taking = screenTakingWindow(screens, geometry());
        if (taking > 0)
            setGeometry(QGuiApplication::screens().at(taking)->availableGeometry());
    }
    showMaximized();
    m_maxButton->setIcon(QIcon(QStringLiteral(":/res/images/common/btn_max_restore.png")));
    if (const QScreen* shown = screen())
        m_previewPanel->adjustToScreen(shown->geometry());
}

void CTNTemplateEditWindow::showNormalWithIcon()
{
    showNormal();
    m_maxButton->setIcon(QIcon(QStringLiteral(":/res/images/common/btn_max.png")));
}

void CTNTemplateEditWindow::on_btnMaxClicked()
{
    if (windowState() != Qt::WindowNoState)
        showNormalWithIcon();
    else
        showMaximisedOnTarget();
}

bool CTNTemplateEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar && m_resizeEdges == 0 && titleBarEvent(event))
        return true;
    if (watched == this && borderEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool CTNTemplateEditWindow::titleBarEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        m_titleDragging = true;
        m_titleDragOffset = press->globalPos() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        m_maxButton->click();
        return true;
    case QEvent::MouseButtonRelease: {
        m_titleDragging = false;
        if (property("autoRect").toBool())
            return false;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPos();
        const QScreen* under = QGuiApplication::screenAt(global);
        const QRect workArea = (under ? under : QGuiApplication::primaryScreen())->availableGeometry();
        QRect candidate = geometry();
        candidate.moveTo(std::max(0, candidate.x()), std::max(0, candidate.y()));
        const ETNTitleRelease action = titleReleaseAction(global, workArea);
        if (action == ETNTitleRelease::Stay)
            return false;
        setProperty("autoRect", true);
        setProperty("oldRect", candidate);
        if (action == ETNTitleRelease::Maximise)
            showMaximisedOnTarget();
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_titleDragging)
            return false;
        if (windowState() != Qt::WindowNoState)
            showNormalWithIcon();
        if (property("autoRect").toBool()) {
            setGeometry(property("oldRect").toRect());
            setProperty("autoRect", false);
        } else {
            move(static_cast<QMouseEvent*>(event)->globalPos() - m_titleDragOffset);
        }
        return true;
    }
    default:
        return false;
    }
}

bool CTNTemplateEditWindow::borderEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
        if (!m_mousePressed)
            updateResizeCursor(mapToGlobal(static_cast<QHoverEvent*>(event)->pos()));
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_mousePressed = true;
        updateResizeCursor(static_cast<QMouseEvent*>(event)->globalPos());
        return m_resizeEdges != 0;
    case QEvent::MouseMove:
        if (!m_mousePressed || m_resizeEdges == 0)
            return false;
        setGeometry(resizedFrame(
            geometry(), m_resizeEdges, static_cast<QMouseEvent*>(event)->globalPos(), minimumSize(), maximumSize()));
        return true;
    case QEvent::MouseButtonRelease:
        m_mousePressed = false;
        if (m_resizeEdges != 0)
            updateResizeCursor(static_cast<QMouseEvent*>(event)->globalPos());
        return false;
    default:
        return false;
    }
}

void CTNTemplateEditWindow::updateResizeCursor(const QPoint& global)
{
    m_resizeEdges = frameEdgesNear(geometry(), global, kBorderWidth, isMaximized() || isFullScreen());
    setCursor(cursorForEdges(m_resizeEdges));
}

void CTNTemplateEditWindow::closeEvent(QCloseEvent* event)
{
    emit backHomeWindow();
    QMainWindow::closeEvent(event);
}
