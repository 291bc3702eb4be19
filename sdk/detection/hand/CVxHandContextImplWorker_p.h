#pragma once

#include "CVxObject.h"
#include "SVxcHandResult.h"

#include <cstdint>
#include <map>
#include <mutex>

class CVxHandContextImpl;

// The hand context's detection jobs on its own thread: event 1000 runs one, with jobMutex held.
class CVxHandContextImplWorker : public CVxObject {
public:
    static constexpr int kDetectEvent = 1000;

    explicit CVxHandContextImplWorker(CVxHandContextImpl* context)
        : m_context(context)
    {
    }

    std::mutex jobMutex;
    // What the caller reports; guarded by the context's handContextMutex.
    std::map<std::int64_t, SVxcHandResult> published;

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxHandContextImpl* m_context;
};
