#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxImageFileReaderFactory.h"
#include "VxStringHash.h"

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

// The video source's still image readers by file path, shared by the clips that show the same file
// and kept after the last of them ends, so that an image shown again is not decoded again. Bounded
// by VX_STREAMING_IMAGE_READER_COUNT (32 when absent, at least 4); an entry is closed only by
// eviction, least recently acquired first, and only while no clip uses it.
//
// Threads: lives on the video source's thread, which alone calls it; no lock.
class CVxImageReaderCache {
public:
    CVxImageReaderCache();
    // Frees every entry, reporting those still in use.
    ~CVxImageReaderCache();
    CVxImageReaderCache(const CVxImageReaderCache&) = delete;
    CVxImageReaderCache& operator=(const CVxImageReaderCache&) = delete;

    // The factory of local and resource images, and that of web image playlists.
    void setImageReaderFactory(CVxComPtr<IVxImageFileReaderFactory> factory) { m_factory = std::move(factory); }
    void setWebImageReaderFactory(CVxComPtr<IVxImageFileReaderFactory> factory) { m_webFactory = std::move(factory); }
    // The factory that makes the path's reader; null when it was not made.
    const CVxComPtr<IVxImageFileReaderFactory>& factoryFor(const CVxString& path) const;
    int limit() const { return m_limit; }
    int size() const { return int(m_usage.size()); }
    // The entries no clip uses.
    int unusedCount() const;

    // The cached reader of the path, used once more, else a new one when there is room. Null for an
    // empty path, a full cache, a missing factory (logged) or a reader that could not be made, which
    // also sets *createFailed (logged).
    CVxComPtr<IVxImageFileReader> acquireReader(const CVxString& path, bool* createFailed);
    // One use fewer of the reader's entry; the reader stays cached.
    void releaseReader(IVxImageFileReader* reader);
    // Closes up to count unused entries (all of them for a negative count), least recently acquired
    // first; without force the preloaded ones stay.
    void evictReaders(int count, bool force);

    // Files a reader that the preloader opened, unused and preloaded, evicting one unused entry that
    // is not preloaded when the cache is full. False (logged) when there is no room; a path that has a
    // reader already keeps it and the preloaded one is dropped (logged), which counts as done.
    bool adoptPreloadedReader(const CVxString& path, IVxImageFileReader* reader);
    // Marks the path's entry preloaded and most recently used; false when the path has none.
    bool confirmPreloadedReader(const CVxString& path);
    bool contains(const CVxString& path) const { return m_byPath.count(path) != 0; }
    // Every entry with whether a clip uses it.
    void forEachEntry(const std::function<void(const CVxString& path, bool inUse)>& visit) const;

private:
    struct SVxImageReaderCacheEntry {
        CVxString path;
        CVxComPtr<IVxImageFileReader> reader;
        // The clips that use it.
        std::int32_t usageCount = 0;
        bool preloaded = false;
    };
    using Entries = std::list<SVxImageReaderCacheEntry>;

    void touch(Entries::iterator entry);
    void erase(Entries::iterator entry);

    CVxComPtr<IVxImageFileReaderFactory> m_factory;
    CVxComPtr<IVxImageFileReaderFactory> m_webFactory;
    const int m_limit;
    // Least recently acquired first.
    Entries m_usage;
    std::unordered_map<CVxString, Entries::iterator> m_byPath;
};
