/*
 * Plans ahead of playback which clips get a new reader and which go on with one the source already
 * holds. scheduleAhead advances m_scanPoint by at most one window per call, collectClips gathers
 * the clips of that window through nested timelines into groups, and buildBatches turns each group
 * into a batch. The resident lists forecast which readers will be held by then; each window
 * updates them for the next, so windows must be planned in order. Scan state and lists belong to
 * the source's thread, and only access to m_batches takes m_lock.
 */
#include "CVxStreamingVideoSourcePreloader_p.h"
#include "VxVideoSourceFlags_p.h"

#include "CVxEngineClip.h"
#include "CVxEngineTimeline.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "CVxStreamingVideoSource_p.h"
#include "SVxClipCallback.h"
#include "VxClipSourceTime_p.h"
#include "VxLoadWebAVFileInfo.h"

#include <algorithm>

namespace {

// How far ahead of playback the readers of a nested timeline are opened.
constexpr std::int64_t kLookAhead = 500000;
// A clip of the file that starts this soon after a clip of it ended goes on with its reader.
constexpr std::int64_t kReuseGap = 1000000;
// Most readers of each category kept counted as resident.
constexpr int kResidentCaps[VxPreloadCategoryCount - 1] = { 12, 32, 4 };

using SegmentMap = std::map<std::int64_t, SVxTimelineSegment>;

// Strictly after t: with segments starting at 0 and 100, t = 100 skips the second one and returns
// null.
const SVxTimelineSegment* segmentAfter(const SegmentMap& segments, std::int64_t t)
{
    const auto found = segments.upper_bound(t);
    return found == segments.end() ? nullptr : &found->second;
}

bool holdsNestedTimeline(const SVxTimelineSegment& segment)
{
    return std::any_of(segment.clips.begin(), segment.clips.end(),
        [](const CVxEngineClip* clip) { return clip->mediaKind == VxSourceNestedTimelineClip; });
}

// The interval held the clip already; for an image, any image of its file.
bool holdsClip(const SVxTimelineSegment& interval, const CVxEngineClip& clip)
{
    return std::any_of(interval.clips.begin(), interval.clips.end(), [&](const CVxEngineClip* other) {
        return other == &clip
            || (clip.mediaKind == VxSourceImageClip && other->mediaKind == VxSourceImageClip
                && other->filePath == clip.filePath);
    });
}

bool isImage(const CVxEngineClip& clip)
{
    return clip.mediaKind == VxSourceImageClip;
}

SVxPreloadResidentRecord residentRecordOf(const CVxEngineClip& clip, std::int32_t timelineId)
{
    return { SVxReaderClip::of(clip, timelineId), clip.filePath };
}

bool listHoldsPath(const std::deque<SVxPreloadResidentRecord>& list, const CVxString& path)
{
    return std::any_of(
        list.begin(), list.end(), [&](const SVxPreloadResidentRecord& record) { return record.path == path; });
}

} // namespace

bool CVxStreamingVideoSourcePreloader::isPreloadable(const CVxEngineClip& clip)
{
    if (clip.mediaKind != VxSourceVideoClip && clip.mediaKind != VxSourceImageClip)
        return false;
    const CVxString& path = clip.filePath;
    if (path.isEmpty())
        return false;
    // Paths that start with ':' name generated media; ":/" names a resource file.
    return !path.startsWith(CVxString::fromLatin1(":")) || path.startsWith(CVxString::fromLatin1(":/"));
}

