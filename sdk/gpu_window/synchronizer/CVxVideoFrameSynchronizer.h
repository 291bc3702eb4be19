#pragma once

#include "CVxObject.h"

class CVxStreamingContext;
class CVxVideoFrameSynchronizerVideoFrameEvent;

// The object of a streaming context that carries frames from the live window containers' pending
// slots to their ready slots once the frames may be drawn. One per context, on the context's
// "live window handler" thread.
//
// Threads: lives on its own thread, where its events arrive; made and destroyed as the context
// says.
class CVxVideoFrameSynchronizer : public CVxObject {
public:
    explicit CVxVideoFrameSynchronizer(CVxStreamingContext* context);

    CVxStreamingContext* streamingContext() const { return m_context; }

protected:
    void customEvent(CVxEvent* event) override;
    virtual void handleVideoFrameEvent(CVxVideoFrameSynchronizerVideoFrameEvent* event) = 0;

private:
    CVxStreamingContext* const m_context;
};
