#include "CVxWebReaderManager.h"

#include "CVxDir.h"
#include "CVxHttpRequestManagerQt.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "SVxPendingWebRequest_p.h"
#include "VxLoadWebAVFileInfo.h"
#include "VxStandardWritableLocation.h"
#include "VxWebReaderEvents_p.h"

namespace {

constexpr int kCacheLocation = 2;

} // namespace

CVxWebReaderManager::CVxWebReaderManager(CVxStreamingEngine* engine)
    : m_engine(engine)
{
    // Without a cache folder there is nowhere to keep slices, and no footage folder to empty.
    const CVxString cache = VxStandardWritableLocation(kCacheLocation);
    if (!cache.isEmpty()) {
        m_webAssetDir = cache + CVxString::fromUtf8("/webasset");
        m_footageDir = m_webAssetDir + CVxString::fromUtf8("/footage");
        CVxMessageLogger().info() << "Web video footage cache directory: " << m_footageDir;
        // Slice files never outlive the manager that wrote them.
        CVxDir::removeRecursively(m_footageDir);
    }
    m_httpManager = CreateHttpRequestManagerQt();
    if (!m_httpManager)
        CVxMessageLogger().error("Failed to create Http Request Manager!");
    m_clock.start();
}

CVxWebReaderManager::~CVxWebReaderManager()
{
    stopDelivery();
    while (!m_pending.empty()) {
        m_pending.front()->request->Abort();
        m_pending.pop_front();
    }
    m_httpManager.reset();
}

bool CVxWebReaderManager::addCaCertificatesFile(const CVxString& path)
{
    if (!m_httpManager || !m_httpManager->addCaCertificatesFile(path))
        return false;
    const std::lock_guard<std::mutex> locked(m_caFileLock);
    m_caFile = path;
    return true;
}

CVxString CVxWebReaderManager::caCertificatesFile() const
{
    const std::lock_guard<std::mutex> locked(m_caFileLock);
    return m_caFile;
}

template <typename Reader>
CVxRefPtr<Reader> CVxWebReaderManager::findReader(
    const std::unordered_map<CVxString, CVxRefPtr<Reader>>& readers, const CVxString& key) const
{
    const auto found = readers.find(key);
    return found == readers.end() ? CVxRefPtr<Reader>() : found->second;
}

CVxRefPtr<CVxSliceFilesWebReader> CVxWebReaderManager::getSliceFilesWebReader(const CVxString& playlistPath)
{
    {
        const std::shared_lock<std::shared_mutex> locked(m_readersLock);
        if (CVxRefPtr<CVxSliceFilesWebReader> known = findReader(m_sliceFilesReaders, playlistPath))
            return known;
    }
    std::unique_ptr<CVxWebAVFileInfo> info = VxLoadWebAVFileInfo(playlistPath, false);
    if (!info || info->segments.empty())
        return nullptr;
    const CVxString asset = info->assetUuid;
    CVxRefPtr<CVxSliceFilesWebReader> made(new CVxSliceFilesWebReader(this, std::move(info)));

    const std::unique_lock<std::shared_mutex> locked(m_readersLock);
    if (CVxRefPtr<CVxSliceFilesWebReader> known = findReader(m_sliceFilesReaders, playlistPath))
        return known;
    // Slice files are named by the asset: two playlists of one asset share one slice table, so that
    // neither can delete or overwrite the other's files.
    CVxRefPtr<CVxSliceFilesWebReader>& ofAsset = m_assetReaders[asset];
    if (!ofAsset)
        ofAsset = made;
    m_sliceFilesReaders[playlistPath] = ofAsset;
    return ofAsset;
}

CVxRefPtr<CVxRegionWebReader> CVxWebReaderManager::getRegionWebReader(const CVxString& url, std::int64_t size)
{
    {
        const std::shared_lock<std::shared_mutex> locked(m_readersLock);
        if (CVxRefPtr<CVxRegionWebReader> known = findReader(m_regionReaders, url))
            return known;
    }
    CVxRefPtr<CVxRegionWebReader> made(new CVxRegionWebReader(this, url, size));
    const std::unique_lock<std::shared_mutex> locked(m_readersLock);
    CVxRefPtr<CVxRegionWebReader>& stored = m_regionReaders[url];
    if (!stored)
        stored = made;
    return stored;
}

std::int32_t CVxWebReaderManager::progress() const
{
    const std::lock_guard<std::mutex> locked(m_progressMutex);
    return m_progress;
}

void CVxWebReaderManager::notifyProgress()
{
    {
        const std::lock_guard<std::mutex> locked(m_progressMutex);
        m_progress = std::int32_t(std::uint32_t(m_progress) + 1u);
    }
    m_progressCondition.notify_all();
}

bool CVxWebReaderManager::waitForProgress(std::int32_t seen, bool interruptible)
{
    std::unique_lock<std::mutex> locked(m_progressMutex);
    for (;;) {
        if (m_abortAllWaits || (interruptible && m_interruptWaits))
            return false;
        // Compared by difference, so that the count may wrap.
        if (std::int32_t(std::uint32_t(m_progress) - std::uint32_t(seen)) > 0)
            return true;
        m_progressCondition.wait(locked);
    }
}

void CVxWebReaderManager::setAbortAllWaits(bool abort)
{
    {
        const std::lock_guard<std::mutex> locked(m_progressMutex);
        if (m_abortAllWaits == abort)
            return;
        m_abortAllWaits = abort;
    }
    if (abort)
        m_progressCondition.notify_all();
}

bool CVxWebReaderManager::isAbortingWaits() const
{
    const std::lock_guard<std::mutex> locked(m_progressMutex);
    return m_abortAllWaits;
}

void CVxWebReaderManager::setInterruptWaits(bool interrupt)
{
    {
        const std::lock_guard<std::mutex> locked(m_progressMutex);
        if (m_interruptWaits == interrupt)
            return;
        m_interruptWaits = interrupt;
    }
    if (interrupt)
        m_progressCondition.notify_all();
}

void CVxWebReaderManager::cancelAllPrefetches()
{
    postEvent(new CVxEvent(VxEventCancelPrefetches));
}

void CVxWebReaderManager::beginWaiting(bool isVideo)
{
    std::atomic<std::int32_t>& waiters = isVideo ? m_videoWaiters : m_audioWaiters;
    if (waiters.fetch_add(1, std::memory_order_acq_rel) == 0)
        postEvent(new CVxWaitingStatusChangeEvent(isVideo, true));
}

void CVxWebReaderManager::endWaiting(bool isVideo)
{
    std::atomic<std::int32_t>& waiters = isVideo ? m_videoWaiters : m_audioWaiters;
    if (waiters.fetch_sub(1, std::memory_order_acq_rel) == 1)
        postEvent(new CVxWaitingStatusChangeEvent(isVideo, false));
}

void CVxWebReaderManager::handleEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxEventWebRequest: {
        const auto* request = static_cast<CVxWebRequestEvent*>(event);
        requestSlice(request->reader.get(), request->sliceIndex, request->priority, request->prefetch);
        break;
    }
    case VxEventCancelWebRequest: {
        const auto* cancel = static_cast<CVxCancelWebRequestEvent*>(event);
        cancelDemand(cancel->reader.get(), cancel->sliceIndex);
        break;
    }
    case VxEventCancelPrefetches:
        cancelPrefetches();
        break;
    case VxEventWaitingStatusChange: {
        const auto* change = static_cast<CVxWaitingStatusChangeEvent*>(event);
        if (m_engine)
            m_engine->notifyWaitingStatusChanged(change->isVideo, change->waiting);
        break;
    }
    default:
        break;
    }
}
