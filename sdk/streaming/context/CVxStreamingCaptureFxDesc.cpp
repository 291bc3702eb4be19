/*
 * Holds the effects and clips of a capture session and describes them to the engine. The factory
 * probes the clip files, fills the lists and makes the clip callbacks; the engine then asks by
 * row, track or item index. Time ranges are worked out at query time from the stream times, from
 * pending timed effects that start when first queried, and from in and out points stored on the
 * instances. Separate locks guard the stream times, the timed effects and the file information
 * cache.
 */
#include "CVxStreamingCaptureFxDesc.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingCaptureFxClipCallback_p.h"
#include "CVxStreamingCaptureFxVideoTrackCallback_p.h"
#include "SVxEffectQueryInfo.h"
#include "VxDescribeEffectInstance.h"
#include "VxGetAVFileInfo.h"

namespace {

// The spelling of these keys is part of the lookup: a value stored on an instance under another
// spelling would not be found.
const CVxByteArray kStreamTimeKey("capture-filter-in-steram-time");
const CVxByteArray kUserStreamTimeKey("capture-filter-in-steram-time-user-set");
const CVxByteArray kEffectInKey("capture-filter-effect-in");
const CVxByteArray kEffectOutKey("capture-filter-effect-out");
// Effects that draw through an effect object get it made for the engine.
constexpr std::uint32_t kNeedsEffectObject = 0x4;

// Tests for a negative index before the cast to unsigned, so both ends of the range are covered.
// The pointer is into the list and lasts while the list is unchanged.
template <typename Entry> const Entry* entryAt(const std::vector<Entry>& list, std::int64_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void appendIndexes(std::size_t count, std::vector<std::int64_t>* out)
{
    if (!out)
        return;
    for (std::size_t i = 0; i < count; ++i)
        out->push_back(std::int64_t(i));
}

} // namespace

// Answers null, before anything is built, when a capture, held or timeline entry has no instance.
// A clip that cannot be used is merely left out.
CVxRefPtr<CVxStreamingCaptureFxDesc> VxCreateStreamingCaptureFxDesc(
    std::int64_t imageDuration, const SVxCaptureFxLists& lists, IVxEffectContextReleaser* owner)
{
    const auto hasNull = [](const auto& entries) {
        for (const auto& entry : entries) {
            if (!entry.instance)
                return true;
        }
        return false;
    };
    // The destructor and applyItemSettings use these instances without a null test and rely on
    // this check.
    if (hasNull(lists.captureEffects) || hasNull(lists.heldEffects) || hasNull(lists.timelineEffects))
        return nullptr;
    CVxRefPtr<CVxStreamingCaptureFxDesc> description(new CVxStreamingCaptureFxDesc());
    CVxStreamingCaptureFxDesc& d = *description;
    // Clips are added before the callbacks are made, because the callback count follows the clips
    // that were accepted, not those that were passed in.
    d.addClips(lists.lowerClips, imageDuration, &d.m_lowerClips, &d.m_lowerClipEffects);
    d.addClips(lists.upperClips, imageDuration, &d.m_upperClips, &d.m_upperClipEffects);
    // Row 0 is the capture clip and has exactly one callback. The callbacks keep a plain pointer
    // to the description and read its lists when asked, so the effect lists can be filled in
    // afterwards.
    d.m_clipCallbacks[0].push_back(std::make_unique<CVxStreamingCaptureFxClipCallback>(&d, 0, 0));
    for (std::size_t i = 0; i < d.m_lowerClips.size(); ++i)
        d.m_clipCallbacks[2].push_back(std::make_unique<CVxStreamingCaptureFxClipCallback>(&d, 2, int(i)));
    for (std::size_t i = 0; i < d.m_upperClips.size(); ++i)
        d.m_clipCallbacks[1].push_back(std::make_unique<CVxStreamingCaptureFxClipCallback>(&d, 1, int(i)));
    d.m_captureEffects = lists.captureEffects;
    d.m_heldEffects = lists.heldEffects;
    d.m_trackEffects[1] = lists.upperTrackEffects;
    d.m_trackEffects[2] = lists.lowerTrackEffects;
    d.m_timelineEffects = lists.timelineEffects;
    d.m_owner = owner;
    return description;
}

CVxStreamingCaptureFxDesc::CVxStreamingCaptureFxDesc()
{
    // Tracks 0, 1 and 2 are the capture, upper and lower rows, the same numbers the clip callbacks
    // use.
    for (int track = 0; track < 3; ++track)
        m_trackCallbacks[track] = std::make_unique<CVxStreamingCaptureFxVideoTrackCallback>(this, track);
}

// Detaches the effects marked for it from the owner's context while the lists still hold their
// instances.
CVxStreamingCaptureFxDesc::~CVxStreamingCaptureFxDesc()
{
    for (const auto* list : { &m_captureEffects, &m_heldEffects }) {
        for (const SVxCaptureFxEntry& entry : *list) {
            if (entry.detach)
                entry.instance->detachEffect(m_owner);
        }
    }
}

// Clips and effects grow together, so one index serves both. With an unreadable first file and a
// good second one, the second becomes clip 0 and its effects are list 0.
void CVxStreamingCaptureFxDesc::addClips(const std::vector<SVxCaptureClipEntry>& entries, std::int64_t imageDuration,
    std::vector<SClip>* clips, std::vector<std::vector<CVxRefPtr<CVxAppFxInstance>>>* effects)
{
    for (const SVxCaptureClipEntry& entry : entries) {
        SVxAVFileInfo info {};
        if (!getClipAVFileInfo(entry.path, &info)) {
            CVxMessageLogger().error() << "Failed to get AV file information for " << entry.path;
            continue;
        }
        // These clips supply pictures, so a file with sound alone is refused.
        if (info.avFileType == VxAVFileTypeAudio) {
            CVxMessageLogger().error() << "Invalid file type for " << entry.path;
            continue;
        }
        // An image has no length of its own and takes imageDuration; other files keep their probed
        // duration.
        clips->push_back({ entry.path, info.avFileType == VxAVFileTypeImage ? imageDuration : info.duration });
        effects->push_back(entry.effects);
    }
}

// A row outside 0 to 2 gives null silently; a bad index within a row is logged as well.
SVxClipCallback* CVxStreamingCaptureFxDesc::getClipCallback(int row, int index) const
{
    if (row < 0 || row > 2)
        return nullptr;
    if (index < 0 || std::size_t(index) >= m_clipCallbacks[row].size()) {
        CVxMessageLogger().error("Clip index out of range!");
        return nullptr;
    }
    return m_clipCallbacks[row][std::size_t(index)].get();
}

SVxTrackCallback* CVxStreamingCaptureFxDesc::getTrackCallback(int index) const
{
    return index >= 0 && index <= 2 ? m_trackCallbacks[index].get() : nullptr;
}

// Row 1 is the upper list and any other row reads the lower one. The index is not checked here, so
// it must come from an existing clip.
const std::vector<CVxRefPtr<CVxAppFxInstance>>& CVxStreamingCaptureFxDesc::clipEffects(int row, int index) const
{
    return row == 1 ? m_upperClipEffects[std::size_t(index)] : m_lowerClipEffects[std::size_t(index)];
}

// Both ends are set under one exclusive lock; readers share the lock and do not hold each other
// up.
void CVxStreamingCaptureFxDesc::setStreamRange(std::int64_t start, std::int64_t end)
{
    const std::unique_lock<std::shared_mutex> lock(m_streamTimeLock);
    m_streamStart = start;
    m_streamEnd = end;
}

std::int64_t CVxStreamingCaptureFxDesc::streamStart() const
{
    const std::shared_lock<std::shared_mutex> lock(m_streamTimeLock);
    return m_streamStart;
}

std::int64_t CVxStreamingCaptureFxDesc::streamEnd() const
{
    const std::shared_lock<std::shared_mutex> lock(m_streamTimeLock);
    return m_streamEnd;
}

void CVxStreamingCaptureFxDesc::setCurrentStreamTime(std::int64_t time)
{
    const std::unique_lock<std::shared_mutex> lock(m_streamTimeLock);
    m_currentStreamTime = time;
}

std::int64_t CVxStreamingCaptureFxDesc::currentStreamTime() const
{
    const std::shared_lock<std::shared_mutex> lock(m_streamTimeLock);
    return m_currentStreamTime;
}

// Only the duration is stored; the start is set by timedRange at the first query. Adding an index
// again replaces a duration still waiting, or restarts an effect that has already run. Groups 1
// and 2 are the tracks, and kTimelineGroup is the timeline.
void CVxStreamingCaptureFxDesc::addPendingTimedEffect(int group, std::int64_t index, std::int64_t duration)
{
    if (group < 0 || group > kTimelineGroup)
        return;
    const std::lock_guard<std::mutex> lock(m_timedMutex);
    m_timed[group].pending[index] = duration;
}

// Failed probes are not stored, so a file that becomes readable later is found by a later call.
bool CVxStreamingCaptureFxDesc::getClipAVFileInfo(const CVxString& path, SVxAVFileInfo* out)
{
    if (!out)
        return false;
    {
        const std::lock_guard<std::mutex> lock(m_infoCacheMutex);
        const auto cached = m_infoCache.find(path);
        if (cached != m_infoCache.end()) {
            *out = cached->second;
            return true;
        }
    }
    // The lock is not held while the file is probed, so a slow file does not block lookups of
    // others. Two threads may then probe the same path; emplace keeps the first result and ignores
    // the second.
    SVxAVFileInfo probed {};
    if (!VxGetAVFileInfo(path, &probed, 0))
        return false;
    const std::lock_guard<std::mutex> lock(m_infoCacheMutex);
    m_infoCache.emplace(path, probed);
    *out = probed;
    return true;
}

// The first query fixes the window and later ones repeat it. A duration of 2000000 first queried
// at stream time 5000000 gives 5000000 to 7000000, however far the stream has moved on since. An
// index never added gets a default range.
CVxStreamingCaptureFxDesc::SRange CVxStreamingCaptureFxDesc::timedRange(int group, std::int64_t index)
{
    const std::lock_guard<std::mutex> lock(m_timedMutex);
    STimedEffects& timed = m_timed[group];
    const auto pending = timed.pending.find(index);
    if (pending != timed.pending.end()) {
        // Takes the stream time lock while m_timedMutex is held. Code that needs both must take
        // them in this order to avoid a deadlock.
        const std::int64_t now = currentStreamTime();
        const SRange range { now, now + pending->second };
        // The duration was read into range above, since erasing ends the iterator's validity.
        timed.pending.erase(pending);
        timed.started[index] = range;
        return range;
    }
    const auto started = timed.started.find(index);
    return started != timed.started.end() ? started->second : SRange();
}

// The stream time an effect's in and out points count from: the user-set time first, then the
// stored one, else the current time. The current time is then stored on the instance, so the base
// stays put from then on, even for another description that uses the same instance.
std::int64_t CVxStreamingCaptureFxDesc::filterBase(CVxAppFxInstance* instance) const
{
    const CVxVariant userSet = instance->getExprVar(kUserStreamTimeKey);
    if (userSet.isValid())
        return userSet.toLongLong();
    const CVxVariant stored = instance->getExprVar(kStreamTimeKey);
    if (stored.isValid())
        return stored.toLongLong();
    const std::int64_t now = currentStreamTime();
    instance->setExprVar(kStreamTimeKey, CVxVariant(static_cast<long long>(now)));
    return now;
}

bool CVxStreamingCaptureFxDesc::describeInstance(CVxAppFxInstance* instance, SVxEffectQueryInfo* out)
{
    if (!instance || !out)
        return false;
    // Filled in a local first, so out is untouched when the description fails.
    SVxEffectQueryInfo found;
    if (!VxDescribeEffectInstance(instance, kNeedsEffectObject, &found))
        return false;
    // reset takes over a count, so one is added for it first.
    instance->addRef();
    found.instance.reset(instance);
    *out = std::move(found);
    return true;
}

void CVxStreamingCaptureFxDesc::collectRenderItems(std::vector<std::int64_t>* out)
{
    appendIndexes(m_timelineEffects.size(), out);
}

// Three ranges are tried, the later replacing the earlier: the whole stream, the timed window, and
// a caption's or sticker's own in and out points.
bool CVxStreamingCaptureFxDesc::getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out)
{
    const SVxCaptureTimelineFxEntry* entry = entryAt(m_timelineEffects, itemId);
    if (!entry || !describeInstance(entry->instance.get(), out))
        return false;
    const bool caption = entry->flags[SVxCaptureTimelineFxEntry::kCaption] != 0;
    const bool sticker = entry->flags[SVxCaptureTimelineFxEntry::kSticker] != 0;
    out->caption = caption;
    out->sticker = sticker;
    SRange range { streamStart(), streamEnd() };
    // Asking for the window also starts a waiting timed effect, even if the caption or sticker
    // range below then replaces it.
    if (entry->flags[SVxCaptureTimelineFxEntry::kTimed])
        range = timedRange(kTimelineGroup, itemId);
    CVxAppFxInstance* instance = entry->instance.get();
    const std::int64_t in = instance->getExprVar(kEffectInKey).toLongLong();
    const std::int64_t outPoint = instance->getExprVar(kEffectOutKey).toLongLong();
    // With a base of 10000000, in 0 and out 3000000, the item runs from 10000000 to 13000000. An
    // empty or reversed pair leaves the range chosen above.
    if ((caption || sticker) && in < outPoint) {
        const std::int64_t base = filterBase(instance);
        range = { base + in, base + outPoint };
    }
    out->inPoint = range.in;
    out->outPoint = range.out;
    return true;
}

