/*
 * Looks frames up in one store for all paths and, when a load misses, decodes on the spot. The
 * entry of a path is built from its open file on first use and serves to turn a time into a frame
 * index. Loading and preloading may open files and decode, while GetFrame and FindFrameAtTime
 * consult only the store. Whatever adds frames trims the store before it returns.
 */
#include "CVxCafCacheManager.h"

#include "CVxCafFrameStore_p.h"
#include "CVxMessageLogger.h"
#include "CVxQImageVideoFrame.h"

#include <algorithm>

CVxCafCacheManager::CVxCafCacheManager(std::int32_t frameLimit)
    : m_store(std::make_unique<CVxCafFrameStore>(frameLimit))
{
}

CVxCafCacheManager::~CVxCafCacheManager() = default;

CVxCafFile* CVxCafCacheManager::openFile(const CVxString& path)
{
    if (path.isEmpty())
        return nullptr;
    const auto found = m_openFiles.find(path);
    if (found != m_openFiles.end())
        return found->second.get();
    // A file that does not open is destroyed on return and not remembered, so each later request
    // tries it again.
    auto file = std::make_unique<CVxCafFile>(path, 0);
    if (!file->isOpen())
        return nullptr;
    return m_openFiles.emplace(path, std::move(file)).first->second.get();
}

CVxCafFile* CVxCafCacheManager::loggedOpenFile(const CVxString& path)
{
    CVxCafFile* file = openFile(path);
    if (!file)
        CVxMessageLogger().error() << "Failed to get CAF reader for " << path;
    return file;
}

SVxCafFileEntry* CVxCafCacheManager::fileEntry(const CVxString& path)
{
    if (SVxCafFileEntry* known = m_store->file(path))
        return known;
    const CVxCafFile* file = loggedOpenFile(path);
    return file ? m_store->addFile(path, *file) : nullptr;
}

void CVxCafCacheManager::LoadFrameAtTime(
    const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out)
{
    *out = {};
    if (path.isEmpty())
        return;
    SVxCafFileEntry* entry = fileEntry(path);
    if (!entry)
        return;
    const std::optional<std::uint32_t> index = m_store->frameIndexAt(*entry, microseconds, playMode, true);
    if (!index)
        return;
    if (const SVxCafFrameEntry* held = m_store->touch(*entry, *index)) {
        *out = CVxCafFrameStore::resultOf(*entry, *held, false);
        return;
    }
    // Finds the file already open, since the entry was made from it and Clear drops entries and
    // files together.
    CVxCafFile* file = loggedOpenFile(path);
    if (!file)
        return;
    IVxVideoFrame* made = nullptr;
    VxCreateQImageVideoFrame(file->frameImage(int(*index)), 0, &made);
    if (!made)
        return;
    // Alpha is already composed into this image, so its slot stays empty. preloadFrames stores the
    // two apart, so what a later GetFrame returns for a file with an alpha stream depends on which
    // of them decoded the frame first.
    const SVxCafFrameEntry* added = m_store->add(*entry, *index, CVxComPtr<IVxVideoFrame>(made), {});
    *out = CVxCafFrameStore::resultOf(*entry, *added, false);
    // Comes after the result is taken, as added must not be used once frames may have been
    // dropped.
    m_store->trim();
}

void CVxCafCacheManager::GetFrame(const CVxString& path, std::uint32_t index, SVxCafFrames* out)
{
    *out = {};
    SVxCafFileEntry* entry = m_store->file(path);
    if (!entry)
        return;
    // A frame that was never loaded, or was trimmed since, leaves out empty; nothing is decoded
    // here.
    if (const SVxCafFrameEntry* held = m_store->touch(*entry, index))
        *out = CVxCafFrameStore::resultOf(*entry, *held, true);
}

void CVxCafCacheManager::FindFrameAtTime(
    const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out)
{
    *out = {};
    const SVxCafFileEntry* entry = m_store->file(path);
    if (!entry)
        return;
    const std::optional<std::uint32_t> index = m_store->frameIndexAt(*entry, microseconds, playMode, false);
    if (index)
        GetFrame(path, *index, out);
}

void CVxCafCacheManager::Clear()
{
    m_store->clear();
    m_openFiles.clear();
}

bool CVxCafCacheManager::preloadFrames(const CVxString& path, int maximumCount)
{
    if (path.isEmpty())
        return false;
    SVxCafFileEntry* entry = fileEntry(path);
    if (!entry)
        return false;
    // An animation without frames counts as preloaded.
    if (entry->frameCount == 0)
        return true;
    CVxCafFile* file = loggedOpenFile(path);
    if (!file)
        return false;
    // With 40 frames, a maximum of 10 gives 10, 100 gives 40, -1 gives 40, and 0 gives 0, which
    // decodes nothing and still succeeds.
    const std::uint32_t bound
        = maximumCount < 0 ? entry->frameCount : std::min(entry->frameCount, std::uint32_t(maximumCount));
    for (std::uint32_t index = 0; index < bound; ++index) {
        // Frames already held are not decoded again, whichever method stored them.
        if (m_store->touch(*entry, index))
            continue;
        CVxComPtr<IVxVideoFrame> color;
        CVxComPtr<IVxVideoFrame> alpha;
        file->readFrames(int(index), &color, &alpha);
        if (!color) {
            // Frames decoded before the failure stay in the store, so the limit has to be applied
            // on this way out too.
            m_store->trim();
            return false;
        }
        m_store->add(*entry, index, std::move(color), std::move(alpha));
    }
    // The loop calls no trim, so the store may exceed its limit up to here. When the bound is
    // larger than the limit, frames just decoded can be dropped again.
    m_store->trim();
    return true;
}
