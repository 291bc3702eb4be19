/*
 * Opens the readers of one batch on the preloader thread. openBatch marks the batch Taken under
 * m_lock, opens its items one after another without the lock, and sets the batch's event as its
 * last step. Opened readers stay in their items until the source's thread has seen the event. An
 * item that could not be opened simply holds no reader, which the hand-over treats as a failure.
 */
#include "CVxStreamingVideoSourcePreloader_p.h"

#include "CVxSettingsMap.h"

namespace {

VxResult openVideoReader(IVxVideoFileReaderFactory* factory, const SVxPreloadItem& item, IVxVideoFileReader** out)
{
    CVxSettingsMap settings;
    if (item.preloadTime >= 0)
        settings.emplace(CVxString::fromLatin1("preload-time"), CVxVariant(static_cast<long long>(item.preloadTime)));
    settings.emplace(CVxString::fromLatin1("reader-enable-high-bit-depth-video-frame"), CVxVariant(true));
    if (!item.cueTimes.isEmpty())
        settings.emplace(CVxString::fromLatin1("preload-cue-frame-array"), CVxVariant(item.cueTimes));
    return factory->createReader(item.path, settings, 0, item.hasFileInfo ? &item.fileInfo : nullptr, out);
}

bool openVideoItem(SVxPreloadItem& item)
{
    if (!item.factory)
        return false;
    IVxVideoFileReader* made = nullptr;
    // A failing factory call may still have filled the pointer, so it is released here instead of
    // leaking.
    if (openVideoReader(item.factory.get(), item, &made) != VxResultSuccess) {
        if (made)
            made->Release();
        return false;
    }
    item.videoReader.reset(made);
    return made != nullptr;
}

void openImageItem(SVxPreloadItem& item)
{
    IVxImageFileReader* made = nullptr;
    if (!item.imageFactory || item.imageFactory->createReader(item.path, 0, &made) != VxResultSuccess || !made) {
        if (made)
            made->Release();
        return;
    }
    item.imageReader.reset(made);
    // The reader keeps the decoded frame for the clip's first read.
    IVxVideoFrame* frame = nullptr;
    // Size and rotation must equal those of the clip's first read; the frame itself is not needed
    // here.
    item.imageReader->readImage(item.imageSize, item.imageRotation, &frame);
    if (frame)
        frame->Release();
}

} // namespace

void CVxStreamingVideoSourcePreloader::openItem(SVxPreloadItem& item)
{
    if (!item.isVideo) {
        openImageItem(item);
        return;
    }
    // Only a failed hardware item gets a second try, with the software factory. Its pool is
    // changed as well, so that the reader is later handed to the software pool.
    if (openVideoItem(item) || item.pool != VxHardwareReaderPool || !item.softwareFactory)
        return;
    item.pool = VxSoftwareReaderPool;
    item.factory = item.softwareFactory;
    openVideoItem(item);
}

void CVxStreamingVideoSourcePreloader::openBatch(std::int64_t key)
{
    SVxPreloadBatch* batch = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_batches.find(key);
        if (found == m_batches.end())
            return;
        batch = found->second.get();
        batch->state = SVxPreloadBatch::Taken;
    }
    // A taken batch stays in the map until its event is set, so it is read without the lock.
    for (const std::unique_ptr<SVxPreloadItem>& item : batch->items) {
        // Leaving early still reaches the event below, so a thread waiting for the batch is
        // released.
        if (m_stopping)
            break;
        if (item->reuse || item->path.isEmpty())
            continue;
        {
            // Checking and marking happen under one lock, so a cancellation cannot slip in between
            // them.
            const std::lock_guard<std::mutex> lock(m_lock);
            if (item->state == SVxPreloadItem::Cancelled)
                continue;
            item->state = SVxPreloadItem::Opening;
        }
        openItem(*item);
        const std::lock_guard<std::mutex> lock(m_lock);
        item->state = SVxPreloadItem::Opened;
    }
    // Nothing may touch the batch after this, as the source's thread is then free to delete it.
    batch->handled.set();
}
