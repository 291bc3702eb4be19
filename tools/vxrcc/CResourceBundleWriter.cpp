/*
 * Collects files and folders in one flat vector of entries linked by index, then turns them into
 * the tree, names and payloads tables. The add calls walk a path from the root at index 0 and
 * create what is missing, while write() changes no entry and may be called again after more
 * additions. It first fixes the breadth-first order, because a folder's node needs the index of
 * its first child, and then emits the nodes in that order, filling the names and payloads tables
 * along the way.
 */
#include "CResourceBundleWriter.h"

#include "CVxStringList.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

using namespace VxResourceFormat;

namespace {

constexpr std::size_t npos = std::size_t(-1);
constexpr std::uint64_t kMost32 = std::numeric_limits<std::uint32_t>::max();

void put16(std::vector<unsigned char>& out, std::uint16_t value)
{
    out.resize(out.size() + 2);
    store16(&out[out.size() - 2], value);
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.resize(out.size() + 4);
    store32(&out[out.size() - 4], value);
}

std::uint32_t hashOf(const CVxString& name)
{
    return nameHash(name.constData(), name.size());
}

// Can't be mistaken for a real offset, since nameOffsetOf refuses to add an entry once the table
// has reached this size.
constexpr std::uint32_t kNoOffset = std::numeric_limits<std::uint32_t>::max();

// The offset of name's entry, added to the names table when it is not there yet; kNoOffset when the
// table is too long for another.
std::uint32_t nameOffsetOf(
    const CVxString& name, std::vector<unsigned char>* names, std::map<CVxString, std::uint32_t>* offsets)
{
    const auto known = offsets->find(name);
    if (known != offsets->end())
        return known->second;
    if (names->size() >= kMost32)
        return kNoOffset;
    // The entry starts at the current end of the table: 2 bytes of length, 4 of hash, then 2 per
    // UTF-16 unit, so a two-unit name takes 10 bytes.
    const std::uint32_t offset = std::uint32_t(names->size());
    offsets->emplace(name, offset);
    put16(*names, std::uint16_t(name.size()));
    put32(*names, hashOf(name));
    for (int i = 0; i < name.size(); ++i)
        put16(*names, name.at(i).unicode());
    return offset;
}

bool fail(std::string* error, const std::string& reason)
{
    *error = reason;
    return false;
}

} // namespace

CResourceBundleWriter::CResourceBundleWriter(int version)
    : m_version(version)
    , m_entries(1)
{
    // The root has no name and must be a folder, or write() would lay it out as a file and never
    // reach its children.
    m_entries[0].folder = true;
}

bool CResourceBundleWriter::addFile(const CVxString& path, std::string contents, std::string* error)
{
    // Checked before entryAt, so that a refused file leaves no entry behind. The size also has to
    // fit the 32-bit fields that storedForm and write() fill.
    if (contents.size() > kMost32)
        return fail(error, "the file is 4 GiB or larger: " + path.toStdString());
    const std::size_t file = entryAt(path, false, error);
    if (file == npos)
        return false;
    m_entries[file].contents = std::move(contents);
    return true;
}

bool CResourceBundleWriter::addFolder(const CVxString& path, std::string* error)
{
    return entryAt(path, true, error) != npos;
}

// Follows the path one name at a time, with current as the folder reached so far. A missing name
// is created as a folder unless it is the last one, which takes the kind the caller asked for.
std::size_t CResourceBundleWriter::entryAt(const CVxString& path, bool folder, std::string* error)
{
    const CVxStringList names = path.split(CVxChar('/'));
    std::size_t current = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const CVxString& name = names[i];
        const bool last = i + 1 == names.size();
        if (name.isEmpty() || name.size() > 0xFFFF) {
            fail(error, "a name is empty or too long in: " + path.toStdString());
            return npos;
        }
        std::size_t next = childNamed(current, name);
        // Only a folder asked for again is reused; a last name that exists in any other
        // combination falls through to the error below.
        if (next != npos && last && folder && m_entries[next].folder)
            return next;
        // Also catches a file in the middle of a path: with a file "a" present, adding "a/b" fails
        // here.
        if (next != npos && (last || !m_entries[next].folder)) {
            fail(error, "the name is taken already: " + path.toStdString());
            return npos;
        }
        if (next == npos) {
            // The new entry's index is taken before push_back, and the parent is looked up again
            // afterwards, because growing the vector can move every entry.
            next = m_entries.size();
            m_entries.push_back(SEntry { name, folder || !last, std::string(), {} });
            m_entries[current].children.push_back(next);
        }
        current = next;
    }
    return current;
}

