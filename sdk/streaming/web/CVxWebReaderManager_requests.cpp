#include "CVxWebReaderManager.h"

#include "CVxHttpRequestManagerQt.h"
#include "CVxMessageLogger.h"
#include "SVxPendingWebRequest_p.h"
#include "VxWebSlicePath.h"

#include <algorithm>

// Slice requests and their answers, on the GUI thread.

namespace {

constexpr char kRecordAttribute[] = "web-request";

std::int32_t httpPriorityOf(int priority)
{
    return priority == 0 || priority == 2 ? priority : 1;
}

} // namespace

void CVxWebReaderManager::requestSlice(CVxBaseWebReader* reader, int index, int priority, bool prefetch)
{
    if (SVxPendingWebRequest* pending = findPending(reader, index)) {
        // The newest wanted requests go to the back, so that trimming drops the oldest first.
        const auto found = std::find_if(m_pending.begin(), m_pending.end(),
            [pending](const std::unique_ptr<SVxPendingWebRequest>& record) { return record.get() == pending; });
        std::unique_ptr<SVxPendingWebRequest> record = std::move(*found);
        m_pending.erase(found);
        ++(prefetch ? record->prefetchCount : record->demandCount);
        m_pending.push_back(std::move(record));
        return;
    }

    CVxString url;
    CVxString localPath;
    if (reader->type() == CVxBaseWebReader::Region) {
        auto* region = static_cast<CVxRegionWebReader*>(reader);
        if (!prepareRegionRequest(region, index))
            return;
        url = region->url();
    } else {
        localPath = prepareSliceFileRequest(static_cast<CVxSliceFilesWebReader*>(reader), index, &url);
        if (localPath.isEmpty())
            return;
    }

    CVxRefPtr<CVxHttpRequest> request
        = m_httpManager ? m_httpManager->CreateRequest(CVxHttpRequest::Get, url, httpPriorityOf(priority)) : nullptr;
    if (!request) {
        refuseSlice(reader, index);
        return;
    }
    auto record = std::make_unique<SVxPendingWebRequest>();
    record->request = request;
    record->url = url;
    record->localPath = localPath;
    reader->addRef();
    record->reader = CVxRefPtr<CVxBaseWebReader>(reader);
    record->sliceIndex = index;
    ++(prefetch ? record->prefetchCount : record->demandCount);
    if (reader->type() == CVxBaseWebReader::Region) {
        request->SetRequestHeader("Range", static_cast<CVxRegionWebReader*>(reader)->rangeHeaderOf(index));
        // Byte ranges count the bytes as stored, not as a compressed transfer would send them.
        request->SetRequestHeader("Accept-Encoding", "identity");
    }
    request->SetAttribute(kRecordAttribute, CVxVariant(static_cast<void*>(record.get())));
    request->SetFinishedCallback([this](CVxHttpRequest* finished) { onWebRequestFinished(finished); });
    m_pending.push_back(std::move(record));
    if (!request->Send(CVxByteArray())) {
        m_pending.pop_back();
        refuseSlice(reader, index);
        return;
    }
    trimPendingRequests();
}

bool CVxWebReaderManager::prepareRegionRequest(CVxRegionWebReader* reader, int index)
{
    if (reader->hasSlice(index) || reader->hasFailed(index)) {
        notifyProgress();
        return false;
    }
    return true;
}

CVxString CVxWebReaderManager::prepareSliceFileRequest(CVxSliceFilesWebReader* reader, int index, CVxString* url)
{
    if (reader->hasSliceFile(index) || reader->isSliceRefused(index)) {
        notifyProgress();
        return CVxString();
    }
    const CVxWebAVFileInfo& info = reader->info();
    *url = info.segments[std::size_t(index)].url;
    // The names come from the playlist: a slice that would leave the footage folder is not fetched.
    const CVxString localPath = VxWebSlicePath(m_footageDir, info.assetUuid, index, *url);
    if (localPath.isNull())
        refuseSlice(reader, index);
    return localPath;
}

// A slice that no request can fetch fails at once, so that its readers stop waiting for it.
void CVxWebReaderManager::refuseSlice(CVxBaseWebReader* reader, int index)
{
    if (reader->type() == CVxBaseWebReader::Region)
        static_cast<CVxRegionWebReader*>(reader)->markFailed(index);
    else
        static_cast<CVxSliceFilesWebReader*>(reader)->refuseSlice(index);
    notifyProgress();
}

