#pragma once

#include "CVxStringRef.h"

#include <cstdint>
#include <vector>

class CVxGraphNode;

// The nodes of a graph by id, the first of an id winning. One open-addressed table of stored
// hashes and node pointers: a graph holds tens of thousands of nodes, which a node-based map would
// give as many blocks and hash again at every probe.
class CVxGraphNodeIndex {
public:
    // Ignored when a node has the id already or the id is empty.
    void Insert(CVxGraphNode* node);
    // Null when no node has the id.
    CVxGraphNode* Find(const CVxStringRef& id) const;

private:
    struct SSlot {
        std::uint32_t hash = 0;
        // Where the id's units lie in m_units, and how many.
        std::uint32_t offset = 0;
        std::int32_t size = 0;
        CVxGraphNode* node = nullptr;
    };
    // The slot holding the id, or the empty slot where it would go.
    std::size_t slotOf(const CVxStringRef& id, std::uint32_t hash) const;
    void grow();

    std::vector<SSlot> m_slots;
    // The ids again, end to end in the order inserted: a probe compares them here rather than
    // through its node and the node's string, two blocks scattered over the heap. Connections name
    // nodes in about the order they were made, so that their ids are read from neighbouring memory.
    std::vector<CVxChar> m_units;
    std::size_t m_count = 0;
};
