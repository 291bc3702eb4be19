#pragma once

#include "CQelContext.h"
#include "CVxVideoFrameSynchronizer.h"
#include "SQelOglContextInitParams.h"

#include <cstdint>
#include <functional>
#include <memory>

class CVxPlatformEventHandler;

// The frame synchroniser over a QELA context of its own: it waits on each frame's fence with that
// context, so that neither the engine's threads nor the GUI thread wait for the GPU. The context is
// made from the engine's parameters at the first frame; its OpenGL context shares the engine's
// objects and lives on the synchroniser's thread.
//
// Threads: as CVxVideoFrameSynchronizer; syncVideoFrame runs on the synchroniser's thread.
class CVxVideoFrameSynchronizerQELA : public CVxVideoFrameSynchronizer {
public:
    using VxSyncedContainerCallback = std::function<void(CVxPlatformEventHandler* container)>;

    CVxVideoFrameSynchronizerQELA(CVxStreamingContext* context, std::unique_ptr<SQelOglContextInitParams> params);
    ~CVxVideoFrameSynchronizerQELA() override;

    // Moves the pending frame of the container of the id to its ready slot once the GPU finished
    // it, calls the callback (may be empty) with the container first and, with notify, tells the
    // container to show the frame. False when the container or its frame is gone.
    bool syncVideoFrame(std::uint32_t containerId, bool notify, const VxSyncedContainerCallback& callback);

protected:
    void handleVideoFrameEvent(CVxVideoFrameSynchronizerVideoFrameEvent* event) override;

private:
    bool ensureContext();

    // Kept while the QELA context lives: that context only borrows their OpenGL context, so that a
    // creation that fails leaves the same shared context for the next try.
    std::unique_ptr<SQelOglContextInitParams> m_params;
    std::unique_ptr<CQelContext> m_context;
};
