/*
 * Moves readers that the worker has opened into the source's pools and image cache once playback
 * needs them. harvest runs on the source's thread. It first waits for batches whose window has
 * begun, then walks the clips shown at that time, matches them to batch items, trims idle readers
 * and deletes finished batches. A batch becomes Ready here only after its event is set, and its
 * readers are touched only from then on. m_lock guards the batch map and the states, and is
 * released before each wait because the worker takes it for every item it opens.
 * awaitReaderBeingOpened is a shortcut for a single file left over from a reset.
 */
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxEngineTimeline.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSource_p.h"
#include "VxClipSourceTime_p.h"

#include <algorithm>

namespace {

// Idle readers kept once preloaded readers join the pools, beside the readers in use.
constexpr int kKeptSoftwareReaders = 32;
constexpr int kKeptHardwareReaders = 12;
constexpr int kKeptUnusedImageReaders = 4;

// The limit covers used and idle readers together. With kept 12, 5 in use and 10 idle, 7 idle ones
// stay and 3 are evicted; with 14 in use no idle one stays.
void trimPool(CVxVideoReaderPools& pools, SVxVideoReaderPool& pool, int kept)
{
    const int idleKept = std::max(0, kept - pool.inUseCount);
    if (pool.idleCount() > idleKept)
        pools.evictIdleReaders(pool, pool.idleCount() - idleKept, false);
}

} // namespace

void CVxStreamingVideoSourcePreloader::harvest(const CVxEngineTimeline& timeline, std::int64_t time)
{
    // Must come before the lock below: it takes the same non-recursive mutex and may block on the
    // worker, which needs that mutex to finish its batch.
    awaitOpeningBatches(time);
    const std::lock_guard<std::mutex> lock(m_lock);
    // Abandoned batches are emptied whole, whatever their window, and before the clips are
    // matched, so that an item counting on one of their readers can find it in the pools.
    handOverReadyBatches(true);
    bool handedOver = false;
    for (auto& [key, batch] : m_batches) {
        // The window includes its start and excludes its end: a batch for 0 to 500000 is served at
        // 499999, while at 500000 it is only deleted below.
        if (batch->state != SVxPreloadBatch::Ready || time < batch->windowStart || time >= batch->windowEnd)
            continue;
        std::vector<const CVxEngineTimeline*> ancestors;
        handOverTimeline(timeline, time, *batch, ancestors);
        handedOver = true;
    }
    if (handedOver)
        trimIdleReaders();
    for (auto batch = m_batches.begin(); batch != m_batches.end();) {
        // The worker may still read a taken batch; it is deleted once it was waited for.
        const bool done = batch->second->windowEnd <= time || batch->second->items.empty();
        // Items still in the batch when its window ends are dropped with it, including those whose
        // clip was not met at any harvested time.
        if (batch->second->state != SVxPreloadBatch::Taken && done)
            batch = m_batches.erase(batch);
        else
            ++batch;
    }
}

void CVxStreamingVideoSourcePreloader::awaitOpeningBatches(std::int64_t time)
{
    std::vector<SVxPreloadBatch*> opening;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // A batch the worker has not taken yet is waited for as well: whether the clip finds its
        // reader handed over must not depend on when the worker's thread got to run.
        for (const auto& [key, batch] : m_batches) {
            if (batch->state == SVxPreloadBatch::Posted || batch->state == SVxPreloadBatch::Taken)
                opening.push_back(batch.get());
        }
    }
    // Only this thread deletes posted and taken batches, so the pointers stay valid without the lock.
    for (SVxPreloadBatch* batch : opening) {
        // An abandoned batch is only polled, as is one whose window lies ahead, so neither stalls
        // the frame.
        const bool due = !batch->abandoned && time >= batch->windowStart;
        if (!batch->handled.wait(due ? CVxWaitableEvent::WaitForever : 0))
            continue;
        const std::lock_guard<std::mutex> lock(m_lock);
        batch->state = SVxPreloadBatch::Ready;
    }
}

void CVxStreamingVideoSourcePreloader::handOverTimeline(const CVxEngineTimeline& timeline, std::int64_t time,
    SVxPreloadBatch& batch, std::vector<const CVxEngineTimeline*>& ancestors)
{
    ancestors.push_back(&timeline);
    std::vector<CVxEngineClip*> clips;
    timeline.videoClipsAt(time, &clips, nullptr);
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
        if ((*clip)->mediaKind == VxSourceNestedTimelineClip) {
            const CVxRefPtr<CVxEngineTimeline> child = m_source->engine()->timelineById((*clip)->nestedTimelineId);
            // The check covers only the chain of timelines above this one. It stops endless
            // recursion, yet the same child shown by two clips side by side is still visited for
            // both.
            if (child && std::find(ancestors.begin(), ancestors.end(), child.get()) == ancestors.end())
                handOverTimeline(*child, VxClipSourceTime(**clip, time, child->duration()), batch, ancestors);
            continue;
        }
        if (!isPreloadable(**clip))
            continue;
        const SVxReaderClip own = SVxReaderClip::of(**clip, timeline.id());
        const auto found
            = std::find_if(batch.items.begin(), batch.items.end(), [&](const std::unique_ptr<SVxPreloadItem>& item) {
                  // The path is compared too, so a clip whose file changed after the scan does not
                  // get the reader of the old file.
                  return item->clip.isSameClip(own) && item->path == (*clip)->filePath;
              });
        if (found == batch.items.end())
            continue;
        SVxPreloadItem& item = **found;
        // A failed item stays in the batch and is tried again at each harvest until the window
        // ends.
        const bool done = item.state == SVxPreloadItem::Cancelled
            || (item.reuse ? confirmReusedReader(item) : handOverItem(item, true));
        if (done) {
            batch.items.erase(found);
            continue;
        }
        // The reader the clip goes on with is still being opened: the clip waits for it when it needs
        // a reader (awaitReaderBeingOpened), and it is confirmed on a later frame.
        if (item.reuse && !abandonedBatchesOpening(item.path).empty())
            continue;
        CVxMessageLogger().warning() << "Can not complete preload task! for:"
                                     << (item.isVideo ? "video file" : "image file") << "->" << item.path;
    }
    ancestors.pop_back();
}

