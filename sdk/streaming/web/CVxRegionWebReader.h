#pragma once

#include "CVxBaseWebReader.h"
#include "CVxByteArray.h"
#include "CVxString.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

// A plain web address read in byte ranges of 1 MiB, each fetched with an HTTP Range request and
// kept in memory, at most 32 ranges, the least recently used dropped first. A range whose download
// failed stays failed for the reader's life. Several FFmpeg IOs of the same address share one
// reader.
//
// Threads: any thread may call the public members; the slices are guarded by a mutex, and only the
// manager (GUI thread) stores them.
class CVxRegionWebReader : public CVxBaseWebReader {
public:
    static constexpr std::int64_t kSliceSize = 1048576;
    static constexpr int kMaxCachedSlices = 32;

    CVxRegionWebReader(CVxWebReaderManager* manager, const CVxString& url, std::int64_t size);

    int type() const override { return Region; }
    const CVxString& url() const { return m_url; }
    // The resource's size in bytes, as given at creation.
    std::int64_t size() const { return m_size; }
    std::int64_t sliceSize() const { return kSliceSize; }
    int sliceCount() const { return m_sliceCount; }
    // The bytes of [index × slice size, ...) when they are in memory (shared, not copied); empty
    // otherwise, with *failed set when their download failed.
    CVxByteArray getSliceData(int index, bool* failed);
    // As for slice files readers, with the range [0, sliceCount).
    bool postSliceRequest(int index, bool prefetch, std::int32_t* seenProgress = nullptr);

private:
    friend class CVxWebReaderManager;

    struct SSlice {
        CVxByteArray data;
        std::list<int>::iterator recentUse;
    };

    bool isValidIndex(int index) const { return index >= 0 && index < m_sliceCount; }
    // The first byte and the length of a slice.
    std::int64_t sliceStart(int index) const { return std::int64_t(index) * kSliceSize; }
    std::int64_t sliceLength(int index) const;
    // For the manager. The HTTP "Range" value that asks for the slice.
    CVxByteArray rangeHeaderOf(int index) const;
    bool hasSlice(int index);
    bool hasFailed(int index);
    void markFailed(int index);
    // Stores slice index from the body of the reply to its request, whose "Content-Range" value
    // (when the reply has one) tells where the body lies in the resource. Only that slice is
    // stored, and only when the body holds all of it; false otherwise.
    bool storeReply(int index, const CVxByteArray& body, const CVxByteArray* contentRange);
    void evictSlices();

    const CVxString m_url;
    const std::int64_t m_size;
    const int m_sliceCount;
    std::mutex m_lock;
    std::unordered_map<int, SSlice> m_slices;
    std::list<int> m_recentUse; // least recently used first
    std::unordered_set<int> m_failed;
};
