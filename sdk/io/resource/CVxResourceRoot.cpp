#include "CVxResourceRoot.h"

#include "VxResourceFormat.h"

using namespace VxResourceFormat;

CVxRefPtr<CVxResourceRoot> CVxResourceRoot::create(
    int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads)
{
    if (!isSupportedVersion(version))
        return nullptr;
    CVxRefPtr<CVxResourceRoot> root(new CVxResourceRoot(version, tree, names, payloads));
    return root->isWellFormed() ? root : nullptr;
}

CVxResourceRoot::CVxResourceRoot(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads)
    : m_tree(tree)
    , m_names(names)
    , m_payloads(payloads)
    , m_version(version)
    , m_nodeSize(nodeSize(version))
{
}

bool CVxResourceRoot::isSameBundle(
    int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads) const
{
    return version == m_version && tree == m_tree && names == m_names && payloads == m_payloads;
}

int CVxResourceRoot::findNode(const CVxString& path) const
{
    const CVxChar* units = path.constData();
    const int size = path.size();
    int node = 0;
    for (int i = 0; i < size;) {
        if (units[i] == '/') {
            ++i;
            continue;
        }
        int end = i;
        while (end < size && units[end] != '/')
            ++end;
        // A segment after a file names nothing.
        if (!isFolder(node))
            return -1;
        node = findChild(std::uint32_t(node), units + i, end - i);
        if (node < 0)
            return -1;
        i = end;
    }
    return node;
}

bool CVxResourceRoot::isFolder(int node) const
{
    return flags(std::uint32_t(node)) & Folder;
}

bool CVxResourceRoot::isCompressed(int node) const
{
    return flags(std::uint32_t(node)) & Compressed;
}

const unsigned char* CVxResourceRoot::storedData(int node) const
{
    const std::uint32_t offset = read32(nodeBytes(std::uint32_t(node)) + kPayloadOffsetField);
    return m_payloads.data + offset + kPayloadHeaderSize;
}

std::int64_t CVxResourceRoot::storedSize(int node) const
{
    const std::uint32_t offset = read32(nodeBytes(std::uint32_t(node)) + kPayloadOffsetField);
    return read32(m_payloads.data + offset);
}

std::uint16_t CVxResourceRoot::flags(std::uint32_t index) const
{
    return read16(nodeBytes(index) + kFlagsField);
}

std::uint32_t CVxResourceRoot::childCount(std::uint32_t folder) const
{
    return read32(nodeBytes(folder) + kChildCountField);
}

std::uint32_t CVxResourceRoot::firstChild(std::uint32_t folder) const
{
    return read32(nodeBytes(folder) + kFirstChildField);
}

const unsigned char* CVxResourceRoot::nameEntry(std::uint32_t index) const
{
    return m_names.data + read32(nodeBytes(index) + kNameOffsetField);
}

std::uint32_t CVxResourceRoot::nameHash(std::uint32_t index) const
{
    return read32(nameEntry(index) + kNameHashField);
}

bool CVxResourceRoot::nameEquals(std::uint32_t index, const CVxChar* units, int count) const
{
    const unsigned char* entry = nameEntry(index);
    if (read16(entry) != count)
        return false;
    const unsigned char* name = entry + kNameHeaderSize;
    for (int i = 0; i < count; ++i) {
        if (read16(name + 2 * i) != units[i].unicode())
            return false;
    }
    return true;
}

// Halves the children down to one with the segment's hash, then steps back to the first child with
// that hash and compares names from there, since different names may share a hash.
int CVxResourceRoot::findChild(std::uint32_t folder, const CVxChar* segment, int count) const
{
    const std::uint32_t children = childCount(folder);
    if (children == 0)
        return -1;
    const std::uint32_t first = firstChild(folder);
    const std::uint32_t hash = VxResourceFormat::nameHash(segment, count);
    std::uint32_t l = 0;
    std::uint32_t r = children - 1;
    std::uint32_t m = (l + r + 1) / 2;
    while (r != l) {
        const std::uint32_t candidate = nameHash(first + m);
        if (hash == candidate)
            break;
        if (hash < candidate)
            r = m - 1;
        else
            l = m;
        m = (l + r + 1) / 2;
    }
    if (nameHash(first + m) != hash)
        return -1;
    while (m > 0 && nameHash(first + m - 1) == hash)
        --m;
    for (; m < children && nameHash(first + m) == hash; ++m) {
        if (nameEquals(first + m, segment, count))
            return int(first + m);
    }
    return -1;
}