bool CVxStreamingVideoSourcePreloader::handOverItem(SVxPreloadItem& item, bool atClipStart)
{
    if (!item.isVideo)
        return item.imageReader && m_source->imageReaders().adoptPreloadedReader(item.path, item.imageReader.get());
    if (!item.videoReader)
        return false;
    CVxVideoReaderPools& pools = m_source->readerPools();
    // item.pool names the pool the reader was really opened for, as openItem may have moved the
    // item from hardware to software.
    if (!pools.adoptPreloadedReader(pools.pool(item.pool), item.path, item.videoReader.get(), item.clip, atClipStart)) {
        CVxMessageLogger().warning(
            "There is no enough room in video reader manager for the preloaded video file reader!");
        return false;
    }
    return true;
}

bool CVxStreamingVideoSourcePreloader::confirmReusedReader(const SVxPreloadItem& item)
{
    // The lookup uses the clip the reader served when the batch was planned, not the item's own
    // clip. Images are shared by path, so the path is enough.
    if (item.isVideo)
        return m_source->readerPools().confirmPreloadedReader(item.path, item.countedOn);
    return m_source->imageReaders().confirmPreloadedReader(item.path);
}

void CVxStreamingVideoSourcePreloader::trimIdleReaders()
{
    CVxVideoReaderPools& pools = m_source->readerPools();
    CVxImageReaderCache& images = m_source->imageReaders();
    if (!pools.hasRegisteredReaders() && images.size() == 0)
        return;
    trimPool(pools, pools.pool(VxSoftwareReaderPool), kKeptSoftwareReaders);
    trimPool(pools, pools.pool(VxHardwareReaderPool), kKeptHardwareReaders);
    // Only unused image readers count against the limit: 7 unused ones lead to 3 evictions,
    // however many are in use.
    const int unused = images.unusedCount();
    if (unused > kKeptUnusedImageReaders)
        images.evictReaders(unused - kKeptUnusedImageReaders, false);
}

std::vector<SVxPreloadBatch*> CVxStreamingVideoSourcePreloader::abandonedBatchesOpening(const CVxString& path) const
{
    std::vector<SVxPreloadBatch*> opening;
    for (const auto& [key, batch] : m_batches) {
        // Batches that are already Ready have been waited for, so only those still with the worker
        // are of interest.
        if (!batch->abandoned || batch->state != SVxPreloadBatch::Taken)
            continue;
        const bool opens = std::any_of(batch->items.begin(), batch->items.end(),
            [&](const std::unique_ptr<SVxPreloadItem>& item) { return item->path == path && item->yieldsReader(); });
        if (opens)
            opening.push_back(batch.get());
    }
    return opening;
}

// The lock is taken twice with the wait between. The collected pointers survive the gap because
// batches are erased on this thread only. The wait covers the whole batch, since there is one
// event per batch and none per item.
void CVxStreamingVideoSourcePreloader::awaitReaderBeingOpened(const CVxString& path)
{
    std::vector<SVxPreloadBatch*> opening;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        opening = abandonedBatchesOpening(path);
    }
    if (opening.empty())
        return;
    // The clip needs the reader now, as a batch whose window has come is needed.
    for (SVxPreloadBatch* batch : opening)
        batch->handled.wait(CVxWaitableEvent::WaitForever);
    const std::lock_guard<std::mutex> lock(m_lock);
    for (SVxPreloadBatch* batch : opening)
        batch->state = SVxPreloadBatch::Ready;
    handOverReadyBatches(true);
}

void CVxStreamingVideoSourcePreloader::handOverReadyBatches(bool abandonedOnly)
{
    for (auto batch = m_batches.begin(); batch != m_batches.end();) {
        if (batch->second->state != SVxPreloadBatch::Ready || (abandonedOnly && !batch->second->abandoned)) {
            ++batch;
            continue;
        }
        // Items without a reader are skipped, and a refused hand-over is not retried: the batch is
        // erased either way.
        for (const std::unique_ptr<SVxPreloadItem>& item : batch->second->items) {
            if (!item->reuse && (item->videoReader || item->imageReader))
                handOverItem(*item, false);
        }
        batch = m_batches.erase(batch);
    }
}
