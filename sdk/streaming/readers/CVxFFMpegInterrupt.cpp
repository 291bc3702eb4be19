/*
 * Turns a stop request and an optional deadline into FFmpeg's interrupt callback, where a nonzero
 * answer ends the blocked call.
 */
#include "CVxFFMpegInterrupt_p.h"

namespace {

int isDue(void* interrupt)
{
    return static_cast<const CVxFFMpegInterrupt*>(interrupt)->isDue() ? 1 : 0;
}

CVxRefPtr<CVxInterruptionRefObject> holdStop(CVxInterruptionRefObject* stop)
{
    // A null stop is allowed and leaves only the deadline to check.
    if (stop)
        stop->addRef();
    return CVxRefPtr<CVxInterruptionRefObject>(stop);
}

} // namespace

CVxFFMpegInterrupt::CVxFFMpegInterrupt(CVxInterruptionRefObject* stop)
    : m_stop(holdStop(stop))
{
}

void CVxFFMpegInterrupt::setDeadline(std::chrono::steady_clock::duration fromNow)
{
    m_hasDeadline = true;
    m_deadline = std::chrono::steady_clock::now() + fromNow;
}

void CVxFFMpegInterrupt::clearDeadline()
{
    m_hasDeadline = false;
}

bool CVxFFMpegInterrupt::isDue() const
{
    if (m_stop && m_stop->isInterruptionRequested())
        return true;
    return m_hasDeadline && std::chrono::steady_clock::now() >= m_deadline;
}

AVIOInterruptCB CVxFFMpegInterrupt::callback()
{
    // The leading :: picks the free function over the member of the same name; this comes back as
    // its argument.
    return AVIOInterruptCB { ::isDue, this };
}
