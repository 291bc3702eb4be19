#pragma once

#include "CVxObject.h"
#include "SVxPreloadBatch_p.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CVxEngineClip;
class CVxEngineTimeline;
class CVxStreamingVideoSource;
class CVxThread;
struct SVxTimelineSegment;

class CVxStreamingVideoSourcePreloader;

// Opens the readers of the batches the preloader posts to it, on the "preloader" thread.
class CVxStreamingVideoSourcePreloaderWorker : public CVxObject {
public:
    enum EEvent : int { EventOpenBatch = 1000, EventSync = 2000 };

    explicit CVxStreamingVideoSourcePreloaderWorker(CVxStreamingVideoSourcePreloader* preloader);

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxStreamingVideoSourcePreloader* const m_preloader;
};

// Opening a reader takes longer than a frame, so during playback the video source would stall at
// each clip boundary. The preloader looks ahead of playback on the timeline, opens the readers of the
// coming clips on its own "preloader" thread and, once playback reaches them, hands them to the
// source's pools and image reader cache as idle entries marked preloaded. A clip that continues or
// replays a file the source holds a reader for keeps that reader instead.
//
// Topics: construction, reset, stop and dispatch (CVxStreamingVideoSourcePreloader.cpp), scanning
// and batches (_schedule.cpp), the worker's opening (_open.cpp), hand-over (_harvest.cpp).
//
// Threads: owned by the video source and called on its thread; openBatch runs on "preloader". The
// batches and the states of batches and items are guarded by m_lock; the source touches an item's
// readers only once its batch's event is set, and the pools only on its own thread.
class CVxStreamingVideoSourcePreloader {
public:
    // Starts the "preloader" thread.
    explicit CVxStreamingVideoSourcePreloader(CVxStreamingVideoSource* source);
    // Stops the work and joins the thread.
    ~CVxStreamingVideoSourcePreloader();
    CVxStreamingVideoSourcePreloader(const CVxStreamingVideoSourcePreloader&) = delete;
    CVxStreamingVideoSourcePreloader& operator=(const CVxStreamingVideoSourcePreloader&) = delete;

    // Drops the pending batches; for a playback that jumped.
    void reset();
    // Hands the source the readers of the finished batches whose window contains time; called before
    // a frame of the timeline is decoded.
    void harvest(const CVxEngineTimeline& timeline, std::int64_t time);
    // After a frame of the timeline was decoded: in playback, scans ahead, posts the next batch and
    // harvests. The request's host-frame flag is not needed for opening readers.
    void onPlaybackTick(const CVxEngineTimeline& timeline, std::int64_t time, std::int32_t hostFrameFlag);
    // Stops the worker's work (waiting up to 5 s, then logging and waiting on) and drops everything.
    void stop();
    // Before the source opens a reader of the file itself: a reader of it that a reset left the worker
    // to open is waited for and handed over, so that the clip takes it instead.
    void awaitReaderBeingOpened(const CVxString& path);

    // On "preloader": opens the readers of the batch.
    void openBatch(std::int64_t key);

private:
    static constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::min();

    // A clip a scan found.
    struct SClipEntry {
        const CVxEngineClip* clip = nullptr;
        std::int32_t timelineId = -1;
        // The start of the interval it was found in.
        std::int64_t intervalStart = 0;
        // Where its reader is to be ready, on its timeline; -1 for the clip's start.
        std::int64_t preloadTime = -1;
        // The interval before held it (for an image, its file) already.
        bool continues = false;
    };
    // The clips of one interval, handled as one batch.
    struct SClipGroup {
        std::int64_t key = 0;
        std::vector<SClipEntry> entries;
    };
    using ResidentList = std::deque<SVxPreloadResidentRecord>;

    // Video and image clips; paths that begin with ':' name generated media, unless ":/".
    static bool isPreloadable(const CVxEngineClip& clip);

