#pragma once

#include <mutex>

class CTNHTTPSynchronization;

// Lets another thread end the requests that one thread runs inline with it: the running one fails
// as cancelled within 20 milliseconds, and every later one at once, unsent. stop() may be called
// from any thread; a request is attached, for as long as it runs, on its own.
class CTNInlineRequestStop {
public:
    void stop();

    // While it lives, stop() ends the transport's request.
    class CAttached {
    public:
        CAttached(CTNInlineRequestStop* stop, CTNHTTPSynchronization& transport);
        ~CAttached();
        CAttached(const CAttached&) = delete;
        CAttached& operator=(const CAttached&) = delete;

    private:
        CTNInlineRequestStop* m_stop;
    };

private:
    std::mutex m_mutex;
    bool m_stopped = false;
    CTNHTTPSynchronization* m_running = nullptr;
};
