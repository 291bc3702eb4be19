#include "CMnInterpreter.h"

#include "CMnSchedule.h"
#include "CMnSession.h"
#include "MnModelAcceptance.h"
#include "VxcLog.h"

CMnInterpreter* CMnInterpreter::createFromModel(
    void* handle, DataAccessor data, SizeAccessor size, ReleaseAccessor release)
{
    if (!handle || !data || !size || !release)
        return nullptr;
    const void* bytes = data(handle);
    const std::uint64_t length = size(handle);
    const MnNet::Net* net = acceptModelBuffer(bytes, static_cast<std::size_t>(length));
    if (!net)
        return nullptr;
    return new CMnInterpreter(handle, std::move(data), std::move(size), std::move(release), net);
}

CMnInterpreter::CMnInterpreter(
    void* handle, DataAccessor data, SizeAccessor size, ReleaseAccessor release, const MnNet::Net* net)
    : m_handle(handle)
    , m_data(std::move(data))
    , m_size(std::move(size))
    , m_release(std::move(release))
    , m_net(net)
{
}

CMnInterpreter::~CMnInterpreter()
{
    if (m_handle && m_release)
        m_release(m_handle);
}

CMnSession* CMnInterpreter::createSession(const CMnScheduleConfig& config) const
{
    const CMnScheduleInfo info = CMnSchedule::schedule(m_net, { config });
    auto* session = new CMnSession(info);
    if (!session->valid()) {
        VxcLogf("Invalid Session!");
        session->release();
        return nullptr;
    }
    if (info.validForResize)
        session->resize();
    return session;
}
