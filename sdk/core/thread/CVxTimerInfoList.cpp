#include "CVxTimerInfoList_p.h"

#include "CVxEvent.h"
#include "CVxObject.h"

#include <algorithm>
#include <chrono>

std::int64_t CVxTimerInfoList::monotonicMsecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CVxTimerInfoList::CVxTimerInfoList(Clock clock)
    : m_clock(clock)
{
}

CVxTimerInfoList::~CVxTimerInfoList() = default;

std::int64_t CVxTimerInfoList::updateCurrentTime()
{
    m_currentTime = m_clock();
    return m_currentTime;
}

void CVxTimerInfoList::insert(std::unique_ptr<CVxTimerInfo> timer)
{
    // After every timer due no later, so that timers due together fire in the order they were started.
    const auto after = std::find_if(m_timers.rbegin(), m_timers.rend(),
        [due = timer->timeout](const std::unique_ptr<CVxTimerInfo>& other) { return other->timeout <= due; });
    m_timers.insert(after.base(), std::move(timer));
}

void CVxTimerInfoList::registerTimer(int id, int interval, CVxObject* obj)
{
    const std::int64_t due = updateCurrentTime() + interval;
    insert(std::unique_ptr<CVxTimerInfo>(new CVxTimerInfo { id, interval, due, obj, nullptr }));
}

void CVxTimerInfoList::remove(Timers::iterator position)
{
    CVxTimerInfo* timer = position->get();
    if (timer == m_firstTimerInfo)
        m_firstTimerInfo = nullptr;
    // A pass that is firing the timer must not touch it once its handler returns.
    if (timer->activateRef)
        *timer->activateRef = nullptr;
    m_timers.erase(position);
}

bool CVxTimerInfoList::unregisterTimer(int id)
{
    const auto found = std::find_if(
        m_timers.begin(), m_timers.end(), [id](const std::unique_ptr<CVxTimerInfo>& timer) { return timer->id == id; });
    if (found == m_timers.end())
        return false;
    remove(found);
    return true;
}

bool CVxTimerInfoList::unregisterTimers(CVxObject* obj)
{
    if (m_timers.empty())
        return false;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if ((*it)->obj != obj) {
            ++it;
            continue;
        }
        const auto index = it - m_timers.begin();
        remove(it);
        it = m_timers.begin() + index;
    }
    return true;
}

int CVxTimerInfoList::activateTimers()
{
    if (m_timers.empty())
        return 0;
    m_firstTimerInfo = nullptr;
    const std::int64_t now = updateCurrentTime();
    const auto due = std::find_if(m_timers.begin(), m_timers.end(),
        [now](const std::unique_ptr<CVxTimerInfo>& timer) { return timer->timeout > now; });
    const auto dueCount = due - m_timers.begin();

    int taken = 0;
    while (taken < dueCount && !m_timers.empty()) {
        CVxTimerInfo* timer = m_timers.front().get();
        if (now < timer->timeout)
            break;
        // A timer that comes back to the front within this pass has fired already.
        if (m_firstTimerInfo == timer)
            break;
        if (!m_firstTimerInfo || timer->interval <= m_firstTimerInfo->interval)
            m_firstTimerInfo = timer;
        ++taken;

        std::unique_ptr<CVxTimerInfo> owned = std::move(m_timers.front());
        m_timers.pop_front();
        timer->timeout += timer->interval;
        if (timer->timeout < now)
            timer->timeout = now + timer->interval;
        insert(std::move(owned));

        if (timer->activateRef)
            continue;
        CVxTimerInfo* held = timer;
        timer->activateRef = &held;
        CVxTimerEvent event(timer->id);
        CVxObject::notify(timer->obj, &event);
        if (held)
            held->activateRef = nullptr;
    }
    m_firstTimerInfo = nullptr;
    return taken;
}

std::optional<std::int64_t> CVxTimerInfoList::timeToWait() const
{
    const auto idle = std::find_if(m_timers.begin(), m_timers.end(),
        [](const std::unique_ptr<CVxTimerInfo>& timer) { return !timer->activateRef; });
    if (idle == m_timers.end())
        return std::nullopt;
    return std::max<std::int64_t>((*idle)->timeout - m_currentTime, 0);
}
