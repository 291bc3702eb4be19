#include "CTNBrowserPanel.h"

#include "CTNIconToolBtn.h"
#include "CTNPageAsset.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

CTNBrowserPanel::CTNBrowserPanel(QWidget* parent)
    : CTNBasePanel(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNBrowserPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("widget_title"));
    column->setFixedWidth(120);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setSpacing(10);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    auto* assetTab = new CTNIconToolBtn(column, false);
    assetTab->setObjectName(QStringLiteral("browserPanelToolButton"));
    assetTab->setText(tr("Asset"));
    assetTab->setToolTip(tr("Asset"));
    assetTab->setFixedSize(120, 44);
    assetTab->setCheckable(true);
    assetTab->setChecked(true);
    m_tabs->addButton(assetTab);
    columnLayout->addWidget(assetTab, 0, Qt::AlignLeft);
    columnLayout->addStretch();
    layout->addWidget(column);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_pageAsset = new CTNPageAsset(0, m_stack);
    m_stack->addWidget(m_pageAsset);
    layout->addWidget(m_stack, 1);
    connect(m_stack, &QStackedWidget::currentChanged, this, &CTNBrowserPanel::onCurrentTabChanged);
}

CTNBrowserPanel::~CTNBrowserPanel() = default;

CTNBasePagePanel* CTNBrowserPanel::currentPage() const
{
    return qobject_cast<CTNBasePagePanel*>(m_stack->currentWidget());
}

bool CTNBrowserPanel::isOverCurrentList(const QPoint& globalPos) const
{
    CTNBasePagePanel* page = currentPage();
    QListWidget* list = page ? page->getCurrentListWidget() : nullptr;
    if (!list || !list->isVisible())
        return false;
    const QPoint inList = list->viewport()->mapFromGlobal(globalPos);
    return list->viewport()->rect().contains(inList) && list->itemAt(inList) != nullptr;
}

void CTNBrowserPanel::showPreviewProgress(qint64 position, qint64 duration)
{
    if (CTNBasePagePanel* page = currentPage())
        page->showPlayPosition(position, duration);
}

void CTNBrowserPanel::onCurrentTabChanged(int index)
{
    Q_UNUSED(index);
    clearCurrentPageSelection();
    emit browserTabChanged();
}

void CTNBrowserPanel::on_ClipClickedbyTimeline(CTNClipData* clipData)
{
    if (clipData)
        clearCurrentPageSelection();
}

void CTNBrowserPanel::on_AssetRefCountChanged(const QStringList& pathList, bool isAdd)
{
    m_pageAsset->updateAssetRefCount(pathList, isAdd);
}

void CTNBrowserPanel::on_ClearMultiAssetSelected()
{
    clearCurrentPageSelection();
}

void CTNBrowserPanel::clearCurrentPageSelection()
{
    CTNBasePagePanel* page = currentPage();
    if (QListWidget* list = page ? page->getCurrentListWidget() : nullptr)
        list->clearSelection();
}
