#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "CVxVideoReaderPools_p.h"
#include "CVxWaitableEvent.h"
#include "IVxImageFileReaderFactory.h"
#include "IVxVideoFileReaderFactory.h"
#include "SVxAVFileInfo.h"
#include "VxVideoSize.h"

#include <cstdint>
#include <deque>
#include <memory>

// The kinds of reader the preloader counts, each against its own limit.
enum EVxPreloadCategory : int {
    VxPreloadHardwareVideo = 0,
    VxPreloadSoftwareVideo = 1,
    VxPreloadImage = 2,
    VxPreloadWebVideo = 3,
    VxPreloadCategoryCount = 4,
};

// A reader that the video source holds or will hold once a batch is handed over, with the clip it
// serves. A record taken from the pools for a video reader that serves no clip of this playback (one
// an earlier playback left) carries no clip: only the first batch of a playback may reuse it. Image
// readers are matched by path alone.
struct SVxPreloadResidentRecord {
    SVxReaderClip clip;
    CVxString path;
};

// One clip's reader to open ahead, or to keep because the clip reuses one the source holds.
//
// Threads: made on the video source's thread before its batch is posted; the "preloader" thread then
// opens the readers without a lock, and the source touches them again only once the batch's event is
// set. state alone is guarded by the preloader's mutex.
struct SVxPreloadItem {
    // Opening: the worker has begun opening it, which a reset lets it finish.
    enum EState : int { New = 0, Opened = 1, Cancelled = 2, Opening = 3 };

    int state = New;
    SVxReaderClip clip;
    CVxString path;
    bool isVideo = true;
    // The clip reuses a reader the source holds: nothing is opened.
    bool reuse = false;
    // The clip whose reader a reuse item goes on with; unknown for a reader of an earlier playback.
    SVxReaderClip countedOn;
    // Where in the file the reader is to be ready; -1 for the file's start.
    std::int64_t preloadTime = -1;
    std::int64_t timelineTime = 0;

    // The kind of reader planned; the pool below may still change while the worker opens it.
    EVxPreloadCategory category = VxPreloadSoftwareVideo;
    // Video items.
    EVxVideoReaderPoolKind pool = VxSoftwareReaderPool;
    CVxComPtr<IVxVideoFileReaderFactory> factory;
    // A hardware item that fails to open is tried once more with this one.
    CVxComPtr<IVxVideoFileReaderFactory> softwareFactory;
    // What the model probed of the file, so that the reader does not probe again.
    bool hasFileInfo = false;
    SVxAVFileInfo fileInfo {};
    // The source times the clip's playback will ask for, joined by '|'; empty for most clips.
    CVxString cueTimes;
    CVxComPtr<IVxVideoFileReader> videoReader;

    // Image items: decoded once at the size and rotation the clip will ask for.
    CVxComPtr<IVxImageFileReaderFactory> imageFactory;
    SVxVideoSize imageSize { -1, -1 };
    std::int32_t imageRotation = 0;
    CVxComPtr<IVxImageFileReader> imageReader;

    // Under the preloader's mutex: the worker opens, or has opened, a reader for it.
    bool yieldsReader() const { return !reuse && (state == Opening || state == Opened); }
};

// The items of one look-ahead window.
struct SVxPreloadBatch {
    enum EState : int { New = 0, Posted = 1, Taken = 2, Ready = 3 };

    int state = New;
    std::int64_t key = 0;
    std::int64_t windowStart = 0;
    std::int64_t windowEnd = 0;
    // Left by a reset while the worker had it: kept only until what it opens is handed over.
    bool abandoned = false;
    std::deque<std::unique_ptr<SVxPreloadItem>> items;
    // Set by the "preloader" thread once it has handled the batch.
    CVxWaitableEvent handled { true, false };
};