    // Scanning (_schedule.cpp).
    void scheduleAhead(const CVxEngineTimeline& timeline, std::int64_t time);
    void collectClips(const CVxEngineTimeline& timeline, std::int64_t from, std::int64_t to,
        std::vector<const CVxEngineTimeline*>& ancestors, std::vector<SClipGroup>& groups);
    void collectIntervalClips(const CVxEngineTimeline& timeline, const SVxTimelineSegment& interval,
        const SVxTimelineSegment* previous, std::int64_t from, std::int64_t to,
        std::vector<const CVxEngineTimeline*>& ancestors, std::vector<SClipGroup>& groups);
    void dispatchNextBatch();

    // Batches (_schedule.cpp).
    void buildBatches(const CVxEngineTimeline& root, std::vector<SClipGroup>& groups, std::int64_t windowStart,
        std::int64_t windowEnd, bool firstBatch);
    void seedResidentLists();
    // The category of the resident reader the clip goes on with, and the clip that reader serves;
    // -1 when there is none.
    int findResidentReader(const SClipEntry& entry, bool firstBatch, ResidentList (&fresh)[VxPreloadCategoryCount],
        SVxReaderClip* countedOn);
    bool isResidentAnywhere(const SClipEntry& entry, const ResidentList (&fresh)[VxPreloadCategoryCount]) const;
    int chooseCategory(const SClipEntry& entry, const int (&capacity)[VxPreloadCategoryCount]) const;
    // An item that goes on with the reader of the clip countedOn, or without it one that opens a reader.
    std::unique_ptr<SVxPreloadItem> createItem(
        const CVxEngineTimeline& root, const SClipEntry& entry, int category, const SVxReaderClip* countedOn);
    void rebuildResidentLists(ResidentList (&fresh)[VxPreloadCategoryCount],
        const int (&capacity)[VxPreloadCategoryCount], std::int64_t windowStart);

    // Opening (_open.cpp, on "preloader").
    static void openItem(SVxPreloadItem& item);

    // Hand-over (_harvest.cpp).
    // Waits for the batches posted to the worker whose window has started by time; polls the others
    // and those a reset abandoned.
    void awaitOpeningBatches(std::int64_t time);
    void handOverTimeline(const CVxEngineTimeline& timeline, std::int64_t time, SVxPreloadBatch& batch,
        std::vector<const CVxEngineTimeline*>& ancestors);
    // atClipStart: the item's clip starts now (see CVxVideoReaderPools::adoptPreloadedReader).
    bool handOverItem(SVxPreloadItem& item, bool atClipStart);
    bool confirmReusedReader(const SVxPreloadItem& item);
    void trimIdleReaders();
    // Under m_lock: the batches a reset left the worker to finish that open a reader of the path.
    std::vector<SVxPreloadBatch*> abandonedBatchesOpening(const CVxString& path) const;
    // Under m_lock: hands the source every reader the ready batches (or only the abandoned ones)
    // opened and that no clip took yet, and deletes those batches.
    void handOverReadyBatches(bool abandonedOnly);

    void clearScanState();
    void deleteAllBatches();

    CVxStreamingVideoSource* const m_source;
    std::unique_ptr<CVxStreamingVideoSourcePreloaderWorker> m_worker;
    std::unique_ptr<CVxThread> m_thread;
    // Set while stop waits for the worker, which then leaves the batch it opens.
    std::atomic<bool> m_stopping { false };

    std::mutex m_lock; // m_batches and the states of batches and items
    std::map<std::int64_t, std::unique_ptr<SVxPreloadBatch>> m_batches;

    // How far each timeline, by id, has been scanned.
    std::map<std::int32_t, std::int64_t> m_scanned;
    std::int64_t m_scanPoint = kUnset;
    ResidentList m_resident[VxPreloadCategoryCount];
    std::int64_t m_residentBuiltAt = kUnset;
    std::int64_t m_sequence = 0;
};
