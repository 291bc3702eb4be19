#pragma once

#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "IVxAVFileExtraInfo.h"
#include "IVxProjTimelineHost.h"
#include "SVxAVFileInfo.h"
#include "VxStringHash.h"

#include <QReadWriteLock>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

class CVxAssetPackageManager;
class CVxProjObject;
class CVxProjTimeline;
struct SVxProjAudioSettings;
struct SVxProjVideoSettings;
struct SVxRational;
class CVxStreamingContextResources;
class IVxStreamingContextCallback;

// Called with each timeline model object that is detached from its owner.
using VxObjectDetachedCallback = std::function<void(CVxProjObject*)>;

// The SDK's front object, one per process: VxInitStreamingContext makes it, destroyInstance ends
// it. Threads: made, used and destroyed on the GUI thread, which also makes every call below but
// the media information ones; those read and fill caches that any thread may use, each under its
// own read-write lock, with the probes run outside the locks.
class CVxStreamingContext : public IVxProjTimelineHost {
public:
    // The singleton; when it exists already it is returned unchanged and the arguments are
    // dropped. Null, after an error record, when the processor lacks SSE4.1. The first call of the
    // process also fills the system information record and initialises FFmpeg's network layer.
    static CVxStreamingContext* init(VxObjectDetachedCallback objectDetached, int creationFlags);
    // Null before init and after destroyInstance.
    static CVxStreamingContext* getInstance();
    // Deletes the singleton, then resets the calling thread's thread-local storage values.
    static void destroyInstance();
    // Whether the last context made was given creation flag 0x2000.
    static bool isGifAsVideo();

    CVxStreamingContext(const CVxStreamingContext&) = delete;
    CVxStreamingContext& operator=(const CVxStreamingContext&) = delete;

    // The creation flags after their implications (VxApplyContextFlagImplications).
    int creationFlags() const { return m_creationFlags; }

    // Not owned; null removes it.
    void setStreamingContextCallback(IVxStreamingContextCallback* callback) { m_callback = callback; }
    IVxStreamingContextCallback* streamingContextCallback() const { return m_callback; }
    // Hands the object to the callback given at initialisation, when there was one.
    void notifyObjectDetached(CVxProjObject* object) const;

    // Write the count into VX_STREAMING_IMAGE_READER_COUNT and VX_MAX_STREAMING_READER, which the
    // readers read when they are made; a failed write logs "Setenv Variable Failed" and its code.
    void setStreamingImageReaderCount(int count);
    void setMaxStreamingReaderCount(int count);

    // The resources object, made on first need; never null.
    CVxStreamingContextResources* ensureResources();
    CVxAssetPackageManager* getAssetPackageManager();
    // Forwarded to the resources object, which is made first.
    void setDefaultCaptionFade(bool fade);
    // The family of the registered font file, or empty.
    CVxString registerFontFile(const CVxString& path);
    // 0 while no resources object exists.
    std::int64_t getDefaultImageDuration() const;

    // The file's AV file information: with probe flags 0 the cache may answer, otherwise the file
    // is probed again (VxGetAVFileInfo). The first record stored for a path stays cached. A failed
    // probe logs "VxGetAVFileInfo() failed for <path>", zeroes out and caches nothing.
    bool getAVFileInfo(const CVxString& path, SVxAVFileInfo* out, int probeFlags, CVxString* errorText = nullptr);
    // The file's extra information with one reference for out (VxGetAVFileExtraInfo); a cached
    // object serves unless a keyframe table is asked for and it has none. A new object replaces
    // the cached one.
    bool getAVFileExtraInfo(const CVxString& path, bool needKeyframeTable, IVxAVFileExtraInfo** out);
    // The largest keyframe spacing of the file, 0 when unknown.
    int getMaxKeyframeInterval(const CVxString& path);

    // A new timeline of this context, or null after the error record of the first setting refused
    // (VxCreateProjTimeline).
    CVxRefPtr<CVxProjTimeline> createTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags);

    // What the timeline model asks of its context (CVxStreamingContext_timelines.cpp).
    void releaseEngineTimeline(CVxProjTimeline* timeline) override;
    IVxProjContextResources* contextResources() override;
    std::uint32_t contextFlags() const override { return std::uint32_t(m_creationFlags); }

private:
    explicit CVxStreamingContext(int creationFlags);
    ~CVxStreamingContext() override;

    IVxStreamingContextCallback* m_callback = nullptr;
    VxObjectDetachedCallback m_objectDetached;
    const int m_creationFlags;
    std::unique_ptr<CVxStreamingContextResources> m_resources;
    QReadWriteLock m_avFileInfoLock;
    std::unordered_map<CVxString, SVxAVFileInfo> m_avFileInfoCache;
    QReadWriteLock m_extraInfoLock;
    std::unordered_map<CVxString, CVxComPtr<IVxAVFileExtraInfo>> m_extraInfoCache;
};

// The SDK's initialisation entry: CVxStreamingContext::init. The application calls it once, on the
// GUI thread, before any other SDK call.
CVxStreamingContext* VxInitStreamingContext(VxObjectDetachedCallback objectDetached, int creationFlags);
