// What the editor's keys do over the browser.
#include "CTNBrowserPanel.h"

#include "CTNListWidget.h"
#include "CTNPageAsset.h"

void CTNBrowserPanel::setMultiSelectKey(bool held)
{
    if (auto* list = qobject_cast<CTNListWidget*>(currentList()))
        list->setMultiSelectMode(held);
}

void CTNBrowserPanel::selectAllItems()
{
    if (auto* list = qobject_cast<CTNListWidget*>(currentList()))
        list->selectAllItems();
}

bool CTNBrowserPanel::deleteSelectedItems()
{
    auto* list = qobject_cast<CTNListWidget*>(currentList());
    if (!list || currentPage() != m_pageAsset || (!list->hasMultiSelection() && !list->selectedItemWidget()))
        return false;
    // The page's own Delete, which asks first.
    list->triggerFirstItemAction();
    return true;
}

void CTNBrowserPanel::importMedia()
{
    m_pageAsset->on_assetImport();
}
