#include "CVxImageReaderCache_p.h"

#include "CVxMessageLogger.h"
#include "VxLoadWebAVFileInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDefaultLimit = 32;
constexpr int kSmallestLimit = 4;
// Unused entries beyond these are closed before a new reader is made.
constexpr int kKeptUnused = 4;

int limitFromEnvironment()
{
    const char* text = std::getenv("VX_STREAMING_IMAGE_READER_COUNT");
    return text ? std::max(kSmallestLimit, std::atoi(text)) : kDefaultLimit;
}

} // namespace

CVxImageReaderCache::CVxImageReaderCache()
    : m_limit(limitFromEnvironment())
{
}

CVxImageReaderCache::~CVxImageReaderCache()
{
    evictReaders(-1, true);
    if (m_usage.empty())
        return;
    CVxMessageLogger().error() << "There are still " << int(m_usage.size()) << " image file readers used by user!";
    m_byPath.clear();
    m_usage.clear();
}

const CVxComPtr<IVxImageFileReaderFactory>& CVxImageReaderCache::factoryFor(const CVxString& path) const
{
    return VxIsWebAVFilePath(path) ? m_webFactory : m_factory;
}

int CVxImageReaderCache::unusedCount() const
{
    return int(std::count_if(
        m_usage.begin(), m_usage.end(), [](const SVxImageReaderCacheEntry& entry) { return entry.usageCount <= 0; }));
}

void CVxImageReaderCache::touch(Entries::iterator entry)
{
    m_usage.splice(m_usage.end(), m_usage, entry);
}

void CVxImageReaderCache::erase(Entries::iterator entry)
{
    m_byPath.erase(entry->path);
    m_usage.erase(entry);
}

CVxComPtr<IVxImageFileReader> CVxImageReaderCache::acquireReader(const CVxString& path, bool* createFailed)
{
    *createFailed = false;
    if (path.isEmpty())
        return nullptr;
    const auto cached = m_byPath.find(path);
    if (cached != m_byPath.end()) {
        const Entries::iterator entry = cached->second;
        touch(entry);
        ++entry->usageCount;
        entry->preloaded = false;
        return entry->reader;
    }
    if (size() > kKeptUnused)
        evictReaders(size() - kKeptUnused, false);
    if (size() >= m_limit)
        evictReaders(1, true);
    if (size() >= m_limit)
        return nullptr;
    IVxImageFileReaderFactory* factory = factoryFor(path).get();
    if (!factory) {
        CVxMessageLogger().error(
            VxIsWebAVFilePath(path) ? "Missing web image reader factory!" : "Missing image reader factory!");
        return nullptr;
    }
    IVxImageFileReader* made = nullptr;
    if (factory->createReader(path, 0, &made) != VxResultSuccess || !made) {
        if (made)
            made->Release();
        CVxMessageLogger().error() << "Failed to create image file reader for " << path;
        *createFailed = true;
        return nullptr;
    }
    CVxComPtr<IVxImageFileReader> reader(made);
    m_usage.push_back(SVxImageReaderCacheEntry { path, reader, 1, false });
    m_byPath.emplace(path, std::prev(m_usage.end()));
    return reader;
}

void CVxImageReaderCache::releaseReader(IVxImageFileReader* reader)
{
    if (!reader)
        return;
    CVxString path;
    reader->getFilePath(&path);
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end()) {
        CVxMessageLogger().error("Invalid image file reader!");
        return;
    }
    SVxImageReaderCacheEntry& entry = *found->second;
    if (entry.usageCount <= 0) {
        CVxMessageLogger().error("Abnormal usage counter!");
        return;
    }
    --entry.usageCount;
    entry.preloaded = false;
}

void CVxImageReaderCache::evictReaders(int count, bool force)
{
    for (auto entry = m_usage.begin(); entry != m_usage.end() && count != 0;) {
        const bool evictable = entry->usageCount <= 0 && (force || !entry->preloaded);
        if (!evictable) {
            ++entry;
            continue;
        }
        const Entries::iterator evicted = entry++;
        erase(evicted);
        if (count > 0)
            --count;
    }
}

bool CVxImageReaderCache::adoptPreloadedReader(const CVxString& path, IVxImageFileReader* reader)
{
    if (!reader)
        return false;
    if (size() >= m_limit)
        evictReaders(1, false);
    if (size() >= m_limit) {
        CVxMessageLogger().warning(
            "There is no enough room in image reader cache for the preloaded image file reader!");
        return false;
    }
    if (contains(path)) {
        // The path is served already; the preloaded reader is not needed.
        CVxMessageLogger().warning("Find image reader in cache for the preloaded image file reader!");
        return true;
    }
    reader->AddRef();
    m_usage.push_back(SVxImageReaderCacheEntry { path, CVxComPtr<IVxImageFileReader>(reader), 0, true });
    m_byPath.emplace(path, std::prev(m_usage.end()));
    return true;
}

bool CVxImageReaderCache::confirmPreloadedReader(const CVxString& path)
{
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end())
        return false;
    found->second->preloaded = true;
    touch(found->second);
    return true;
}

void CVxImageReaderCache::forEachEntry(const std::function<void(const CVxString& path, bool inUse)>& visit) const
{
    for (const SVxImageReaderCacheEntry& entry : m_usage)
        visit(entry.path, entry.usageCount > 0);
}
