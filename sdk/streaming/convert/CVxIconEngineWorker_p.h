#pragma once

#include "CVxInterruptionRefObject.h"
#include "CVxObject.h"
#include "CVxReaderCache_p.h"
#include "IVxVideoFileReaderFactory.h"
#include "SVxIcon.h"
#include "VxcScaleImage.h"

class CVxIconCache;
class CVxIconRequestQueue;
class CVxPlatformEventHandler;
struct SVxIconRequest;

// Makes the icon engine's thumbnails, one request per work event, and hands them to the engine's
// finished queue, failures included (with no thumbnail). A thumbnail goes into the engine's cache
// as soon as it is made, so that the same one asked for by other receivers is not made again.
// Pictures are read through Qt; the frames
// of everything else come from FFmpeg video readers kept open per file.
//
// Threads: lives on "Icon Engine Worker Thread" and is deleted there (deleteLater); it alone uses
// the readers, their factory and the scaling context. The engine, the queue, the cache and the
// interrupt outlive it.
class CVxIconEngineWorker : public CVxObject {
public:
    CVxIconEngineWorker(CVxPlatformEventHandler* engine, CVxIconRequestQueue* queue, CVxIconCache* cache,
        CVxInterruptionRefObject* interrupt, int iconSize, int readerLimit);
    ~CVxIconEngineWorker() override;

protected:
    void customEvent(CVxEvent* event) override;

private:
    void processNextRequest();
    void runCommand(int command);
    CVxRefPtr<SVxIcon> makeThumbnail(const SVxIconRequest& request);
    CVxRefPtr<SVxIcon> makePictureThumbnail(const SVxIconRequest& request) const;
    CVxRefPtr<SVxIcon> makeVideoThumbnail(const SVxIconRequest& request);
    CVxComPtr<IVxVideoFrame> readFrame(const SVxIconRequest& request);
    CVxComPtr<IVxVideoFileReader> getReader(const CVxString& path);
    bool ensureFactory();

    CVxPlatformEventHandler* const m_engine;
    CVxIconRequestQueue* const m_queue;
    CVxIconCache* const m_cache;
    const CVxRefPtr<CVxInterruptionRefObject> m_interrupt;
    const int m_iconSize;
    CVxComPtr<IVxVideoFileReaderFactory> m_factory;
    // Set once making the factory failed: it is never tried again.
    bool m_factoryFailed = false;
    CVxReaderCache<IVxVideoFileReader> m_readers;
    VxcScaleContext m_scaling;
};
