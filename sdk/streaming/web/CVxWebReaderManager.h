#pragma once

#include "CVxElapsedTimer.h"
#include "CVxPlatformEventHandler.h"
#include "CVxRegionWebReader.h"
#include "CVxSliceFilesWebReader.h"
#include "CVxString.h"
#include "IVxWebReaderInterrupt.h"
#include "VxStringHash.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

class CVxEvent;
class CVxHttpRequest;
class CVxHttpRequestManagerQt;
class CVxStreamingEngine;
struct SVxPendingWebRequest;

// Every byte of web media comes through the engine's one manager: it fetches playlist slices into
// files of its cache folder and the ranges of plain addresses into memory, over its own HTTP
// request manager, and wakes the reader threads that wait for them. Each playlist asset (by its
// asset UUID) and each address has one reader, kept until the manager goes.
//
// Topics: readers, progress and waiting (CVxWebReaderManager.cpp), requests and their answers
// (_requests.cpp), the slice cache on disk (_cache.cpp).
//
// Threads: made, handled and destroyed on the GUI thread, where all HTTP work happens. Reader threads
// call the reader getters, the progress, wait and flag members, beginWaiting/endWaiting and post
// events; the manager must outlive every reader and every thread that uses it.
class CVxWebReaderManager : public CVxPlatformEventHandler, public IVxWebReaderInterrupt {
public:
    static constexpr int kMaxSliceFilesOnDisk = 2048;
    static constexpr int kTrimmedSliceFilesOnDisk = 1536;
    // How long a failed slice download waits before the waiting readers ask again.
    static constexpr unsigned kSliceRetryDelayMs = 3000;

    // engine (may be null) receives the waiting-status notices. Empties the footage folder.
    explicit CVxWebReaderManager(CVxStreamingEngine* engine);
    ~CVxWebReaderManager() override;

    const CVxString& webAssetDir() const { return m_webAssetDir; }
    const CVxString& footageDir() const { return m_footageDir; }
    // Trusts the certificate authorities of a PEM file beside the system's for the "https://"
    // requests from now on, FFmpeg's size probes included; false when it holds no certificate or
    // there is no HTTP manager. GUI thread.
    bool addCaCertificatesFile(const CVxString& path);
    // The file given to addCaCertificatesFile, or empty. Any thread.
    CVxString caCertificatesFile() const;

    // The slice table of the playlist at path; null when it does not load or has no segment. A
    // playlist of an asset already known gets that asset's reader. Any thread.
    CVxRefPtr<CVxSliceFilesWebReader> getSliceFilesWebReader(const CVxString& playlistPath);
    // The ranges of url; size is used only when the reader is made. Any thread.
    CVxRefPtr<CVxRegionWebReader> getRegionWebReader(const CVxString& url, std::int64_t size);

    // Progress advances by one for every slice stored, failed or refused, and wakes every waiter;
    // waiters compare it with the value they noted before they asked.
    std::int32_t progress() const;
    void notifyProgress();
    // Waits until progress has moved past seen; false when the wait was abandoned: always when
    // abortAllWaits is set, and when interruptible and interruptWaits is set.
    bool waitForProgress(std::int32_t seen, bool interruptible = false);
    // Set while the engine stops its sources; a change to true wakes every waiter.
    void setAbortAllWaits(bool abort);
    bool isAbortingWaits() const;
    // Set by the video source while a newer request waits; ends interruptible waits only.
    void setInterruptWaits(bool interrupt);
    void cancelAllPrefetches();
    // Counts the readers that wait for data; the first to begin and the last to end tell the
    // engine. Image readers count as video.
    void beginWaiting(bool isVideo);
    void endWaiting(bool isVideo);
    // The engine's stop: abortAllWaits.
    void setInterruptMode(bool interrupt) override { setAbortAllWaits(interrupt); }

    // Milliseconds since the manager was made; the slices' last-use stamps. Any thread.
    std::int64_t elapsedMilliseconds() const { return m_clock.elapsed(); }
    // Slice files this manager wrote and has not deleted. GUI thread.
    int sliceFilesOnDisk() const { return int(m_sliceFilesOnDisk.size()); }
    // Requests in flight. GUI thread.
    int pendingRequestCount() const { return int(m_pending.size()); }

protected:
    void handleEvent(CVxEvent* event) override;

private:
    template <typename Reader>
    CVxRefPtr<Reader> findReader(
        const std::unordered_map<CVxString, CVxRefPtr<Reader>>& readers, const CVxString& key) const;

    // Requests (_requests.cpp).
    void requestSlice(CVxBaseWebReader* reader, int index, int priority, bool prefetch);
    bool prepareRegionRequest(CVxRegionWebReader* reader, int index);
    CVxString prepareSliceFileRequest(CVxSliceFilesWebReader* reader, int index, CVxString* url);
    void refuseSlice(CVxBaseWebReader* reader, int index);
    void cancelDemand(CVxBaseWebReader* reader, int index);
    void cancelPrefetches();
    SVxPendingWebRequest* findPending(const CVxBaseWebReader* reader, int index) const;
    void removePending(SVxPendingWebRequest* record);
    void trimPendingRequests();
    void onWebRequestFinished(CVxHttpRequest* request);
    void storeSliceFile(SVxPendingWebRequest* record, const CVxByteArray& body);
    void retrySliceLater();

    // The slice cache (_cache.cpp).
    bool writeSliceFile(const CVxString& path, const CVxByteArray& body);
    void trimSliceCache();

    CVxStreamingEngine* const m_engine;
    CVxString m_webAssetDir;
    CVxString m_footageDir;
    std::unique_ptr<CVxHttpRequestManagerQt> m_httpManager;
    CVxElapsedTimer m_clock;

    mutable std::mutex m_caFileLock;
    CVxString m_caFile;

    mutable std::shared_mutex m_readersLock; // the three reader maps
    std::unordered_map<CVxString, CVxRefPtr<CVxSliceFilesWebReader>> m_sliceFilesReaders; // by playlist path
    std::unordered_map<CVxString, CVxRefPtr<CVxSliceFilesWebReader>> m_assetReaders; // by asset UUID
    std::unordered_map<CVxString, CVxRefPtr<CVxRegionWebReader>> m_regionReaders; // by URL

    std::unordered_set<CVxString> m_sliceFilesOnDisk; // GUI thread
    std::deque<std::unique_ptr<SVxPendingWebRequest>> m_pending; // oldest first; GUI thread

    mutable std::mutex m_progressMutex;
    std::condition_variable m_progressCondition;
    std::int32_t m_progress = 0;
    bool m_abortAllWaits = false;
    bool m_interruptWaits = false;

    std::atomic<std::int32_t> m_videoWaiters { 0 };
    std::atomic<std::int32_t> m_audioWaiters { 0 };
};
