#pragma once

#include "CVxHttpRequest.h"

#include <cstdint>
#include <unordered_map>

// Creates and tracks HTTP requests by id. Every manager is registered under its own process-wide id,
// and every request under its id within its manager, so that a notification that arrives after its
// request or manager has gone is recognised and dropped. The manager keeps each sent request alive
// until it finishes or is aborted; destroying the manager aborts the requests still in flight.
//
// Threads: the GUI thread only (the Qt implementation refuses to be made elsewhere); the process-wide
// registry of managers alone is locked.
class CVxHttpRequestManager {
public:
    virtual ~CVxHttpRequestManager();
    CVxHttpRequestManager(const CVxHttpRequestManager&) = delete;
    CVxHttpRequestManager& operator=(const CVxHttpRequestManager&) = delete;

    std::int32_t id() const { return m_id; }

    // A new request in state 'Created', owned by the caller; null for a method outside 0-4 or a url
    // that does not start with "http://" or "https://".
    CVxRefPtr<CVxHttpRequest> CreateRequest(std::int32_t method, const CVxString& url, std::int32_t priority);

    // Entry points of the implementation's signal handlers.
    static void NotifyMetaDataChanged(std::int32_t managerId, std::int32_t requestId);
    static void NotifyRequestFinished(std::int32_t managerId, std::int32_t requestId);
    // The live request, or null after an error record.
    static CVxHttpRequest* FindHttpRequest(std::int32_t managerId, std::int32_t requestId);

protected:
    CVxHttpRequestManager();

    virtual CVxRefPtr<CVxHttpRequest> DoCreateRequest(
        std::int32_t id, std::int32_t method, const CVxString& url, std::int32_t priority)
        = 0;
    // Aborts what is in flight and leaves the registry; the first thing an implementation's
    // destructor does, while its own parts still work. Runs once.
    void shutDown();

private:
    friend class CVxHttpRequest;

    void registerRequest(CVxHttpRequest* request);
    void unregisterRequest(CVxHttpRequest* request);
    void markSent(CVxHttpRequest* request);
    void forgetSent(std::int32_t requestId);

    const std::int32_t m_id;
    std::int32_t m_nextRequestId = 0;
    bool m_shutDown = false;
    std::unordered_map<std::int32_t, CVxHttpRequest*> m_liveRequests;
    std::unordered_map<std::int32_t, CVxRefPtr<CVxHttpRequest>> m_sentRequests;
};
