#pragma once

#include "CVxCafFile.h"
#include "IVxCafFile.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

class CVxCafFrameStore;
class CVxThreadPool;
struct SVxCafFileEntry;

// The CAF frame cache that a video effect resource manager shares between the effects of its
// thread: frames are decoded on a thread pool. LoadFrameAtTime posts the decode of a frame it does
// not hold and answers at once; lookups of a frame whose decode is pending wait for it. Frames are
// trimmed to a number, least recently used first and never while pending; files stay open until
// Clear.
//
// Any thread may call any member: one mutex guards the frames and files, and is let go while a
// lookup waits for a decode. The decodes of one file are serialised by a lock of its own. The pool
// must outlive the cache; destruction waits for the decodes still pending.
class CVxCafAsyncCacheManager : public CVxCafCacheManagerBase {
public:
    CVxCafAsyncCacheManager(CVxThreadPool* pool, std::int32_t frameLimit);
    ~CVxCafAsyncCacheManager() override;

    void LoadFrameAtTime(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out) override;
    void GetFrame(const CVxString& path, std::uint32_t index, SVxCafFrames* out) override;
    void FindFrameAtTime(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out) override;
    void Clear() override;

private:
    class CDecodeJob;
    struct SOpenFile {
        std::mutex decodeMutex;
        std::unique_ptr<CVxCafFile> file;
    };

    // With the mutex held: the path's open file, opened on first use; null (logged) when it does
    // not open.
    SOpenFile* openFile(const CVxString& path);
    // With the mutex held: the path's entry, made from its file on first use.
    SVxCafFileEntry* fileEntry(const CVxString& path);
    // With the mutex held, which it lets go while it waits for a pending decode.
    void findFrame(std::unique_lock<std::mutex>& lock, const CVxString& path, std::uint32_t index, SVxCafFrames* out);
    // On a pool thread, once the frames of the decode are known (no colour frame: it failed).
    void finishDecode(
        const CVxString& path, std::uint32_t index, CVxComPtr<IVxVideoFrame> color, CVxComPtr<IVxVideoFrame> alpha);

    CVxThreadPool* const m_pool;
    std::mutex m_mutex;
    std::unique_ptr<CVxCafFrameStore> m_store;
    std::unordered_map<CVxString, std::unique_ptr<SOpenFile>> m_openFiles;
};
