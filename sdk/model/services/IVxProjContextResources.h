#pragma once

#include "CVxByteArray.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <cstdint>

class CVxAppFxDesc;
class CVxAppFxInstance;
class CVxAssetPackageManager;
class CVxProjObject;
class IVxAVFileExtraInfo;
class IVxProjTimelineHost;
struct SVxAVFileInfo;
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
    // The registered video effect of the name, owned by the resources; null for none.
    virtual const CVxAppFxDesc* findVideoAppFxDesc(const CVxByteArray& name) const = 0;

    // False when the file cannot be probed (the resources log it).
    virtual bool getAVFileInfo(const CVxString& path, SVxProjMediaInfo* out) = 0;
    // The engine's own records of a file, which the clip callbacks hand to the engine unread: its
    // probe, and its keyframe facts with a new reference (made again on refresh when the cached
    // ones lack the keyframe table). Any thread.
    virtual bool getEngineFileInfo(const CVxString& path, SVxAVFileInfo* out) = 0;
    virtual bool getEngineFileExtraInfo(const CVxString& path, bool refresh, IVxAVFileExtraInfo** out) = 0;
    // The largest keyframe spacing in frames, -1 when the file gives none, 0 when its keyframe
    // facts cannot be made.
    virtual std::int32_t getGopSize(const CVxString& path) = 0;

    virtual CVxByteArray getDefaultVideoTransitionName() const = 0;
    virtual CVxByteArray getDefaultAudioTransitionName() const = 0;
    virtual std::int64_t getDefaultTransitionDuration() const = 0;
    virtual std::int64_t getDefaultImageDuration() const = 0;

    // The built-in default caption descriptions (the plain or the modular one); empty when they
    // cannot be read.
    virtual CVxString getDefaultCaptionDesc() = 0;
    virtual CVxString getDefaultCaptionContextDesc() = 0;
    // The storyboard that ends a themed timeline without a trailer.
    virtual CVxString getThemeEndingDesc() = 0;
    // The first family of a font file; empty when it cannot be registered.
    virtual CVxString getFontFamily(const CVxString& path) = 0;
    // The installed packages; null when the context has none.
    virtual CVxAssetPackageManager* assetPackageManager() const = 0;

    // Told once for each object that leaves the model.
    virtual void onProjectObjectDetached(CVxProjObject* object) = 0;
};