// Each call plans one window or nothing, so the work is spread over the playback ticks. The early
// returns leave m_scanPoint alone, and a later tick tries again from the same place.
void CVxStreamingVideoSourcePreloader::scheduleAhead(const CVxEngineTimeline& timeline, std::int64_t time)
{
    if (m_scanPoint == kUnset || time >= m_scanPoint) {
        // Playback reached or passed what was scanned: what was planned no longer applies.
        reset();
        m_scanPoint = time;
    }
    const std::int64_t scanPoint = m_scanPoint;
    const SegmentMap& segments = timeline.videoSegments();
    // The interval after the playing one sets the horizon. If it starts at 3000000, scanning
    // pauses once the scan point is past 3500000.
    const SVxTimelineSegment* next = segmentAfter(segments, time);
    if (next && scanPoint > next->start + kLookAhead)
        return;
    SVxTimelineSegment containing;
    // The interval around the scan point or, in a gap, the next one. It may point at the local
    // copy, so it must not outlive this call.
    const SVxTimelineSegment* due
        = timeline.videoSegmentAt(scanPoint, &containing) ? &containing : segmentAfter(segments, scanPoint);
    if (!due || due->clips.empty())
        return;
    const bool nested = holdsNestedTimeline(*due);
    // With no interval left to start, the distance is measured from playback itself.
    if (!next && scanPoint > time + kLookAhead)
        return;
    // An interval that starts more than kLookAhead after the next one is left for later. One with
    // a nested timeline must also wait until the scan point is within kLookAhead of playback,
    // whatever the next interval's start.
    if (next && (next->start + kLookAhead < due->start || (nested && scanPoint > time + kLookAhead)))
        return;
    // A plain interval is planned whole. One with a nested timeline is cut into pieces, since many
    // clips may start inside it: an interval from 0 to 2000000 is scanned as 0 to 500000, then
    // 500000 to 1000000, and so on.
    const std::int64_t windowEnd = nested ? std::min(due->end, scanPoint + kLookAhead) : due->end;

    std::vector<SClipGroup> groups;
    std::vector<const CVxEngineTimeline*> ancestors;
    collectClips(timeline, scanPoint, windowEnd, ancestors, groups);
    // Moves on even when no clip was found; otherwise a stretch without clips would be scanned
    // again at every tick and nothing behind it would be planned.
    m_scanPoint = windowEnd;
    const bool anyClip
        = std::any_of(groups.begin(), groups.end(), [](const SClipGroup& group) { return !group.entries.empty(); });
    // The last argument is true only when the scan starts at the playback position itself, as it
    // does right after the reset above.
    if (anyClip)
        buildBatches(timeline, groups, scanPoint, windowEnd, time == scanPoint);
}

void CVxStreamingVideoSourcePreloader::collectClips(const CVxEngineTimeline& timeline, std::int64_t from,
    std::int64_t to, std::vector<const CVxEngineTimeline*>& ancestors, std::vector<SClipGroup>& groups)
{
    // The mark is kept per timeline id, so a range reached twice gives its clips once. With a mark
    // at 500000, a call for 400000 to 900000 starts at 500000.
    std::int64_t& scanned = m_scanned.try_emplace(timeline.id(), kUnset).first->second;
    const std::int64_t start = std::max(from, scanned);
    if (start >= to)
        return;
    scanned = to;
    ancestors.push_back(&timeline);
    const SegmentMap& segments = timeline.videoSegments();
    // upper_bound finds the first interval starting after start, so the one before it is taken if
    // it still runs there. With intervals 0 to 100 and 100 to 200, start 50 steps back to the
    // first and start 100 to the second.
    auto interval = segments.upper_bound(start);
    if (interval != segments.begin() && std::prev(interval)->second.end > start)
        --interval;
    for (; interval != segments.end() && interval->first < to; ++interval) {
        const SVxTimelineSegment* previous = nullptr;
        // Only an interval that ends exactly where this one starts counts as previous. After a gap
        // no clip is treated as continuing.
        if (interval != segments.begin() && std::prev(interval)->second.end == interval->first)
            previous = &std::prev(interval)->second;
        // The root's intervals are batches of their own; a nested timeline's clips join the batch of
        // the interval that shows it.
        if (ancestors.size() == 1)
            groups.push_back(SClipGroup { m_sequence++, {} });
        collectIntervalClips(timeline, interval->second, previous, start, to, ancestors, groups);
    }
    ancestors.pop_back();
}

