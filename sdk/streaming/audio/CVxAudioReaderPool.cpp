#include "CVxAudioReaderPool_p.h"

#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxMessageLogger.h"
#include "VxCreateWebReaderFactories.h"
#include "VxLoadWebAVFileInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDefaultPoolCapacity = 64;

int poolCapacityFromEnvironment()
{
    const char* value = std::getenv("VX_MAX_STREAMING_AUDIO_READER");
    return value ? std::max(kDefaultPoolCapacity, std::atoi(value)) : kDefaultPoolCapacity;
}

} // namespace

CVxAudioReaderPool::CVxAudioReaderPool(CVxWebReaderManager* webReaderManager)
    : m_webReaderManager(webReaderManager)
    , m_capacity(poolCapacityFromEnvironment())
{
}

CVxAudioReaderPool::~CVxAudioReaderPool()
{
    dropIdleReaders();
    if (m_inUseCount != 0)
        CVxMessageLogger().error() << "There are still " << m_inUseCount << " audio file readers being used by user!";
}

bool CVxAudioReaderPool::makeFactory()
{
    if (m_factory)
        return true;
    IVxAudioFileReaderFactory* made = nullptr;
    if (CreateFFmpegAudioReaderFactory(m_webReaderManager, &made) != VxResultSuccess) {
        CVxMessageLogger().error() << "CreateFFmpegAudioReaderFactory() failed!";
        return false;
    }
    m_factory.reset(made);
    IVxAudioFileReaderFactory* web = nullptr;
    VxCreateWebAudioReaderFactory(m_webReaderManager, &web);
    m_webFactory.reset(web);
    return true;
}

CVxComPtr<IVxAudioFileReader> CVxAudioReaderPool::acquireReader(
    const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex)
{
    if (!makeFactory())
        return nullptr;
    const auto idle = m_idle.find(Key(path, audioStreamIndex));
    if (idle != m_idle.end()) {
        const Entries::iterator entry = idle->second;
        m_idle.erase(idle);
        entry->inUse = true;
        m_entries.splice(m_entries.end(), m_entries, entry);
        ++m_inUseCount;
        return entry->reader;
    }
    if (openReaderCount() >= m_capacity)
        evictLeastRecentlyUsedIdle();
    if (openReaderCount() >= m_capacity)
        return nullptr;
    return createReader(path, fileInfo, audioStreamIndex);
}

CVxComPtr<IVxAudioFileReader> CVxAudioReaderPool::createReader(
    const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex)
{
    IVxAudioFileReader* made = nullptr;
    if (VxIsWebAVFilePath(path)) {
        // The web factory says why when it fails.
        if (!m_webFactory || m_webFactory->createReader(path, fileInfo, audioStreamIndex, &made) != VxResultSuccess
            || !made)
            return nullptr;
    } else if (m_factory->createReader(path, fileInfo, audioStreamIndex, &made) != VxResultSuccess || !made) {
        CVxMessageLogger().error() << "Failed to create audio file reader for " << path;
        return nullptr;
    }
    CVxComPtr<IVxAudioFileReader> reader(made);
    reader->setUserValue(-1);
    const Entries::iterator entry
        = m_entries.insert(m_entries.end(), SVxAudioReaderPoolEntry { path, audioStreamIndex, true, reader });
    m_readers.emplace(made, entry);
    ++m_inUseCount;
    return reader;
}

void CVxAudioReaderPool::evictLeastRecentlyUsedIdle()
{
    const auto entry
        = std::find_if(m_entries.begin(), m_entries.end(), [](const SVxAudioReaderPoolEntry& e) { return !e.inUse; });
    if (entry == m_entries.end())
        return;
    eraseIdle(entry);
}

void CVxAudioReaderPool::eraseIdle(Entries::iterator entry)
{
    const auto [first, last] = m_idle.equal_range(Key(entry->path, entry->audioStreamIndex));
    const auto own = std::find_if(first, last, [&](const auto& element) { return element.second == entry; });
    if (own != last)
        m_idle.erase(own);
    m_readers.erase(entry->reader.get());
    m_entries.erase(entry);
}

void CVxAudioReaderPool::releaseReader(IVxAudioFileReader* reader)
{
    const auto found = m_readers.find(reader);
    if (found == m_readers.end() || !found->second->inUse)
        return;
    const Entries::iterator entry = found->second;
    entry->inUse = false;
    m_idle.emplace(Key(entry->path, entry->audioStreamIndex), entry);
    --m_inUseCount;
}

void CVxAudioReaderPool::dropIdleReaders()
{
    for (const auto& element : m_idle) {
        m_readers.erase(element.second->reader.get());
        m_entries.erase(element.second);
    }
    m_idle.clear();
}
