#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxAVFileInfo.h"
#include "SVxCaptureFxLists.h"
#include "SVxTimelineCallback.h"
#include "VxStringHash.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

class CVxStreamingCaptureFxClipCallback;
class CVxStreamingCaptureFxVideoTrackCallback;
class IVxEffectContextReleaser;
struct SVxClipCallback;
struct SVxTrackCallback;

// The effects of a capture preview as the engine reads a timeline: the capture clip with its
// effects on track 0, still images and videos with theirs under it (track 2, the lower clips) and
// over it (track 1, the upper clips), and effects over the whole picture. The video source builds
// the engine-side capture timeline from it and attaches it there.
//
// Capture clip effects, captions and stickers are anchored to the stream time they were first
// rendered at ("capture-filter-in-steram-time" of their instance) and show for their window
// ("capture-filter-effect-in" to "-out", relative to it); timed effects run for their pending
// duration from their first read on.
//
// Threads: made on the GUI thread, then read by engine threads while the video source updates the
// stream time; the effect lists do not change after building. The last reference usually goes on an
// engine thread: the effects it detaches then hand their effect objects to the owning context,
// which releases them on the thread that renders them. The stream time is under a
// read-write lock, the timed-effect maps under one mutex (which takes the stream time's read lock
// inside), the media information cache under its own mutex.
class CVxStreamingCaptureFxDesc : public CVxRefCountedObjBase, public SVxTimelineCallback {
public:
    static constexpr std::int64_t kStreamSpan = 2592000000000; // 30 days
    // The timed-effect group of the timeline effects; groups 0 to 2 are the tracks.
    static constexpr int kTimelineGroup = 3;

    struct SClip {
        CVxString path;
        std::int64_t duration = 0;
    };

    // Row 0 the capture clip (index 0), row 1 the upper clips, row 2 the lower clips; null for a
    // row above 2 or, with the error "Clip index out of range!", an index outside the row.
    SVxClipCallback* getClipCallback(int row, int index) const;
    // Null above 2.
    SVxTrackCallback* getTrackCallback(int index) const;
    const std::vector<SClip>& lowerClips() const { return m_lowerClips; }
    const std::vector<SClip>& upperClips() const { return m_upperClips; }

    void setStreamRange(std::int64_t start, std::int64_t end);
    std::int64_t streamStart() const;
    std::int64_t streamEnd() const;
    void setCurrentStreamTime(std::int64_t time);
    std::int64_t currentStreamTime() const;
    // Lists effect index of the group as timed for the duration from its next read on.
    void addPendingTimedEffect(int group, std::int64_t index, std::int64_t duration);
    // From the cache, or probed (no probe flags) and cached when the probe succeeds.
    bool getClipAVFileInfo(const CVxString& path, SVxAVFileInfo* out);

    // SVxTimelineCallback: the timeline effects.
    void collectRenderItems(std::vector<std::int64_t>* out) override;
    bool getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out) override;
    bool applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings) override;
    bool getGraphCompositorAt(std::int64_t time, SVxGraphCompositorInfo* out) override;
    std::int64_t getCachedObject(
        std::int64_t* itemId, std::int64_t* time, CVxRefPtr<CVxRefCountedObjBase>* object) override;
    void setCachedObject(std::int64_t id, CVxRefCountedObjBase* object) override;

    // For the track and clip callbacks.
    const std::vector<SVxCaptureTrackFxEntry>& trackEffects(int track) const { return m_trackEffects[track]; }
    const std::vector<SVxCaptureFxEntry>& captureEffects() const { return m_captureEffects; }
    const std::vector<CVxRefPtr<CVxAppFxInstance>>& clipEffects(int row, int index) const;
    // The engine's record of the instance (with its effect object made when it needs one); out is
    // left as it was when that cannot be had.
    static bool describeInstance(CVxAppFxInstance* instance, SVxEffectQueryInfo* out);
    bool describeTrackEffect(int track, std::int64_t index, SVxEffectQueryInfo* out);
    bool describeCaptureEffect(std::int64_t index, SVxEffectQueryInfo* out);

private:
    friend CVxRefPtr<CVxStreamingCaptureFxDesc> VxCreateStreamingCaptureFxDesc(
        std::int64_t imageDuration, const SVxCaptureFxLists& lists, IVxEffectContextReleaser* owner);

    struct SRange {
        std::int64_t in = 0;
        std::int64_t out = 0;
    };
    struct STimedEffects {
        std::map<std::int64_t, std::int64_t> pending;
        std::map<std::int64_t, SRange> started;
    };

    CVxStreamingCaptureFxDesc();
    ~CVxStreamingCaptureFxDesc() override;

    void addClips(const std::vector<SVxCaptureClipEntry>& entries, std::int64_t imageDuration,
        std::vector<SClip>* clips, std::vector<std::vector<CVxRefPtr<CVxAppFxInstance>>>* effects);
    SRange timedRange(int group, std::int64_t index);
    // The instance's stream-time base, stored into it on its first render.
    std::int64_t filterBase(CVxAppFxInstance* instance) const;

    std::vector<std::unique_ptr<CVxStreamingCaptureFxClipCallback>> m_clipCallbacks[3];
    std::unique_ptr<CVxStreamingCaptureFxVideoTrackCallback> m_trackCallbacks[3];
    std::vector<SClip> m_upperClips;
    std::vector<SClip> m_lowerClips;
    std::vector<SVxCaptureFxEntry> m_captureEffects;
    std::vector<SVxCaptureFxEntry> m_heldEffects;
    std::vector<std::vector<CVxRefPtr<CVxAppFxInstance>>> m_upperClipEffects;
    std::vector<std::vector<CVxRefPtr<CVxAppFxInstance>>> m_lowerClipEffects;
    std::vector<SVxCaptureTrackFxEntry> m_trackEffects[3];
    std::vector<SVxCaptureTimelineFxEntry> m_timelineEffects;
    // The streaming context, which outlives every description it builds; null: none.
    IVxEffectContextReleaser* m_owner = nullptr;

    // The stream range and time.
    mutable std::shared_mutex m_streamTimeLock;
    std::int64_t m_streamStart = 0;
    std::int64_t m_streamEnd = kStreamSpan;
    std::int64_t m_currentStreamTime = 0;
    std::mutex m_timedMutex;
    STimedEffects m_timed[kTimelineGroup + 1];
    std::mutex m_infoCacheMutex;
    std::unordered_map<CVxString, SVxAVFileInfo> m_infoCache;
};

// A description with one reference, or null when an effect instance of the capture, held or
// timeline effects is null. Clips whose media cannot be probed or that are sound only are left out
// with an error record; a still lasts imageDuration. owner (may be null) releases the effect objects
// of the effects detached with the description.
CVxRefPtr<CVxStreamingCaptureFxDesc> VxCreateStreamingCaptureFxDesc(
    std::int64_t imageDuration, const SVxCaptureFxLists& lists, IVxEffectContextReleaser* owner = nullptr);