void CVxStreamingVideoSourcePreloader::collectIntervalClips(const CVxEngineTimeline& timeline,
    const SVxTimelineSegment& interval, const SVxTimelineSegment* previous, std::int64_t from, std::int64_t to,
    std::vector<const CVxEngineTimeline*>& ancestors, std::vector<SClipGroup>& groups)
{
    for (const CVxEngineClip* clip : interval.clips) {
        if (clip->mediaKind == VxSourceNestedTimelineClip) {
            // The reference keeps the child timeline alive while it is scanned.
            const CVxRefPtr<CVxEngineTimeline> child = m_source->engine()->timelineById(clip->nestedTimelineId);
            // A timeline that nests itself would be scanned for ever.
            if (!child || std::find(ancestors.begin(), ancestors.end(), child.get()) != ancestors.end())
                continue;
            const std::int64_t duration = child->duration();
            // Only the part of the interval inside the scanned range is mapped to the child's
            // time. A reversed clip maps the later time to the smaller value, hence the swap
            // below.
            std::int64_t childFrom = VxClipSourceTime(*clip, std::max(interval.start, from), duration);
            std::int64_t childTo = VxClipSourceTime(*clip, std::min(interval.end, to), duration);
            if (childFrom > childTo)
                std::swap(childFrom, childTo);
            // The end of a scan is exclusive, so one is added to take in the last time, and a
            // range that shrank to a single point is still scanned.
            collectClips(*child, childFrom, childTo + 1, ancestors, groups);
            continue;
        }
        if (!isPreloadable(*clip))
            continue;
        SClipEntry entry;
        entry.clip = clip;
        entry.timelineId = timeline.id();
        entry.intervalStart = interval.start;
        entry.continues = previous && holdsClip(*previous, *clip);
        // The scan came in after the clip's start, so the reader is prepared for the scan
        // position: a clip starting at 100 and met from 400 gets 400. A clip that runs on into the
        // next piece of a nested scan arrives here again, and findResidentReader then matches it
        // to its own record.
        if (!entry.continues && clip->effectiveStart < from)
            entry.preloadTime = from;
        // The root's scan adds a group before it calls this method, so back() is valid at every
        // nesting depth.
        groups.back().entries.push_back(entry);
    }
}

// Fills the lists from what the source holds now. buildBatches calls it only while
// m_residentBuiltAt is unset; after that the lists are carried from window to window.
void CVxStreamingVideoSourcePreloader::seedResidentLists()
{
    m_source->readerPools().forEachEntry([this](const SVxVideoReaderPoolEntry& entry) {
        // The category is the index of the list, so each pool's readers must land under the
        // category that findResidentReader searches for them.
        int category = VxPreloadSoftwareVideo;
        if (entry.pool->kind == VxHardwareReaderPool)
            category = VxPreloadHardwareVideo;
        else if (entry.pool->kind == VxWebReaderPool)
            category = VxPreloadWebVideo;
        m_resident[category].push_back(SVxPreloadResidentRecord { entry.clip, entry.path });
    });
    // Image records carry no clip, because images are matched by path alone.
    m_source->imageReaders().forEachEntry([this](const CVxString& path, bool) {
        m_resident[VxPreloadImage].push_back(SVxPreloadResidentRecord { SVxReaderClip(), path });
    });
    // The readers a reset left the worker to finish are held as well: a clip that needs one waits
    // for it (awaitReaderBeingOpened), whether or not it is open by the time the scan comes.
    const std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [key, batch] : m_batches) {
        if (!batch->abandoned || batch->state != SVxPreloadBatch::Taken)
            continue;
        for (const std::unique_ptr<SVxPreloadItem>& item : batch->items) {
            if (item->yieldsReader())
                m_resident[item->category].push_back(SVxPreloadResidentRecord { item->clip, item->path });
        }
    }
}

// A match moves a video record out of its list, so two clips cannot count on one reader; the
// caller then enters a new record for the taking clip. Image records stay, as any number of clips
// may share them.
int CVxStreamingVideoSourcePreloader::findResidentReader(
    const SClipEntry& entry, bool firstBatch, ResidentList (&fresh)[VxPreloadCategoryCount], SVxReaderClip* countedOn)
{
    const CVxEngineClip& clip = *entry.clip;
    const SVxReaderClip own = SVxReaderClip::of(clip, entry.timelineId);
    const auto matches = [&](const SVxPreloadResidentRecord& record) {
        if (record.path != clip.filePath)
            return false;
        if (isImage(clip))
            return true;
        // A reader tied to no known clip is counted on only in the first batch after a reset.
        if (!record.clip.isKnown())
            return firstBatch;
        // The clip's own reader, found again when a jump made the preloader plan anew.
        if (record.clip.isSameClip(own))
            return true;
        // The earlier clip must have ended, since a reader cannot serve both at once, and not too
        // long before. A record ending at 2000000 suits a clip starting at 2900000, but not one at
        // 1900000 or 3100000. A continuing clip does not take over another clip's reader this way.
        return !entry.continues && record.clip.end <= clip.effectiveStart
            && clip.effectiveStart <= record.clip.end + kReuseGap;
    };
    // Hardware readers are tried before software ones. Image and web files have just one category
    // each.
    std::vector<int> categories { VxPreloadHardwareVideo, VxPreloadSoftwareVideo };
    if (isImage(clip))
        categories = { VxPreloadImage };
    else if (VxIsWebAVFilePath(clip.filePath))
        categories = { VxPreloadWebVideo };
    for (int category : categories) {
        // Records made in this run come before older ones, so a clip prefers the reader planned
        // most recently.
        for (ResidentList* list : { &fresh[category], &m_resident[category] }) {
            // The record's clip is copied out before the erase, which destroys it.
            const auto found = std::find_if(list->begin(), list->end(), matches);
            if (found == list->end())
                continue;
            *countedOn = found->clip;
            // A video reader serves one clip at a time: the clip takes the record over.
            if (!isImage(clip))
                list->erase(found);
            return category;
        }
    }
    return -1;
}

