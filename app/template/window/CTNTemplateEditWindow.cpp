#include "CTNTemplateEditWindow.h"

#include "CTNEngineManager.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTitlePushBtn.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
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
    CTNEngineManager* bridge = CTNEngineManager::instance();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTitleBar());
    m_pages = new QStackedWidget(central);
    m_previewPanel = new CTNTemplatePreviewPanel(m_pages);
    m_previewPanel->setObjectName(QStringLiteral("templatePreviewPage"));
    m_pages->addWidget(m_previewPanel);
    // Until a template is applied there is nothing to fill.
    auto* editPage = new QLabel(tr("No template is applied."), m_pages);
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
    // The panels use the bridge and the relay while they live: they go first, and the engine's
    // notices of their going (the stopped preview) find no panel.
    m_previewPanel = nullptr;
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
    m_closeButton = new QPushButton(bar);
    m_closeButton->setObjectName(QStringLiteral("btn_close"));
    m_closeButton->setFixedSize(26, 26);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/res/images/common/btn_close.png")));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(m_closeButton);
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
    if (m_previewPanel && CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::PreviewPlayer)
        m_previewPanel->onPlaybackPosition(position);
}

void CTNTemplateEditWindow::onPlaybackStopped(CVxProjTimeline*)
{
    if (m_previewPanel && CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::PreviewPlayer)
        m_previewPanel->onPlaybackStopped();
}

void CTNTemplateEditWindow::onPlaybackEOF(CVxProjTimeline*)
{
    if (m_previewPanel && CTNTemplateWidgetManager::instance()->activePlayer == CTNTemplateWidgetManager::PreviewPlayer)
        m_previewPanel->onPlaybackEOF();
}

void CTNTemplateEditWindow::showMaximisedOnTarget()
{
    if (m_targetScreen) {
        setGeometry(m_targetScreen->availableGeometry());
        winId();
        windowHandle()->setScreen(m_targetScreen);
        m_targetScreen = nullptr;
    }
    showMaximized();
    if (const QScreen* shown = screen())
        m_previewPanel->adjustToScreen(shown->geometry());
}

void CTNTemplateEditWindow::closeEvent(QCloseEvent* event)
{
    emit backHomeWindow();
    QMainWindow::closeEvent(event);
}
