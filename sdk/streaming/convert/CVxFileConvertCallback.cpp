#include "CVxFileConvertCallback_p.h"

#include "CVxObject.h"
#include "VxPassthroughEvents_p.h"

CVxFileConvertCallback::CVxFileConvertCallback(CVxObject* convertor, std::uint64_t run)
    : m_convertor(convertor)
    , m_run(run)
{
}

CVxFileConvertCallback::~CVxFileConvertCallback() = default;

void CVxFileConvertCallback::onConvertFinished(
    std::int64_t taskId, const CVxString& sourcePath, const CVxString& destinationPath, std::int32_t code)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_convertor)
        CVxObject::postEvent(m_convertor, new CVxConvertFinishEvent(m_run, taskId, sourcePath, destinationPath, code));
}

void CVxFileConvertCallback::detach()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_convertor = nullptr;
}