// Decides only whether a continuing clip without a reader is worth a warning. It looks through all
// categories, also those findResidentReader does not try for this file, and additionally requires
// the same start.
bool CVxStreamingVideoSourcePreloader::isResidentAnywhere(
    const SClipEntry& entry, const ResidentList (&fresh)[VxPreloadCategoryCount]) const
{
    const CVxEngineClip& clip = *entry.clip;
    const SVxReaderClip own = SVxReaderClip::of(clip, entry.timelineId);
    const auto same = [&](const SVxPreloadResidentRecord& record) {
        return record.clip.isSameClip(own) && record.path == clip.filePath && record.clip.start == own.start;
    };
    for (int category = 0; category < VxPreloadCategoryCount; ++category) {
        if (std::any_of(fresh[category].begin(), fresh[category].end(), same)
            || std::any_of(m_resident[category].begin(), m_resident[category].end(), same))
            return true;
    }
    return false;
}

// Returns -1 when no room is left. The capacities are what buildBatches has not yet given away:
// with hardware at 0 and software at 3, a video that prefers hardware becomes a software one.
int CVxStreamingVideoSourcePreloader::chooseCategory(
    const SClipEntry& entry, const int (&capacity)[VxPreloadCategoryCount]) const
{
    const CVxEngineClip& clip = *entry.clip;
    if (isImage(clip))
        return capacity[VxPreloadImage] > 0 ? VxPreloadImage : -1;
    // Web files are accepted without a look at the remaining capacity.
    if (VxIsWebAVFilePath(clip.filePath))
        return VxPreloadWebVideo;
    SVxAVFileInfo info {};
    const bool known = clip.clipCallback && clip.clipCallback->getAVFileInfo(&info);
    if (m_source->prefersHardware(clip, known ? &info : nullptr) && capacity[VxPreloadHardwareVideo] > 0)
        return VxPreloadHardwareVideo;
    return capacity[VxPreloadSoftwareVideo] > 0 ? VxPreloadSoftwareVideo : -1;
}

