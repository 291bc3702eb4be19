/*
 * Expands one compound caption into stacked items, one for each of its parts.
 */
#include "VxCompoundCaptionRenderItems_p.h"

#include "CVxProjCompoundCaption.h"

#include <algorithm>

void VxAppendCompoundCaptionItems(const CVxProjCompoundCaption& caption, float zValue, std::vector<SVxStackedItem>* out)
{
    // Pointers are sorted so the caption's own item list, which is const here, keeps its order and
    // nothing is copied.
    std::vector<const SVxCompoundCaptionItem*> items;
    for (const SVxCompoundCaptionItem& item : caption.items())
        items.push_back(&item);
    std::stable_sort(items.begin(), items.end(),
        [](const SVxCompoundCaptionItem* a, const SVxCompoundCaptionItem* b) { return a->renderOrder < b->renderOrder; });
    for (const SVxCompoundCaptionItem* item : items)
        out->push_back({ zValue, 0, item->effect->itemId() });
}
