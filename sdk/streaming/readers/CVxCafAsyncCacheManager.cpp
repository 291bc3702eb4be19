/*
 * Serves CAF frames from a store of decoded frames and fills that store from pool threads. A load
 * adds an entry that carries its decode job and starts the job; the job decodes under the file's
 * own lock, then finishDecode fills or removes the entry under the cache mutex. A lookup that
 * meets a pending entry waits for its job with the mutex released, then looks again. A thread may
 * take a decode lock while holding the cache mutex, never the reverse, which keeps the two from
 * deadlocking.
 */
#include "CVxCafAsyncCacheManager_p.h"

#include "CVxCafFrameStore_p.h"
#include "CVxMessageLogger.h"
#include "CVxRunnable.h"
#include "CVxThreadPool.h"

// Decodes one frame of an open file and hands the frames to the cache.
class CVxCafAsyncCacheManager::CDecodeJob : public CVxRunnable {
public:
    CDecodeJob(CVxCafAsyncCacheManager& cache, SOpenFile& file, const CVxString& path, std::uint32_t index)
        : m_cache(cache)
        , m_file(file)
        , m_path(path)
        , m_index(index)
    {
    }

protected:
    int run() override
    {
        CVxComPtr<IVxVideoFrame> color;
        CVxComPtr<IVxVideoFrame> alpha;
        {
            // The block ends before finishDecode takes the cache mutex. fileEntry locks in the
            // order cache mutex, decode lock, so keeping this lock any longer could deadlock with
            // it.
            const std::lock_guard<std::mutex> decoding(m_file.decodeMutex);
            m_file.file->readFrames(int(m_index), &color, &alpha);
        }
        // Called even when nothing was decoded: an entry left pending would keep findFrame and
        // Clear looping.
        m_cache.finishDecode(m_path, m_index, std::move(color), std::move(alpha));
        return 0;
    }

private:
    // Both outlive the job's run: the cache waits for every pending decode before it lets either go.
    CVxCafAsyncCacheManager& m_cache;
    SOpenFile& m_file;
    const CVxString m_path;
    const std::uint32_t m_index;
};

CVxCafAsyncCacheManager::CVxCafAsyncCacheManager(CVxThreadPool* pool, std::int32_t frameLimit)
    : m_pool(pool)
    , m_store(std::make_unique<CVxCafFrameStore>(frameLimit))
{
}

CVxCafAsyncCacheManager::~CVxCafAsyncCacheManager()
{
    Clear();
}

CVxCafAsyncCacheManager::SOpenFile* CVxCafAsyncCacheManager::openFile(const CVxString& path)
{
    const auto found = m_openFiles.find(path);
    if (found != m_openFiles.end())
        return found->second.get();
    auto opened = std::make_unique<SOpenFile>();
    opened->file = std::make_unique<CVxCafFile>(path, 0);
    // A failed open is not remembered, so the next request for the path tries again.
    if (!opened->file->isOpen()) {
        CVxMessageLogger().error() << "Failed to get CAF reader for " << path;
        return nullptr;
    }
    // The map owns the file through a pointer, so the address a job refers to stays the same as
    // the map grows.
    return m_openFiles.emplace(path, std::move(opened)).first->second.get();
}

SVxCafFileEntry* CVxCafAsyncCacheManager::fileEntry(const CVxString& path)
{
    // A known entry needs no decode lock, so asking for it does not wait for a running decode of
    // the file.
    if (SVxCafFileEntry* known = m_store->file(path))
        return known;
    SOpenFile* opened = openFile(path);
    if (!opened)
        return nullptr;
    // A decode of an earlier entry's frame may be using the file.
    const std::lock_guard<std::mutex> decoding(opened->decodeMutex);
    return m_store->addFile(path, *opened->file);
}

