#pragma once

#include "CVxString.h"

#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

// The waveform engine's whole-file waveforms by path and samples per point. Entries are keyed
// exactly; a look-up takes the entry of the path whose samples per point lies nearest the asked
// number, within kTolerance (the lower one on a tie), so that requests that differ a little share
// an entry. Bounded by trim, the least recently used going first.
//
// Samples per point are positive. Threads: one (the GUI thread); no lock.
class CVxWaveformCache {
public:
    static constexpr std::int64_t kTolerance = 10;

    struct SEntry {
        std::int64_t samplesPerPoint;
        std::vector<float> leftPeaks;
        std::vector<float> rightPeaks;
    };

    // The entry that answers, now the most recently used; null when none does. The entry stays
    // valid until trim or clear.
    const SEntry* find(const CVxString& path, std::int64_t samplesPerPoint);
    // The entry that answers for the waveform, which is dropped, or else a new entry of it; the
    // most recently used either way.
    const SEntry* insert(const CVxString& path, std::int64_t samplesPerPoint, std::vector<float> leftPeaks,
        std::vector<float> rightPeaks);
    // Drops the least recently used entries until at most count are left.
    void trim(int count);
    void clear();
    int size() const { return int(m_entries.size()); }

private:
    using Key = std::pair<CVxString, std::int64_t>;
    using Recency = std::list<Key>;
    struct SNode {
        SEntry entry;
        Recency::iterator recency;
    };
    using Entries = std::map<Key, SNode>;

    Entries::iterator nearest(const CVxString& path, std::int64_t samplesPerPoint);
    void touch(Entries::iterator node);

    Entries m_entries;
    // Most recently used first.
    Recency m_recency;
};
