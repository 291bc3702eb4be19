#include "CTNResourceListWidget.h"

#include "CTNBasePagePanel.h"
#include "CTNIconPushBtn.h"
#include "CTNListWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPageSize = 20;

} // namespace

CTNResourceListWidget::CTNResourceListWidget(quint8 isPublic, QWidget* parent)
    : QWidget(parent)
    , m_isPublic(isPublic)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->setContentsMargins(12, 5, 0, 0);
    auto* refresh = new CTNIconPushBtn(this);
    refresh->setFlat(true);
    refresh->setFixedSize(26, 26);
    refresh->setIconSize(QSize(26, 26));
    refresh->setIconPixmap(QPixmap(QStringLiteral("://res/images/common/btnRefresh.png")));
    refresh->setStyleSheet(QStringLiteral("background-color: transparent;"));
    connect(refresh, &CTNIconPushBtn::clicked, this, &CTNResourceListWidget::on_refreshClicked);
    refreshRow->addWidget(refresh);
    refreshRow->addStretch();
    column->addLayout(refreshRow);

    m_grid = new CTNListWidget(this);
    CTNBasePagePanel::initListView(m_grid, QListView::IconMode);
    m_grid->setSpacing(8);
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_grid);

    m_waitingWidget = new QWidget(this);
    m_waitingWidget->setFixedHeight(50);
    auto* waitingRow = new QHBoxLayout(m_waitingWidget);
    waitingRow->setContentsMargins(0, 5, 0, 5);
    waitingRow->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    waitingRow->addWidget(new QLabel(tr("loading"), m_waitingWidget), 0, Qt::AlignCenter);
    waitingRow->addStretch();
    m_waitingWidget->hide();
    column->addWidget(m_waitingWidget);
    setAcceptDrops(true);
}

void CTNResourceListWidget::loadIfEmpty()
{
    if (m_grid->count() == 0)
        requestResources(kPageSize, false);
}

bool CTNResourceListWidget::requestResources(int, bool)
{
    return false;
}

bool CTNResourceListWidget::isWaiting() const
{
    return !m_waitingWidget->isHidden();
}

void CTNResourceListWidget::on_refreshClicked()
{
    requestResources(kPageSize, true);
}
