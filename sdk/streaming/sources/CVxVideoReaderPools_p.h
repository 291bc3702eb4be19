#pragma once

#include "CVxLightUnknown.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxVideoFileReaderFactory.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>

enum EVxVideoReaderPoolKind : int { VxSoftwareReaderPool = 0, VxHardwareReaderPool = 1, VxWebReaderPool = 2 };

// What a clip asks of the reader it is given (bits); a reader that lacks it is not handed out.
enum EVxVideoReaderRequirement : int {
    // Frames in host memory (reader capability 2).
    VxRequireHostFrames = 1,
    // Delivery into a reader host buffer (reader capability 8).
    VxRequireHostBuffer = 2,
};

class CVxEngineClip;
struct SVxVideoReaderPool;

// A clip of the playback, by its timeline's id and its own, with its span on that timeline.
struct SVxReaderClip {
    std::int32_t timelineId = -1;
    std::int64_t clipId = -1;
    std::int64_t start = 0;
    std::int64_t end = 0;

    static std::int64_t idOf(const CVxEngineClip& clip);
    static SVxReaderClip of(const CVxEngineClip& clip, std::int32_t timelineId);
    bool isKnown() const { return timelineId != -1 || clipId != -1; }
    bool isSameClip(const SVxReaderClip& other) const
    {
        return timelineId == other.timelineId && clipId == other.clipId;
    }
};

// One reader that a pool owns, idle or handed out.
struct SVxVideoReaderPoolEntry {
    CVxString path;
    SVxVideoReaderPool* pool = nullptr;
    bool inUse = false;
    // Opened ahead by the preloader: only forced eviction closes it while idle.
    bool preloaded = false;
    // The clip of the playback that the reader serves, last served or was opened ahead for; unknown
    // for a reader of an earlier playback. Kept so that which clip goes on with the reader does not
    // depend on what the preloader still remembers when it plans again after a jump.
    SVxReaderClip clip;
    CVxComPtr<IVxVideoFileReader> reader;
};

// The readers of one kind. The factories are declared first so that they outlive the readers they
// made, which keep plain pointers to them.
struct SVxVideoReaderPool {
    EVxVideoReaderPoolKind kind = VxSoftwareReaderPool;
    CVxComPtr<IVxVideoFileReaderFactory> factory;
    // Software pool only: the reader of ".caf" animations, made by the animation reader's factory.
    CVxComPtr<IVxVideoFileReaderFactory> cafFactory;
    // Most readers, idle and in use together.
    int limit = 0;
    // Most idle readers kept beside those in use, counted together with them.
    int idleBudget = 0;
    std::multimap<CVxString, SVxVideoReaderPoolEntry*> idleByPath;
    int inUseCount = 0;
    // Every entry; the most recently handed out first.
    std::list<SVxVideoReaderPoolEntry> usage;

    int idleCount() const { return int(idleByPath.size()); }
    int readerCount() const { return inUseCount + idleCount(); }
};

// The video source's video file readers: three pools that keep readers open by file path after their
// clip ends, so that a clip played again or scrubbed back finds a warm decoder, and the registry of
// every reader they own. Each pool is bounded; the least recently handed out idle readers are closed
// first.
//
// Threads: lives on the video source's thread, which alone calls it; no lock.
class CVxVideoReaderPools {
public:
    // The limits: 32 software, 12 hardware (0 without hardware decoding) and 24 web readers, changed
    // by VX_MAX_STREAMING_READER.
    explicit CVxVideoReaderPools(bool hardwareDecodingDisabled);
    // Closes the idle readers and frees the ones still in use, which it reports.
    ~CVxVideoReaderPools();
    CVxVideoReaderPools(const CVxVideoReaderPools&) = delete;
    CVxVideoReaderPools& operator=(const CVxVideoReaderPools&) = delete;

    SVxVideoReaderPool& pool(EVxVideoReaderPoolKind kind) { return m_pools[kind]; }
    const SVxVideoReaderPool& pool(EVxVideoReaderPoolKind kind) const { return m_pools[kind]; }

    // The factory that makes the pool's reader for the path: the place where readers of a kind of
    // path choose their own factory. Null when the pool has none for it.
    static const CVxComPtr<IVxVideoFileReaderFactory>& readerFactoryFor(
        const SVxVideoReaderPool& pool, const CVxString& path);

