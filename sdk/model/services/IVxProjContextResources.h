#pragma once

#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <cstdint>

class CVxAppFxInstance;
class CVxProjObject;
class IVxProjTimelineHost;
struct SVxProjMediaInfo;

// The services of the streaming context's resources that model objects use: effect instances by
// display name, media probes and the context's defaults. The streaming context implements it and
// outlives every attached model object. Called on the GUI thread.
class IVxProjContextResources {
public:
    virtual ~IVxProjContextResources() = default;

    // The context these resources belong to; may be null.
    virtual IVxProjTimelineHost* timelineHost() = 0;

    // A new instance, or null (logging "Unknown video AppFx name <name>") for a name not registered.
    virtual CVxRefPtr<CVxAppFxInstance> createVideoAppFx(const CVxByteArray& name) = 0;
    virtual CVxRefPtr<CVxAppFxInstance> createAudioAppFx(const CVxByteArray& name) = 0;

    // False when the file cannot be probed (the resources log it).
    virtual bool getAVFileInfo(const CVxString& path, SVxProjMediaInfo* out) = 0;

    virtual CVxByteArray getDefaultVideoTransitionName() const = 0;
    virtual CVxByteArray getDefaultAudioTransitionName() const = 0;
    virtual std::int64_t getDefaultTransitionDuration() const = 0;
    virtual std::int64_t getDefaultImageDuration() const = 0;

    // Told once for each object that leaves the model.
    virtual void onProjectObjectDetached(CVxProjObject* object) = 0;
};
