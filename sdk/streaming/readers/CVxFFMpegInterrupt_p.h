#pragma once

#include "CVxInterruptionRefObject.h"

#include <chrono>

extern "C" {
#include <libavformat/avio.h>
}

// The interrupt callback of an input that FFmpeg reads from the network itself. The read timeout
// bounds one wait only, so a server that trickles its answer could hold an open for good: a blocked
// call ends once the deadline, while one is set, has passed, or once the caller's stop is requested.
// Lives on the thread that reads the input (the stop may be requested from any thread) and must
// outlive every format context it is installed on, which keep a pointer to it.
class CVxFFMpegInterrupt {
public:
    explicit CVxFFMpegInterrupt(CVxInterruptionRefObject* stop = nullptr);
    CVxFFMpegInterrupt(const CVxFFMpegInterrupt&) = delete;
    CVxFFMpegInterrupt& operator=(const CVxFFMpegInterrupt&) = delete;

    void setDeadline(std::chrono::steady_clock::duration fromNow);
    void clearDeadline();
    bool isDue() const;
    AVIOInterruptCB callback();

private:
    CVxRefPtr<CVxInterruptionRefObject> m_stop;
    bool m_hasDeadline = false;
    std::chrono::steady_clock::time_point m_deadline;
};
