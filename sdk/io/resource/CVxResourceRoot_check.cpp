// The checks that a bundle's tables pass before the registry takes them, so that no lookup or read
// of a corrupted or truncated bundle leaves its tables.
#include "CVxResourceRoot.h"

#include "VxResourceFormat.h"

#include <climits>
#include <vector>

using namespace VxResourceFormat;

namespace {

// A table may be absent only when it is empty.
bool isPresent(const SVxResourceTable& table)
{
    return table.data || table.size == 0;
}

// Whether `length` bytes after a header of `header` bytes at `offset` lie inside the table.
bool fits(const SVxResourceTable& table, std::uint32_t offset, std::size_t header, std::size_t length)
{
    return offset <= table.size && header <= table.size - offset && length <= table.size - offset - header;
}

} // namespace

// Walks the tree from the root, reaching each node at most once: a child range outside the tree,
// or a node that two folders claim (which is how a loop shows), refuses the bundle, and so does a
// name or payload outside its table or children out of hash order.
bool CVxResourceRoot::isWellFormed() const
{
    if (!isPresent(m_tree) || !isPresent(m_names) || !isPresent(m_payloads))
        return false;
    if (m_tree.size == 0 || m_tree.size % m_nodeSize != 0 || m_tree.size / m_nodeSize > std::size_t(INT_MAX))
        return false;
    if (!isFolder(0))
        return false;
    const std::uint32_t count = nodeCount();
    std::vector<bool> reached(count);
    reached[0] = true;
    std::vector<std::uint32_t> folders { 0 };
    while (!folders.empty()) {
        const std::uint32_t folder = folders.back();
        folders.pop_back();
        const std::uint32_t children = childCount(folder);
        const std::uint32_t first = firstChild(folder);
        if (children == 0)
            continue;
        if (first > count || children > count - first)
            return false;
        for (std::uint32_t child = first; child < first + children; ++child) {
            if (reached[child] || !isNameInRange(child))
                return false;
            reached[child] = true;
            if (child > first && nameHash(child) < nameHash(child - 1))
                return false;
            if (flags(child) & Folder)
                folders.push_back(child);
            else if (!isPayloadInRange(child))
                return false;
        }
    }
    return true;
}

bool CVxResourceRoot::isNameInRange(std::uint32_t node) const
{
    const std::uint32_t offset = read32(nodeBytes(node) + kNameOffsetField);
    if (!fits(m_names, offset, kNameHeaderSize, 0))
        return false;
    return fits(m_names, offset, kNameHeaderSize, 2 * std::size_t(read16(m_names.data + offset)));
}

bool CVxResourceRoot::isPayloadInRange(std::uint32_t node) const
{
    const std::uint32_t offset = read32(nodeBytes(node) + kPayloadOffsetField);
    if (!fits(m_payloads, offset, kPayloadHeaderSize, 0))
        return false;
    return fits(m_payloads, offset, kPayloadHeaderSize, read32(m_payloads.data + offset));
}