// Returns null when a factory is missing, but not when countedOn is given. buildBatches relies on
// that and stores reuse items unchecked.
std::unique_ptr<SVxPreloadItem> CVxStreamingVideoSourcePreloader::createItem(
    const CVxEngineTimeline& root, const SClipEntry& entry, int category, const SVxReaderClip* countedOn)
{
    const CVxEngineClip& clip = *entry.clip;
    auto item = std::make_unique<SVxPreloadItem>();
    item->clip = SVxReaderClip::of(clip, entry.timelineId);
    item->path = clip.filePath;
    item->isVideo = clip.mediaKind == VxSourceVideoClip;
    item->reuse = countedOn != nullptr;
    item->category = EVxPreloadCategory(category);
    item->timelineTime = entry.intervalStart;
    // An item that goes on with a reader opens nothing, so it needs no factory, size or preload
    // time. The worker skips it, and the hand-over looks its reader up through countedOn.
    if (countedOn) {
        item->countedOn = *countedOn;
        return item;
    }
    if (!item->isVideo) {
        item->imageFactory = m_source->imageReaders().factoryFor(clip.filePath);
        if (!item->imageFactory) {
            CVxMessageLogger().warning("Image Reader Factory is missing!");
            return nullptr;
        }
        // The size and rotation the clip's first read will ask for, so that it finds the frame decoded.
        item->imageSize = VxScaleUpToFullHd(root.videoResolution().width, root.videoResolution().height);
        item->imageRotation = clip.clipCallback ? clip.clipCallback->getExtraRotation() : 0;
        return item;
    }
    if (!m_source->ensureVideoReaderFactories())
        return nullptr;
    CVxVideoReaderPools& pools = m_source->readerPools();
    // The pool can differ from the category: a path that isCafPath accepts goes to the software
    // pool even when it was planned as hardware, while item->category keeps the planned value.
    item->pool = category == VxPreloadHardwareVideo ? VxHardwareReaderPool : VxSoftwareReaderPool;
    if (VxIsWebAVFilePath(clip.filePath))
        item->pool = VxWebReaderPool;
    else if (CVxVideoReaderPools::isCafPath(clip.filePath))
        item->pool = VxSoftwareReaderPool;
    item->factory = CVxVideoReaderPools::readerFactoryFor(pools.pool(item->pool), clip.filePath);
    if (!item->factory)
        return nullptr;
    // Lets openItem fall back to software when the hardware reader fails to open.
    if (item->pool == VxHardwareReaderPool)
        item->softwareFactory = CVxVideoReaderPools::readerFactoryFor(pools.pool(VxSoftwareReaderPool), clip.filePath);
    item->hasFileInfo = clip.clipCallback && clip.clipCallback->getAVFileInfo(&item->fileInfo);
    // A clip read faster than its file plays has its reader told the times it will be asked for.
    const bool fast = clip.reversed || (clip.hasSpeed && clip.speed > 1.0);
    // Cue times need the file info. Speed 2.0 qualifies, 0.5 does not, and a reversed clip
    // qualifies at any speed.
    if ((m_source->requestFlags() & VxSourcePlaybackKeyframeCues) && item->hasFileInfo && fast)
        item->cueTimes = m_source->preloadCueTimes(clip, item->fileInfo);
    // The source time of the first read: the mapped scan position if the clip was met midway, the
    // mapped effective start if that differs from sequenceIn, and otherwise the trim point. Mapped
    // times are held at 0 or above.
    std::int64_t firstRead = clip.trimIn;
    if (entry.preloadTime >= 0)
        firstRead = std::max<std::int64_t>(0, clip.timelineToSourceTime(entry.preloadTime));
    else if (clip.effectiveStart != clip.sequenceIn)
        firstRead = std::max<std::int64_t>(0, clip.timelineToSourceTime(clip.effectiveStart));
    // Decoded up to the frame that shows the first read's time, which the clip's start asks for.
    const SVxRational rate = item->hasFileInfo ? item->fileInfo.videoStreamInfo.frameRate : SVxRational { 0, 0 };
    // Without file info the rate is 0/0. The clamp keeps the time non-negative, and
    // openVideoReader passes on only such values.
    item->preloadTime = std::max<std::int64_t>(0, VxShownFrameSearch(firstRead, rate).windowStart());
    return item;
}