bool CVxStreamingCaptureFxDesc::applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings)
{
    const SVxCaptureTimelineFxEntry* entry = entryAt(m_timelineEffects, itemId);
    if (!entry || !settings)
        return false;
    entry->instance->applyToSettings(settings);
    return true;
}

bool CVxStreamingCaptureFxDesc::getGraphCompositorAt(std::int64_t, SVxGraphCompositorInfo*)
{
    return false;
}

// Nothing is cached here: lookups report -1 and setCachedObject drops what it is given.
std::int64_t CVxStreamingCaptureFxDesc::getCachedObject(std::int64_t*, std::int64_t*, CVxRefPtr<CVxRefCountedObjBase>*)
{
    return -1;
}

void CVxStreamingCaptureFxDesc::setCachedObject(std::int64_t, CVxRefCountedObjBase*) { }

// The track must be a valid row, as it picks the list unchecked. It also serves as the timed
// group, which keeps equal indexes on different tracks apart.
bool CVxStreamingCaptureFxDesc::describeTrackEffect(int track, std::int64_t index, SVxEffectQueryInfo* out)
{
    const SVxCaptureTrackFxEntry* entry = entryAt(m_trackEffects[track], index);
    if (!entry || !describeInstance(entry->instance.get(), out))
        return false;
    const SRange range = entry->flags[0] ? timedRange(track, index) : SRange { streamStart(), streamEnd() };
    out->inPoint = range.in;
    out->outPoint = range.out;
    return true;
}

bool CVxStreamingCaptureFxDesc::describeCaptureEffect(std::int64_t index, SVxEffectQueryInfo* out)
{
    const SVxCaptureFxEntry* entry = entryAt(m_captureEffects, index);
    if (!entry || !describeInstance(entry->instance.get(), out))
        return false;
    CVxAppFxInstance* instance = entry->instance.get();
    const std::int64_t in = instance->getExprVar(kEffectInKey).toLongLong();
    std::int64_t outPoint = instance->getExprVar(kEffectOutKey).toLongLong();
    // Without a positive out point the effect runs on for kStreamSpan from its in point.
    if (outPoint < 1)
        outPoint = in + kStreamSpan;
    // With a base of 10000000, a stream start of 4000000, in 500000 and out 2500000, the start is
    // 6000000 and the effect runs from 6500000 to 8500000 in clip time. If in is not below out,
    // the points from describeInstance stay.
    if (in < outPoint) {
        // Relative to the capture clip, which starts at the stream start.
        const std::int64_t start = filterBase(instance) - streamStart();
        out->inPoint = start + in;
        out->outPoint = start + outPoint;
    }
    out->clipTrimUsed = false;
    return true;
}
