/*
 * Collects groups of render items and writes their ids in drawing order, lowest first. Groups must
 * be added bottom to top, since that order decides the result without z-order and breaks ties with
 * it.
 */
#include "CVxRenderItemStack_p.h"

#include "VxStableInsert_p.h"

#include <cmath>

namespace {

// zValues closer than this count as equal; the sequence numbers then keep the order of making.
constexpr float kZTolerance = 0.0001f;

// With zValues 1.0 and 1.00005 the difference is within the tolerance, so the lower sequence
// number goes first.
bool drawnBefore(const SVxStackedItem& a, const SVxStackedItem& b)
{
    if (std::fabs(a.zValue - b.zValue) > kZTolerance)
        return a.zValue < b.zValue;
    return a.sequence < b.sequence;
}

bool lowerZ(const SVxStackedItem& a, const SVxStackedItem& b)
{
    return a.zValue < b.zValue;
}

} // namespace

void CVxRenderItemStack::append(const std::vector<SVxStackedItem>& items)
{
    m_items.insert(m_items.end(), items.begin(), items.end());
}

void CVxRenderItemStack::addVideoFx(const std::vector<SVxStackedItem>& fx)
{
    std::vector<SVxStackedItem> sorted;
    for (const SVxStackedItem& item : fx)
        VxStableInsert(sorted, item, drawnBefore);
    append(sorted);
}

void CVxRenderItemStack::addGroup(const std::vector<SVxStackedItem>& group, bool sortWithin)
{
    // With z-order, appendTo sorts everything anyway, so sorting here is skipped.
    if (m_zOrder || !sortWithin) {
        append(group);
        return;
    }
    std::vector<SVxStackedItem> sorted;
    for (const SVxStackedItem& item : group)
        VxStableInsert(sorted, item, lowerZ);
    append(sorted);
}

void CVxRenderItemStack::appendTo(std::vector<std::int64_t>* out) const
{
    if (!m_zOrder) {
        for (const SVxStackedItem& item : m_items)
            out->push_back(item.itemId);
        return;
    }
    // Stickers at 5 added before captions at 1 come out captions first here, but stickers first
    // without z-order.
    std::vector<SVxStackedItem> common;
    for (const SVxStackedItem& item : m_items)
        VxStableInsert(common, item, lowerZ);
    for (const SVxStackedItem& item : common)
        out->push_back(item.itemId);
}