void CVxWebReaderManager::cancelDemand(CVxBaseWebReader* reader, int index)
{
    SVxPendingWebRequest* record = findPending(reader, index);
    if (!record)
        return;
    if (--record->demandCount > 0)
        return;
    if (record->demandCount < 0)
        CVxMessageLogger().error() << "Request counter of web request: " << record->url << " goes below zero!";
    trimPendingRequests();
}

void CVxWebReaderManager::cancelPrefetches()
{
    for (const std::unique_ptr<SVxPendingWebRequest>& record : m_pending)
        record->prefetchCount = 0;
}

SVxPendingWebRequest* CVxWebReaderManager::findPending(const CVxBaseWebReader* reader, int index) const
{
    for (const std::unique_ptr<SVxPendingWebRequest>& record : m_pending) {
        if (record->reader.get() == reader && record->sliceIndex == index)
            return record.get();
    }
    return nullptr;
}

void CVxWebReaderManager::removePending(SVxPendingWebRequest* record)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
        [record](const std::unique_ptr<SVxPendingWebRequest>& pending) { return pending.get() == record; });
    if (found != m_pending.end())
        m_pending.erase(found);
}

void CVxWebReaderManager::trimPendingRequests()
{
    const std::size_t count = m_pending.size();
    if (count <= 2)
        return;
    std::vector<SVxPendingWebRequest*> unwanted;
    for (const std::unique_ptr<SVxPendingWebRequest>& record : m_pending) {
        if (unwanted.size() == count - 2)
            break;
        if (record->demandCount <= 0 && record->prefetchCount <= 0)
            unwanted.push_back(record.get());
    }
    for (SVxPendingWebRequest* record : unwanted) {
        record->request->Abort();
        removePending(record);
    }
}

void CVxWebReaderManager::onWebRequestFinished(CVxHttpRequest* request)
{
    auto* record = static_cast<SVxPendingWebRequest*>(request->GetAttribute(kRecordAttribute).toPointer());
    const bool pending = std::any_of(m_pending.begin(), m_pending.end(),
        [record](const std::unique_ptr<SVxPendingWebRequest>& known) { return known.get() == record; });
    if (!record || !pending) {
        CVxMessageLogger().error("Failed to get web request from a network reply!");
        return;
    }
    const bool region = record->reader->type() == CVxBaseWebReader::Region;
    if (request->result() != CVxHttpRequest::Success) {
        CVxMessageLogger().error() << "HTTP request failed for web request: " << record->url;
        if (region) {
            static_cast<CVxRegionWebReader*>(record->reader.get())->markFailed(record->sliceIndex);
            notifyProgress();
        } else {
            retrySliceLater();
        }
        removePending(record);
        return;
    }
    if (region) {
        auto* reader = static_cast<CVxRegionWebReader*>(record->reader.get());
        const CVxByteArray contentRange = request->GetResponseHeader("Content-Range");
        const bool hasRange = request->HasResponseHeader("Content-Range");
        if (!reader->storeReply(record->sliceIndex, request->body(), hasRange ? &contentRange : nullptr))
            reader->markFailed(record->sliceIndex);
        notifyProgress();
        removePending(record);
        return;
    }
    const CVxByteArray body = request->body();
    storeSliceFile(record, body);
}

void CVxWebReaderManager::storeSliceFile(SVxPendingWebRequest* record, const CVxByteArray& body)
{
    const CVxString path = record->localPath;
    const CVxRefPtr<CVxBaseWebReader> reader = record->reader;
    const int index = record->sliceIndex;
    removePending(record);
    if (body.isEmpty()) {
        CVxMessageLogger().warning("Empty slice data!");
        retrySliceLater();
        return;
    }
    if (!writeSliceFile(path, body)) {
        retrySliceLater();
        return;
    }
    // Above every clock stamp: a slice that no decoder has opened yet is the last to go.
    static std::atomic<std::int64_t> storedStamp { 4611686018427387903LL };
    if (static_cast<CVxSliceFilesWebReader*>(reader.get())
            ->setSliceFile(index, path, storedStamp.fetch_add(1, std::memory_order_relaxed)))
        m_sliceFilesOnDisk.insert(path);
    notifyProgress();
    trimSliceCache();
}

// Wakes the readers after a pause, so that a slice that failed is asked for again while a reader
// waits for it, but not faster than every few seconds.
void CVxWebReaderManager::retrySliceLater()
{
    delayFunction(kSliceRetryDelayMs, [this] { notifyProgress(); });
}