void CVxCafAsyncCacheManager::LoadFrameAtTime(
    const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out)
{
    *out = {};
    if (path.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    SVxCafFileEntry* entry = fileEntry(path);
    if (!entry)
        return;
    const std::optional<std::uint32_t> index = m_store->frameIndexAt(*entry, microseconds, playMode, true);
    if (!index)
        return;
    // A frame still pending leaves out empty and gets no second decode; a later call can pick it
    // up.
    if (const SVxCafFrameEntry* held = m_store->touch(*entry, *index)) {
        if (!held->pendingDecode)
            *out = CVxCafFrameStore::resultOf(*entry, *held, true);
        return;
    }
    // The path is sure to be in the map: an entry is made only after its file was opened, and
    // Clear drops both under one lock.
    const CVxRefPtr<CVxRunnable> job(new CDecodeJob(*this, *m_openFiles.at(path), path, *index));
    // However fast the job runs, finishDecode finds this entry, because it needs the mutex that is
    // held until this method returns.
    m_store->add(*entry, *index, {}, {})->pendingDecode = job;
    m_pool->start(job.get());
    m_store->trim();
}

void CVxCafAsyncCacheManager::findFrame(
    std::unique_lock<std::mutex>& lock, const CVxString& path, std::uint32_t index, SVxCafFrames* out)
{
    // Each round looks up file and frame afresh, since pointers into the store cannot be trusted
    // once the mutex was free. A frame that was cleared and posted again meanwhile is simply
    // waited for again.
    for (;;) {
        SVxCafFileEntry* entry = m_store->file(path);
        if (!entry)
            return;
        const SVxCafFrameEntry* held = m_store->touch(*entry, index);
        if (!held)
            return;
        if (!held->pendingDecode) {
            *out = CVxCafFrameStore::resultOf(*entry, *held, true);
            // Follows the filling of out, because held must not be used after a trim.
            m_store->trim();
            return;
        }
        // The entry may be gone once the decode ends (it failed, or the cache was cleared).
        const CVxRefPtr<CVxRunnable> pending = held->pendingDecode;
        // The job takes this mutex in finishDecode before it ends, so waiting with it held would
        // never return.
        lock.unlock();
        pending->wait(-1, nullptr);
        lock.lock();
    }
}

void CVxCafAsyncCacheManager::GetFrame(const CVxString& path, std::uint32_t index, SVxCafFrames* out)
{
    *out = {};
    std::unique_lock<std::mutex> lock(m_mutex);
    findFrame(lock, path, index, out);
}

void CVxCafAsyncCacheManager::FindFrameAtTime(
    const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out)
{
    *out = {};
    std::unique_lock<std::mutex> lock(m_mutex);
    const SVxCafFileEntry* entry = m_store->file(path);
    if (!entry)
        return;
    const std::optional<std::uint32_t> index = m_store->frameIndexAt(*entry, microseconds, playMode, false);
    if (index)
        findFrame(lock, path, *index, out);
}

void CVxCafAsyncCacheManager::finishDecode(
    const CVxString& path, std::uint32_t index, CVxComPtr<IVxVideoFrame> color, CVxComPtr<IVxVideoFrame> alpha)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    SVxCafFrameEntry* frame = m_store->find(path, index);
    if (!frame)
        return;
    // Has to precede the trim below, which passes over pending frames.
    frame->pendingDecode.reset();
    if (!color) {
        // With the entry gone, waiting lookups return empty and the next load decodes the frame
        // anew.
        m_store->remove(path, index);
        return;
    }
    frame->color = std::move(color);
    frame->alpha = std::move(alpha);
    // Frames that stayed only because they were pending may go now.
    m_store->trim();
}

void CVxCafAsyncCacheManager::Clear()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Searched again after each wait, as other threads may post decodes while the mutex is free.
    while (const SVxCafFrameEntry* pending = m_store->firstPending()) {
        // This reference keeps the job alive for the wait, as finishDecode drops the entry's own.
        const CVxRefPtr<CVxRunnable> decode = pending->pendingDecode;
        lock.unlock();
        decode->wait(-1, nullptr);
        lock.lock();
    }
    // Runs under the same hold of the mutex that found nothing pending, so no new decode can start
    // on a file about to be closed.
    m_store->clear();
    m_openFiles.clear();
}