    // An idle reader of exactly that path, now in use; null when there is none. One that serves the
    // clip preferred (when it is known) comes first, then the next one of the path.
    CVxComPtr<IVxVideoFileReader> takeIdleReaderByPath(
        const CVxString& path, SVxVideoReaderPool& pool, const SVxReaderClip& preferred = {});
    // The same, but an idle reader that does not meet the requirement is closed instead (logged).
    CVxComPtr<IVxVideoFileReader> takeMatchingIdleReader(
        const CVxString& path, SVxVideoReaderPool& pool, int requirement, const SVxReaderClip& preferred = {});

    // What creating a reader came to.
    struct SCreated {
        CVxComPtr<IVxVideoFileReader> reader;
        // False when the pool has no factory or no room: nothing was tried.
        bool attempted = false;
        VxResult result = VxResultSuccess;
    };
    // An idle reader of the path that meets the requirement, else a new one when the pool has (or
    // after eviction makes) room.
    SCreated acquireReader(SVxVideoReaderPool& pool, const CVxString& path, const CVxSettingsMap& settings,
        const SVxAVFileInfo* fileInfo, int requirement);
    // Gives a reader back: it stays open, idle. hinted files it before the idle readers of its path, so
    // that it is the next one handed out. Readers that no pool owns or that are idle already are ignored.
    void returnReader(IVxVideoFileReader* reader, bool hinted);

    // Closes up to count idle readers, least recently handed out first; without force the preloaded
    // ones stay.
    void evictIdleReaders(SVxVideoReaderPool& pool, int count, bool force);
    void destroyIdleReaders(SVxVideoReaderPool& pool);
    void destroyAllIdleReaders();

    // Files a reader the preloader opened for the clip as idle and preloaded, evicting one idle reader
    // that is not preloaded when the pool is full; false (and the reader stays the caller's) when
    // there is no room. With closeSuperseded, when the reader's clip starts, the idle readers of the
    // path that no coming clip counts on are closed first: each of them would otherwise stay until
    // the pool is full, one more every time the timeline is played again. A reader handed over
    // anywhere else keeps them, so that which reader a later clip goes on with does not depend on
    // when that happened.
    bool adoptPreloadedReader(SVxVideoReaderPool& pool, const CVxString& path, IVxVideoFileReader* reader,
        const SVxReaderClip& clip, bool closeSuperseded = true);
    // The reader now serves the clip. Readers that no pool owns are ignored.
    void noteReaderClip(IVxVideoFileReader* reader, const SVxReaderClip& clip);
    // Once playback stops, no clip counts on the readers opened or kept for it any more, and none
    // serves a clip of it: they become idle readers like the others.
    void forgetPlayback();

    // For a clip that goes on with a reader the preloader counted on: the registered reader of the path
    // that serves countedOn, or without one the first registered reader of the path, when idle,
    // becomes the next one of its path handed out and is marked preloaded; one in use stays as it is.
    // False when no reader of the path is registered.
    bool confirmPreloadedReader(const CVxString& path, const SVxReaderClip& countedOn);

    // The first registered reader of the path in any pool, in registry order, that serves the clip
    // (any clip when it is not known); null when there is none.
    SVxVideoReaderPoolEntry* findRegisteredReader(const CVxString& path, const SVxReaderClip& clip = {});
    bool hasRegisteredReaders() const { return !m_registry.empty(); }
    // Every entry of every pool.
    void forEachEntry(const std::function<void(const SVxVideoReaderPoolEntry&)>& visit) const;

    static bool meetsRequirement(IVxVideoFileReader* reader, int requirement);
    // ".caf" animations, whatever the case of the extension.
    static bool isCafPath(const CVxString& path);

private:
    SVxVideoReaderPoolEntry& addEntry(
        SVxVideoReaderPool& pool, const CVxString& path, IVxVideoFileReader* reader, bool inUse);
    void handOut(SVxVideoReaderPoolEntry& entry);
    void eraseEntry(SVxVideoReaderPoolEntry& entry);
    // Every pool's idle readers of the path that are not marked preloaded.
    void closeSupersededReaders(const CVxString& path);
    void reportReadersInUse() const;

    SVxVideoReaderPool m_pools[3];
    std::map<IVxVideoFileReader*, SVxVideoReaderPoolEntry*> m_registry;
};
