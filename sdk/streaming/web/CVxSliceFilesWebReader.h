#pragma once

#include "CVxBaseWebReader.h"
#include "CVxString.h"
#include "CVxWebAVFileInfo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <vector>

// One slice of a playlist: its place in the asset and, once downloaded, its file.
struct SVxWebSliceEntry {
    std::int64_t start = 0; // microseconds
    std::int64_t duration = 0; // microseconds
    CVxString localPath; // empty until the slice file exists; changed only under the write lock
    // Decoders that have the slice file open; changed under the read lock.
    std::atomic<std::int32_t> usage { 0 };
    // Last use in the manager's clock's milliseconds; a stored, unopened slice carries a stamp above
    // every clock stamp. Changed under the read lock.
    std::atomic<std::int64_t> stamp { -1 };
    // The slice cannot be fetched at all (no request could be made for it); changed only under the
    // write lock.
    bool refused = false;
};

// What a decoder gets of a slice it acquired.
struct SVxWebSliceFile {
    std::int64_t start = 0;
    std::int64_t duration = 0;
    CVxString localPath;
};

// The slice table of one playlist asset: each segment is one slice, downloaded whole by the
// manager into a file of its cache. Decoders acquire a slice while they have its file open, which
// keeps the cache from deleting it.
//
// Threads: any thread may call the public members; the table is guarded by a read-write lock, and
// only the manager (GUI thread) sets and clears local paths.
class CVxSliceFilesWebReader : public CVxBaseWebReader {
public:
    CVxSliceFilesWebReader(CVxWebReaderManager* manager, std::unique_ptr<CVxWebAVFileInfo> info);

    int type() const override { return SliceFiles; }
    int sliceCount() const { return int(m_slices.size()); }
    // The playlist, loaded with its segments; not changed after construction.
    const CVxWebAVFileInfo& info() const { return *m_info; }

    // Stamps the slice as used and, when its file exists, takes one usage of it and copies its
    // entry to *out. False for an invalid index or a slice without a file.
    bool acquireSlice(int index, SVxWebSliceFile* out);
    void releaseSlice(int index);
    bool hasSliceFile(int index) const;
    // True when the slice can never be fetched, so that waiting for it is pointless.
    bool isSliceRefused(int index) const;
    // Asks the manager for the slice after noting its progress in *seenProgress (when given);
    // false for an index outside the table.
    bool postSliceRequest(int index, bool prefetch, std::int32_t* seenProgress = nullptr);
    void postCancelRequest(int index);

private:
    friend class CVxWebReaderManager;

    struct SIdleSlice {
        CVxSliceFilesWebReader* reader;
        int index;
        std::int64_t stamp;
    };

    bool isValidIndex(int index) const { return index >= 0 && index < sliceCount(); }
    // For the manager: records the slice's new file with its stamp; false when the entry already
    // has one (or the index is invalid), so that the file is not the entry's.
    bool setSliceFile(int index, const CVxString& path, std::int64_t stamp);
    void refuseSlice(int index);
    // The slices with a file that no decoder holds.
    void collectIdleSlices(std::vector<SIdleSlice>* out);
    // Clears and answers the slice's file when it still has one that no decoder holds; else empty.
    CVxString takeIdleSliceFile(int index);

    mutable std::shared_mutex m_lock;
    const std::unique_ptr<CVxWebAVFileInfo> m_info;
    std::vector<SVxWebSliceEntry> m_slices;
};