std::size_t CResourceBundleWriter::childNamed(std::size_t folder, const CVxString& name) const
{
    for (std::size_t child : m_entries[folder].children) {
        if (m_entries[child].name == name)
            return child;
    }
    return npos;
}

// By hash, as lookups search; names that share a hash by their units, so that the order is fixed.
std::vector<std::size_t> CResourceBundleWriter::sortedChildren(std::size_t folder) const
{
    std::vector<std::size_t> children = m_entries[folder].children;
    std::sort(children.begin(), children.end(), [this](std::size_t a, std::size_t b) {
        const CVxString& nameA = m_entries[a].name;
        const CVxString& nameB = m_entries[b].name;
        const std::uint32_t hashA = hashOf(nameA);
        const std::uint32_t hashB = hashOf(nameB);
        return hashA != hashB ? hashA < hashB : nameA.compare(nameB) < 0;
    });
    return children;
}

// Returns the bytes to store: either the contents as they are, or a header with the uncompressed
// size followed by the zlib stream. A failed compression falls back to the plain contents and is
// not an error.
std::string CResourceBundleWriter::storedForm(const std::string& contents, bool* compressed) const
{
    *compressed = false;
    if (!m_compression || contents.empty())
        return contents;
    uLongf streamSize = compressBound(uLong(contents.size()));
    std::string packed(kPayloadHeaderSize + streamSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[kPayloadHeaderSize]), &streamSize,
            reinterpret_cast<const Bytef*>(contents.data()), uLong(contents.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return contents;
    // compress2 has replaced the upper bound in streamSize with the real length, so the unused
    // tail is cut off here.
    packed.resize(kPayloadHeaderSize + streamSize);
    // The header counts towards the limit: 1000 bytes of contents are stored compressed only if
    // header and stream take 750 or less. The division rounds down, so contents under 4 bytes stay
    // plain.
    if (packed.size() > contents.size() / 4 * 3)
        return contents;
    store32(reinterpret_cast<unsigned char*>(&packed[0]), std::uint32_t(contents.size()));
    *compressed = true;
    return packed;
}

bool CResourceBundleWriter::write(SResourceBundle* bundle, std::string* error) const
{
    SResourceBundle out;
    out.version = m_version;
    std::map<CVxString, std::uint32_t> nameOffsets;
    // Breadth first: every folder's children take the next consecutive indices.
    std::vector<std::size_t> order { 0 };
    std::vector<std::uint32_t> firstChild(m_entries.size(), 0);
    // order grows inside the loop, hence the index instead of iterators. If the root holds a
    // folder and a file, they take indices 1 and 2, and the folder's own children start at 3.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t entry = order[i];
        if (!m_entries[entry].folder)
            continue;
        firstChild[entry] = std::uint32_t(order.size());
        for (std::size_t child : sortedChildren(entry))
            order.push_back(child);
    }
    for (std::size_t entry : order) {
        const SEntry& e = m_entries[entry];
        // Fields not set stay 0: the root's name offset and version 2's last-modified time.
        std::vector<unsigned char> node(nodeSize(m_version), 0);
        if (entry != 0) {
            const std::uint32_t nameOffset = nameOffsetOf(e.name, &out.names, &nameOffsets);
            if (nameOffset == kNoOffset)
                return fail(error, "the names table grows past 4 GiB");
            store32(&node[kNameOffsetField], nameOffset);
        }
        if (e.folder) {
            store16(&node[kFlagsField], Folder);
            store32(&node[kChildCountField], std::uint32_t(e.children.size()));
            store32(&node[kFirstChildField], firstChild[entry]);
        } else {
            // Only the start of a payload has to fit 32 bits, so the check comes before the
            // payload is appended.
            if (out.payloads.size() > kMost32)
                return fail(error, "the payloads table grows past 4 GiB");
            bool compressed = false;
            const std::string stored = storedForm(e.contents, &compressed);
            store16(&node[kFlagsField], compressed ? Compressed : 0);
            store16(&node[kCountryField], 0);
            store16(&node[kLanguageField], 1);
            store32(&node[kPayloadOffsetField], std::uint32_t(out.payloads.size()));
            // The node's offset points at this length, which counts the stored bytes, including
            // the compression header when there is one.
            put32(out.payloads, std::uint32_t(stored.size()));
            out.payloads.insert(out.payloads.end(), stored.begin(), stored.end());
        }
        out.tree.insert(out.tree.end(), node.begin(), node.end());
    }
    *bundle = std::move(out);
    return true;
}
