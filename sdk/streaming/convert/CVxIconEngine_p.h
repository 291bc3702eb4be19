#pragma once

#include "CVxIconCache_p.h"
#include "CVxIconRequestQueue_p.h"
#include "CVxInterruptionRefObject.h"
#include "CVxPlatformEventHandler.h"

#include <cstdint>
#include <memory>

class CVxIconEngineWorker;
class CVxIconGetter;
class CVxThread;

// Makes thumbnails of media files for the streaming context: the frame at a time of a video (or
// the key frame at or before it) or the picture of an image file, its shorter side the icon size.
// Results reach the receiver through CVxIconGetter::onIconReady, failures through onIconFailed;
// the last 128 thumbnails are kept (in the cache that the engines of one icon size share, which
// outlives them), so that a repeated request is answered at once.
//
// Threads: made, used and destroyed on the GUI thread, where receivers are called (a cached
// thumbnail inside requestIcon). The worker "Icon Engine Worker Thread" decodes; the request
// queue, the cache and the interrupt are what the two threads share, each guarding itself.
class CVxIconEngine : public CVxPlatformEventHandler {
public:
    static constexpr int kCachedThumbnails = 128;

    // iconSize is rounded up to even within 64 to 512; VX_MAX_ICON_READER bounds the open readers.
    explicit CVxIconEngine(int iconSize);
    ~CVxIconEngine() override;

    int iconSize() const { return m_iconSize; }
    int readerLimit() const { return m_readerLimit; }

    // The request's id, positive; 0, with nothing requested, for a null receiver, an empty path or
    // a negative time. A cached thumbnail is delivered before this returns. A request of the same
    // receiver, path and time still pending answers for this one (its id is returned).
    std::int64_t requestIcon(CVxIconGetter* receiver, const CVxString& path, std::int64_t time, int flags);
    // A new record of the cached thumbnail within 33333 µs of time, at time; false (and null) when
    // there is none, for an empty path and for a negative time. False for a null out.
    bool getIconFromCache(const CVxString& path, std::int64_t time, CVxRefPtr<SVxIcon>* out, int flags);
    // Drops the receiver's pending requests; the one being made and those made already are still
    // delivered.
    void cancelRequests(const CVxIconGetter* receiver);

protected:
    void handleEvent(CVxEvent* event) override;

private:
    void deliverResults();
    // Drops every request once the worker has given up the request it is making, then has it close
    // its readers. No receiver hears of what is dropped; the shared cache keeps what was made.
    void clear();

    const int m_iconSize;
    const int m_readerLimit;
    std::int64_t m_nextRequestId = 1;
    // Raised while the engine is cleared; the readers poll it while they decode.
    const CVxRefPtr<CVxInterruptionRefObject> m_abort;
    CVxIconRequestQueue m_queue;
    const std::shared_ptr<CVxIconCache> m_cache;
    std::unique_ptr<CVxThread> m_workerThread;
    // Deleted on its own thread (deleteLater).
    CVxIconEngineWorker* m_worker = nullptr;
};
