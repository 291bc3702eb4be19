#include "CVxCaptionContextQueue.h"

#include "CVxMessageLogger.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr long kMostLimit = 127;

// A whole decimal number of 1 to 127; anything else keeps the default.
std::int32_t limitFromEnvironment(const char* variable)
{
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return CVxCaptionContextQueue::kDefaultLimit;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > kMostLimit)
        return CVxCaptionContextQueue::kDefaultLimit;
    return std::int32_t(value);
}

} // namespace

CVxCaptionContextQueue::CVxCaptionContextQueue()
    : m_editLimit(limitFromEnvironment("VX_MAX_EDIT_CAPTION_CACHED_CONTEXT_COUNT"))
    , m_compileLimit(limitFromEnvironment("VX_MAX_COMPILE_CAPTION_CACHED_CONTEXT_COUNT"))
{
    const CVxMessageLogger log;
    log.info("max edit caption cached context count:%d", m_editLimit);
    log.info("max compile caption cached context count:%d", m_compileLimit);
}

bool CVxCaptionContextQueue::admit(std::int64_t captionId, SVxTimelineCallback* owner, bool compiling)
{
    if (captionId < 0)
        return false;
    if (!m_enabled)
        return true;
    if (std::find(m_ids.begin(), m_ids.end(), captionId) != m_ids.end())
        return true;
    const std::size_t limit = std::size_t(compiling ? m_compileLimit : m_editLimit);
    if (m_ids.size() > limit) {
        if (!owner)
            return false;
        const std::int64_t oldest = m_ids.front();
        m_ids.pop_front();
        // The caption may come back, so its context drops what it can rebuild rather than ending.
        SVxEffectQueryInfo info;
        if (owner->getItemInfo(oldest, &info) && info.effectObject)
            info.effectObject->ReleaseCachedResources(nullptr, nullptr, nullptr);
    }
    m_ids.push_back(captionId);
    return true;
}
