#pragma once

#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxVariant.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

class CVxHttpRequestManager;

// Header names compare without regard to ASCII case, as HTTP has them.
struct SVxHeaderNameHash {
    std::size_t operator()(const CVxByteArray& name) const noexcept;
};
struct SVxHeaderNameEqual {
    bool operator()(const CVxByteArray& a, const CVxByteArray& b) const noexcept;
};
using CVxHttpHeaderMap = std::unordered_map<CVxByteArray, CVxByteArray, SVxHeaderNameHash, SVxHeaderNameEqual>;

// One HTTP request of a CVxHttpRequestManager, addressed by its id within that manager. It goes
// 'Created' -> sent -> finished, or sent -> aborted; headers can be set only while 'Created'. The
// manager keeps a sent request alive until it finishes or is aborted; the client holds its own
// reference as long as it needs the response.
//
// Threads: the GUI thread only, like its manager; nothing is locked.
class CVxHttpRequest : public CVxRefCountedObjBase {
public:
    enum EMethod : std::int32_t { Get = 0, Post = 1, Put = 2, Head = 3, Delete = 4 };
    enum EState : std::int32_t { Created = 0, Sent = 1, Finished = 2, Aborted = 3 };
    enum EResult : std::int32_t {
        Success = 0,
        NetworkErrorWithSuccessStatus = 2,
        NetworkError = 3,
        TimedOut = 4,
        AbortedResult = 5,
    };
    using Callback = std::function<void(CVxHttpRequest*)>;

    // Registers the request with its manager under id.
    CVxHttpRequest(CVxHttpRequestManager* manager, std::int32_t id, std::int32_t method, const CVxString& url,
        std::int32_t priority);

    CVxHttpRequestManager* manager() const { return m_manager; }
    std::int32_t id() const { return m_id; }
    std::int32_t method() const { return m_method; }
    const CVxString& url() const { return m_url; }
    // 0 high, 1 normal, anything else low.
    std::int32_t priority() const { return m_priority; }
    std::int32_t state() const { return m_state; }

    // Only while 'Created'; an empty name is ignored.
    void SetRequestHeader(const CVxByteArray& name, const CVxByteArray& value);
    const CVxHttpHeaderMap& requestHeaders() const { return m_requestHeaders; }
    // Values the client attaches to the request; empty names are ignored.
    void SetAttribute(const CVxByteArray& name, const CVxVariant& value);
    // Invalid when missing.
    CVxVariant GetAttribute(const CVxByteArray& name) const;
    // Milliseconds; 0 means none. Read when the request is sent.
    void SetTimeout(std::int32_t milliseconds) { m_timeout = milliseconds; }
    std::int32_t timeout() const { return m_timeout; }
    // Called when the response headers arrive; an empty function clears it.
    void SetMetaDataCallback(Callback callback) { m_metaDataCallback = std::move(callback); }
    // Called once when the request finishes, never after an abort; an empty function clears it.
    void SetFinishedCallback(Callback callback) { m_finishedCallback = std::move(callback); }

    // Only while 'Created': starts the request; true when it was started. Network failures do not
    // fail here: they finish the request with a failed result.
    bool Send(const CVxByteArray& body);
    // Only for a sent request: stops it with result 5 and calls no callback.
    void Abort();

    bool HasResponseHeader(const CVxByteArray& name) const;
    // Empty when missing.
    CVxByteArray GetResponseHeader(const CVxByteArray& name) const;
    std::int32_t result() const { return m_result; }
    std::int32_t status() const { return m_status; }
    const CVxByteArray& body() const { return m_body; }

    static bool IsHttpSuccessStatus(std::int32_t code) { return code >= 200 && code < 300; }

protected:
    ~CVxHttpRequest() override;

    virtual bool DoSend(const CVxByteArray& body) = 0;
    virtual void DoAbort() = 0;

    // For the implementation, as the response arrives.
    void setResponseHeaders(CVxHttpHeaderMap headers) { m_responseHeaders = std::move(headers); }
    void setResponse(std::int32_t result, std::int32_t status, const CVxByteArray& body);

private:
    friend class CVxHttpRequestManager;

    // The manager that is going away forgets its requests, which then no longer reach it.
    void detachFromManager() { m_manager = nullptr; }
    // From the manager's notifications.
    void notifyMetaDataChanged();
    void notifyFinished();

    CVxHttpRequestManager* m_manager;
    const std::int32_t m_id;
    const std::int32_t m_method;
    const CVxString m_url;
    const std::int32_t m_priority;
    std::int32_t m_state = Created;
    std::int32_t m_timeout = 0;
    Callback m_metaDataCallback;
    Callback m_finishedCallback;
    CVxHttpHeaderMap m_requestHeaders;
    CVxHttpHeaderMap m_responseHeaders;
    std::int32_t m_result = Success;
    std::int32_t m_status = 0;
    CVxByteArray m_body;
    std::unordered_map<CVxByteArray, CVxVariant, SVxHeaderNameHash, SVxHeaderNameEqual> m_attributes;
};
