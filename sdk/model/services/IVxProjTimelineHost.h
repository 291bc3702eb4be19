#pragma once

#include "IVxEffectContextReleaser.h"

#include <cstdint>

class CVxProjTimeline;
class IVxProjContextResources;

// What the model asks of the streaming context that made its timelines: to stop the engine and drop
// its copy of a timeline before an edit, to release the effect contexts of the effects it detaches
// on the engine's thread, and the context's creation flags. Called on the GUI thread.
class IVxProjTimelineHost : public IVxEffectContextReleaser {
public:
    virtual ~IVxProjTimelineHost() = default;

    // Stops the engine synchronously, then destroys the engine's copy of the timeline if there is
    // one, keeping its position. On return no engine thread reads the timeline's tracks or clips.
    virtual void releaseEngineTimeline(CVxProjTimeline* timeline) = 0;
    virtual IVxProjContextResources* contextResources() = 0;
    // Flags the context was created with; 0x1, 0x4 and 0x80 raise the video size limit, 0x20000
    // turns default transitions off.
    virtual std::uint32_t contextFlags() const = 0;
};