// Each group is settled in two passes, continuing clips before new ones. Every clip either takes
// over a resident reader, gets an item that opens one, or is left out with a log message if no
// reader or room is found. The resident lists are rewritten only at the end, because all groups
// search them.
void CVxStreamingVideoSourcePreloader::buildBatches(const CVxEngineTimeline& root, std::vector<SClipGroup>& groups,
    std::int64_t windowStart, std::int64_t windowEnd, bool firstBatch)
{
    if (m_residentBuiltAt == kUnset)
        seedResidentLists();
    const CVxVideoReaderPools& pools = m_source->readerPools();
    // The entries must stand in the order of the category values, since both the capacities and
    // the lists are indexed by category.
    int capacity[VxPreloadCategoryCount] = { pools.pool(VxHardwareReaderPool).limit,
        pools.pool(VxSoftwareReaderPool).limit, m_source->imageReaders().limit(), pools.pool(VxWebReaderPool).limit };
    // The readers these batches count on, the newest first.
    ResidentList fresh[VxPreloadCategoryCount];
    const auto recordResident = [&](const SClipEntry& entry, int category, bool newReader) {
        const CVxEngineClip& clip = *entry.clip;
        // An image record is not removed when it is matched, so a second one for the same path
        // would only take up a place in the list. No capacity is used either.
        if (isImage(clip) && !newReader) {
            if (!listHoldsPath(fresh[category], clip.filePath) && !listHoldsPath(m_resident[category], clip.filePath))
                fresh[category].push_front(residentRecordOf(clip, entry.timelineId));
            return;
        }
        // The taking clip replaces the record that findResidentReader removed. Later clips then
        // measure the gap from this clip's end.
        fresh[category].push_front(residentRecordOf(clip, entry.timelineId));
        // Once this run has claimed all the room, the older readers can no longer be counted on.
        // With a limit of 2, the second recorded clip brings the count to 0 and clears the older
        // list.
        if (--capacity[category] <= 0)
            m_resident[category].clear();
    };

    std::vector<std::unique_ptr<SVxPreloadBatch>> made;
    for (const SClipGroup& group : groups) {
        auto batch = std::make_unique<SVxPreloadBatch>();
        batch->key = group.key;
        batch->windowStart = windowStart;
        batch->windowEnd = windowEnd;
        // Clips that go on first: they hold on to their readers before new clips count the room.
        for (const bool continuing : { true, false }) {
            for (const SClipEntry& entry : group.entries) {
                if (entry.continues != continuing)
                    continue;
                const CVxEngineClip& clip = *entry.clip;
                SVxReaderClip countedOn;
                // Must run before recordResident, which would otherwise enter the clip and let it
                // match its own new record.
                const int resident = findResidentReader(entry, firstBatch, fresh, &countedOn);
                if (resident >= 0) {
                    batch->items.push_back(createItem(root, entry, resident, &countedOn));
                    recordResident(entry, resident, false);
                    continue;
                }
                // No reader is opened for a clip that is already running; it is only reported, and
                // only if no list knows it.
                if (continuing) {
                    if (!isResidentAnywhere(entry, fresh)) {
                        CVxMessageLogger().warning()
                            << "Can not find cache file reader for contiguous clip for "
                            << (isImage(clip) ? "image clip" : "video Clip") << " path:" << clip.filePath;
                    }
                    continue;
                }
                const int category = chooseCategory(entry, capacity);
                if (category < 0) {
                    CVxMessageLogger().error()
                        << "Rech max file reader count for:" << (isImage(clip) ? " image" : " video");
                    continue;
                }
                // A null item is passed over before anything is recorded, so a missing factory
                // uses up no capacity.
                std::unique_ptr<SVxPreloadItem> item = createItem(root, entry, category, nullptr);
                if (!item)
                    continue;
                batch->items.push_back(std::move(item));
                recordResident(entry, category, true);
            }
        }
        // A group without items gives no batch, so there is nothing to open or wait for.
        if (!batch->items.empty())
            made.push_back(std::move(batch));
    }
    {
        // The batches were built without the lock, so the worker is held up only for this
        // insertion. Keys rise with the scan, so the map's order follows the timeline.
        const std::lock_guard<std::mutex> lock(m_lock);
        for (std::unique_ptr<SVxPreloadBatch>& batch : made)
            m_batches[batch->key] = std::move(batch);
    }
    // Must follow the loop, because it empties the fresh lists and replaces the ones the groups
    // were searched against.
    rebuildResidentLists(fresh, capacity, windowStart);
}

// Puts this run's records first and fills up with older ones while both the cap and the remaining
// capacity allow. With a hardware limit of 5 and 2 new readers, capacity is 3, so at most 3 older
// records stay. Records of this run are kept even beyond the cap.
void CVxStreamingVideoSourcePreloader::rebuildResidentLists(ResidentList (&fresh)[VxPreloadCategoryCount],
    const int (&capacity)[VxPreloadCategoryCount], std::int64_t windowStart)
{
    // Three categories have fixed caps; the web category follows the current limit of its pool.
    const int caps[VxPreloadCategoryCount]
        = { kResidentCaps[0], kResidentCaps[1], kResidentCaps[2], m_source->readerPools().pool(VxWebReaderPool).limit };
    for (int category = 0; category < VxPreloadCategoryCount; ++category) {
        ResidentList list = std::move(fresh[category]);
        int remaining = capacity[category];
        for (const SVxPreloadResidentRecord& record : m_resident[category]) {
            if (int(list.size()) >= caps[category] || remaining <= 0)
                break;
            // An older image record is dropped if its path is already listed, and it uses up no
            // capacity.
            if (category == VxPreloadImage && listHoldsPath(list, record.path))
                continue;
            list.push_back(record);
            --remaining;
        }
        m_resident[category] = std::move(list);
    }
    // Any value other than kUnset stops buildBatches from seeding the lists again.
    m_residentBuiltAt = windowStart;
}
