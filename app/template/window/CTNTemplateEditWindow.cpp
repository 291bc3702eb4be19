#include "CTNTemplateEditWindow.h"

#include "CTNEngineManager.h"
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

CTNTemplateEditWindow::CTNTemplateEditWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CTNTemplateEditWindow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    CTNEngineManager::instance();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTitleBar());
    m_pages = new QStackedWidget(central);
    for (const char* name : { "templatePreviewPage", "templateEditPage" }) {
        auto* page = new QLabel(tr("No template is installed."), m_pages);
        page->setObjectName(QLatin1String(name));
        page->setAlignment(Qt::AlignCenter);
        m_pages->addWidget(page);
    }
    column->addWidget(m_pages, 1);
    setCentralWidget(central);
    showTab(0);
    QTimer::singleShot(50, this, &CTNTemplateEditWindow::showMaximisedOnTarget);
}

CTNTemplateEditWindow::~CTNTemplateEditWindow()
{
    // The panels use the bridge while they live: they go first.
    delete centralWidget();
    CTNEngineManager::destroyInstance();
}

QWidget* CTNTemplateEditWindow::makeTitleBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mainWidgettitle"));
    bar->setFixedHeight(40);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    row->addStretch(1);
    const auto makeTab = [bar, row](const QString& title, const char* name) {
        auto* tab = new CTNTitlePushBtn(bar, QStringLiteral("#707070"), QStringLiteral("14px"));
        tab->setObjectName(QLatin1String(name));
        tab->setTitle(title);
        tab->setFixedSize(QFontMetrics(tab->font()).horizontalAdvance(title) + 60, 30);
        row->addWidget(tab);
        return tab;
    };
    m_previewTab = makeTab(tr("TemplatePreview"), "btnTemplatePreview");
    m_editTab = makeTab(tr("TemplateEidt"), "btnTemplateEdit");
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
}

void CTNTemplateEditWindow::closeEvent(QCloseEvent* event)
{
    emit backHomeWindow();
    QMainWindow::closeEvent(event);
}
