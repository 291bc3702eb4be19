// What the editor's keys do over the browser.
#include "CTNBrowserPanel.h"

#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNMsgDialog.h"
#include "CTNPageAsset.h"

#include <QListWidget>

void CTNBrowserPanel::setMultiSelectKey(bool held)
{
    if (QListWidget* list = currentList())
        list->setSelectionMode(held ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

void CTNBrowserPanel::selectAllItems()
{
    QListWidget* list = currentList();
    if (!list)
        return;
    // Row 0 is the import tile.
    for (int row = 1; row < list->count(); ++row)
        list->item(row)->setSelected(true);
}

bool CTNBrowserPanel::deleteSelectedItems()
{
    auto* list = qobject_cast<CTNListWidget*>(currentList());
    if (!list || currentPage() != m_pageAsset)
        return false;
    QStringList paths;
    for (QListWidgetItem* item : list->selectedItems()) {
        const int row = list->row(item);
        if (const CTNIconItem* tile = row > 0 ? list->iconItemAt(row) : nullptr)
            paths.append(tile->itemInfo().filePath);
    }
    if (paths.isEmpty())
        return false;
    CTNMsgDialog box(QString(), tr("Are you sure to delete the selected material?"), this, true, false);
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(310, 140);
    if (box.exec() == QDialog::Accepted) {
        for (const QString& path : paths)
            m_pageAsset->removeAssetItem(path);
    }
    return true;
}

void CTNBrowserPanel::importMedia()
{
    m_pageAsset->on_assetImport();
}
