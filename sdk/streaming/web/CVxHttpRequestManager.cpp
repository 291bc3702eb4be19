#include "CVxHttpRequestManager.h"

#include "CVxMessageLogger.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

struct SManagerRegistry {
    std::mutex lock;
    std::unordered_map<std::int32_t, CVxHttpRequestManager*> managers;
};

SManagerRegistry& registry()
{
    static SManagerRegistry instance;
    return instance;
}

std::int32_t nextManagerId()
{
    static std::atomic<std::int32_t> counter { 0 };
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool isHttpUrl(const CVxString& url)
{
    return url.startsWith(CVxLatin1String("http://")) || url.startsWith(CVxLatin1String("https://"));
}

} // namespace

CVxHttpRequestManager::CVxHttpRequestManager()
    : m_id(nextManagerId())
{
    SManagerRegistry& all = registry();
    const std::lock_guard<std::mutex> locked(all.lock);
    all.managers[m_id] = this;
}

CVxHttpRequestManager::~CVxHttpRequestManager()
{
    shutDown();
}

void CVxHttpRequestManager::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (!m_sentRequests.empty()) {
        CVxMessageLogger().warning(
            "Http Request Manager: there are still %d unfinished sent requests!", int(m_sentRequests.size()));
        // Abort takes each out of the map; the copies keep them alive meanwhile.
        std::vector<CVxRefPtr<CVxHttpRequest>> sent;
        for (const auto& entry : m_sentRequests)
            sent.push_back(entry.second);
        for (const CVxRefPtr<CVxHttpRequest>& request : sent)
            request->Abort();
    }
    {
        SManagerRegistry& all = registry();
        const std::lock_guard<std::mutex> locked(all.lock);
        all.managers.erase(m_id);
    }
    if (!m_liveRequests.empty()) {
        CVxMessageLogger().warning(
            "Http Request Manager: there are still %d unsent requests!", int(m_liveRequests.size()));
        // Their holders may release them later; they must not reach this manager then.
        for (const auto& entry : m_liveRequests)
            entry.second->detachFromManager();
        m_liveRequests.clear();
    }
    m_sentRequests.clear();
}

CVxRefPtr<CVxHttpRequest> CVxHttpRequestManager::CreateRequest(
    std::int32_t method, const CVxString& url, std::int32_t priority)
{
    if (method < CVxHttpRequest::Get || method > CVxHttpRequest::Delete)
        return nullptr;
    if (!isHttpUrl(url)) {
        CVxMessageLogger().error() << "Invalid HTTP request url: " << url;
        return nullptr;
    }
    return DoCreateRequest(m_nextRequestId++, method, url, priority);
}

CVxHttpRequest* CVxHttpRequestManager::FindHttpRequest(std::int32_t managerId, std::int32_t requestId)
{
    CVxHttpRequestManager* manager = nullptr;
    {
        SManagerRegistry& all = registry();
        const std::lock_guard<std::mutex> locked(all.lock);
        const auto found = all.managers.find(managerId);
        if (found != all.managers.end())
            manager = found->second;
    }
    if (!manager) {
        CVxMessageLogger().error("Invalid HTTP request manager! id=%u", unsigned(managerId));
        return nullptr;
    }
    const auto found = manager->m_liveRequests.find(requestId);
    if (found == manager->m_liveRequests.end()) {
        CVxMessageLogger().error("Invalid HTTP request! id=%u", unsigned(requestId));
        return nullptr;
    }
    return found->second;
}

void CVxHttpRequestManager::NotifyMetaDataChanged(std::int32_t managerId, std::int32_t requestId)
{
    CVxHttpRequest* request = FindHttpRequest(managerId, requestId);
    if (!request) {
        CVxMessageLogger().error("NotifyMetaDataChanged(): Validation failed!");
        return;
    }
    request->notifyMetaDataChanged();
}

void CVxHttpRequestManager::NotifyRequestFinished(std::int32_t managerId, std::int32_t requestId)
{
    CVxHttpRequest* request = FindHttpRequest(managerId, requestId);
    if (!request) {
        CVxMessageLogger().error("NotifyRequestFinished(): Validation failed!");
        return;
    }
    // The callback may drop the client's reference; the manager's keeps the request until here.
    CVxHttpRequestManager* manager = request->manager();
    request->notifyFinished();
    manager->forgetSent(requestId);
}

void CVxHttpRequestManager::registerRequest(CVxHttpRequest* request)
{
    m_liveRequests[request->id()] = request;
}

void CVxHttpRequestManager::unregisterRequest(CVxHttpRequest* request)
{
    m_liveRequests.erase(request->id());
}

void CVxHttpRequestManager::markSent(CVxHttpRequest* request)
{
    request->addRef();
    m_sentRequests[request->id()] = CVxRefPtr<CVxHttpRequest>(request);
}

void CVxHttpRequestManager::forgetSent(std::int32_t requestId)
{
    // Moved out first: the release may delete the request, which then unregisters itself.
    const auto found = m_sentRequests.find(requestId);
    if (found == m_sentRequests.end())
        return;
    CVxRefPtr<CVxHttpRequest> request = std::move(found->second);
    m_sentRequests.erase(found);
}
