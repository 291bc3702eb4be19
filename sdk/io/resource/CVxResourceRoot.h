#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "SVxResourceTable.h"

#include <cstdint>

// One registered resource bundle: its three tables, which it never frees, and the lookup of a path
// in its tree. A root is made only from tables that passed the checks of isWellFormed, so the
// lookup and the node queries read within the tables without checking again.
//
// Counted: the registry's list holds one count and every CVxResourceInfo that found a name in it
// holds one. A root never changes after it is made, so any thread may read it.
class CVxResourceRoot : public CVxRefCountedObjBase {
public:
    // Null for tables that are not a well-formed bundle of version (see VxRegisterResourceData).
    static CVxRefPtr<CVxResourceRoot> create(
        int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads);

    bool isSameBundle(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads) const;

    // The node of a cleaned path that begins with '/' ("/" is the root), or -1. Empty segments are
    // skipped; names match with their letter case.
    int findNode(const CVxString& path) const;

    bool isFolder(int node) const;
    bool isCompressed(int node) const;
    // A file's stored bytes, past their length field, and their number.
    const unsigned char* storedData(int node) const;
    std::int64_t storedSize(int node) const;

private:
    CVxResourceRoot(int version, SVxResourceTable tree, SVxResourceTable names, SVxResourceTable payloads);

    bool isWellFormed() const;
    bool isNameInRange(std::uint32_t node) const;
    bool isPayloadInRange(std::uint32_t node) const;

    const unsigned char* nodeBytes(std::uint32_t index) const { return m_tree.data + index * m_nodeSize; }
    std::uint32_t nodeCount() const { return std::uint32_t(m_tree.size / m_nodeSize); }
    std::uint16_t flags(std::uint32_t index) const;
    std::uint32_t childCount(std::uint32_t folder) const;
    std::uint32_t firstChild(std::uint32_t folder) const;
    const unsigned char* nameEntry(std::uint32_t index) const;
    std::uint32_t nameHash(std::uint32_t index) const;
    bool nameEquals(std::uint32_t index, const CVxChar* units, int count) const;
    int findChild(std::uint32_t folder, const CVxChar* segment, int count) const;

    SVxResourceTable m_tree;
    SVxResourceTable m_names;
    SVxResourceTable m_payloads;
    int m_version;
    std::size_t m_nodeSize;
};
