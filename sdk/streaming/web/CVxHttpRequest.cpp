#include "CVxHttpRequest.h"

#include "CVxHttpRequestManager.h"
#include "CVxMessageLogger.h"

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::size_t SVxHeaderNameHash::operator()(const CVxByteArray& name) const noexcept
{
    std::size_t hash = 0;
    for (int i = 0; i < name.size(); ++i)
        hash = hash * 31 + static_cast<unsigned char>(lowerAscii(name.at(i)));
    return hash;
}

bool SVxHeaderNameEqual::operator()(const CVxByteArray& a, const CVxByteArray& b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (lowerAscii(a.at(i)) != lowerAscii(b.at(i)))
            return false;
    }
    return true;
}

CVxHttpRequest::CVxHttpRequest(
    CVxHttpRequestManager* manager, std::int32_t id, std::int32_t method, const CVxString& url, std::int32_t priority)
    : m_manager(manager)
    , m_id(id)
    , m_method(method)
    , m_url(url)
    , m_priority(priority)
{
    m_manager->registerRequest(this);
}

CVxHttpRequest::~CVxHttpRequest()
{
    if (m_manager)
        m_manager->unregisterRequest(this);
}

void CVxHttpRequest::SetRequestHeader(const CVxByteArray& name, const CVxByteArray& value)
{
    if (m_state != Created) {
        CVxMessageLogger().error("You must call SetRequestHeader() when HTTP Request is in 'Created' state!");
        return;
    }
    if (name.isEmpty())
        return;
    m_requestHeaders[name] = value;
}

void CVxHttpRequest::SetAttribute(const CVxByteArray& name, const CVxVariant& value)
{
    if (!name.isEmpty())
        m_attributes[name] = value;
}

CVxVariant CVxHttpRequest::GetAttribute(const CVxByteArray& name) const
{
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? CVxVariant() : found->second;
}

bool CVxHttpRequest::Send(const CVxByteArray& body)
{
    if (m_state != Created) {
        CVxMessageLogger().error("You must call Send() when HTTP Request is in 'Created' state!");
        return false;
    }
    // A request whose manager has gone has nobody to deliver its answer.
    if (!m_manager || !DoSend(body))
        return false;
    m_state = Sent;
    m_manager->markSent(this);
    return true;
}

void CVxHttpRequest::Abort()
{
    if (m_state != Sent)
        return;
    DoAbort();
    m_result = AbortedResult;
    m_state = Aborted;
    // The last step: the manager may hold the last reference.
    if (m_manager)
        m_manager->forgetSent(m_id);
}

bool CVxHttpRequest::HasResponseHeader(const CVxByteArray& name) const
{
    return m_responseHeaders.count(name) != 0;
}

CVxByteArray CVxHttpRequest::GetResponseHeader(const CVxByteArray& name) const
{
    const auto found = m_responseHeaders.find(name);
    return found == m_responseHeaders.end() ? CVxByteArray() : found->second;
}

void CVxHttpRequest::setResponse(std::int32_t result, std::int32_t status, const CVxByteArray& body)
{
    m_result = result;
    m_status = status;
    m_body = body;
}

void CVxHttpRequest::notifyMetaDataChanged()
{
    if ((m_state == Created || m_state == Sent) && m_metaDataCallback)
        m_metaDataCallback(this);
}

void CVxHttpRequest::notifyFinished()
{
    if (m_state != Sent)
        return;
    m_state = Finished;
    if (m_finishedCallback)
        m_finishedCallback(this);
}
