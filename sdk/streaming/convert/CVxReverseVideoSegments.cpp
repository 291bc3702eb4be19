#include "CVxReverseVideoSegments_p.h"

#include "CVxMessageLogger.h"
#include "VxFileConvertEvents_p.h"
#include "VxMakePath.h"
#include "VxStreamTime.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::int64_t kSegmentLength = 1000000;
// A last frame shown longer than this is written twice, so that players do not stretch it.
constexpr std::int64_t kLongLastFrame = 100000;

// "reverseconvert_" + a number of the process, counted from 1.
CVxString nextCacheFilePath(const CVxString& folder)
{
    static std::atomic<unsigned long long> counter { 0 };
    const unsigned long long number = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return folder + CVxString::fromLatin1("reverseconvert_") + CVxString::number(number)
        + CVxString::fromLatin1(".tmp");
}

} // namespace

CVxReverseVideoSegments::CVxReverseVideoSegments(IVxReverseSegmentsOwner* owner)
    : m_owner(owner)
{
}

CVxReverseVideoSegments::~CVxReverseVideoSegments()
{
    clear();
}

void CVxReverseVideoSegments::start(std::int64_t start, std::int64_t end, std::int64_t frameDuration,
    int framesInMemory, const CVxString& cacheFolder, IVxVideoFrameAllocator* allocator)
{
    clear();
    m_start = start;
    m_end = end;
    m_frameDuration = frameDuration;
    m_framesInMemory = std::max(0, framesInMemory);
    m_cacheFolder = cacheFolder;
    if (allocator)
        allocator->AddRef();
    m_allocator.reset(allocator);
    m_segmentStart = VxNoStreamTime;
    m_segmentActualStart = end;
    m_segmentEnd = end;
    m_nextSegmentRequested = false;
    m_previousPopped = end;
    m_outputTime = 0;
}

void CVxReverseVideoSegments::clear()
{
    // The last reference of a file clears and deletes it.
    m_current.reset();
    m_ready.clear();
    m_pool.clear();
}

std::int32_t CVxReverseVideoSegments::ProcessReverseSegment(IVxVideoFrame* frame, std::int64_t time, bool firstFrame)
{
    // A frame without a time cannot be placed; it counts as none.
    if (!frame || time == VxNoStreamTime) {
        frame = nullptr;
        time = m_segmentEnd;
    }
    if (firstFrame) {
        m_nextSegmentRequested = false;
        m_segmentActualStart = time;
    }
    if (time < m_segmentEnd) {
        CVxComPtr<IVxVideoFrame> prepared;
        const std::int32_t code = m_owner->PreprocessVideoFrame(frame, &prepared);
        if (code != 0 || !prepared) {
            CVxMessageLogger().error("PreprocessVideoFrame error!");
            m_owner->releaseVideoCredit();
            return code != 0 ? code : std::int32_t(VxConvertFailed);
        }
        if (!PushVideoFrameToCache(prepared.get(), time)) {
            CVxMessageLogger().error("PushVideoFrameToCache error!");
            m_owner->releaseVideoCredit();
            return VxConvertFailed;
        }
        popAndWrite(false);
        return 0;
    }
    const bool lastSegment = m_segmentStart != VxNoStreamTime && m_segmentStart <= m_start;
    if (!m_nextSegmentRequested && !lastSegment)
        requestNextSegment();
    if (m_current)
        m_ready.push_back(std::move(m_current));
    popAndWrite(lastSegment);
    return 0;
}

void CVxReverseVideoSegments::requestNextSegment()
{
    const std::int64_t begun = m_segmentActualStart;
    std::int64_t start = std::max(begun - kSegmentLength, m_start);
    if (begun >= m_segmentEnd) {
        // The segment gave no frame before its end: reach further back. The first segment's start
        // is not known, so that one reaches back two segment lengths.
        const std::int64_t length = m_segmentStart == VxNoStreamTime ? kSegmentLength : m_segmentEnd - m_segmentStart;
        start = std::max<std::int64_t>(0, begun - 2 * length);
    }
    // Any segment that reaches the range start is the last one, so that its reader keeps the
    // worker popping after its end.
    const bool last = start <= m_start;
    m_segmentStart = start;
    m_segmentActualStart = start;
    m_segmentEnd = begun;
    m_owner->startSegment(start, begun, last);
    m_nextSegmentRequested = true;
}

bool CVxReverseVideoSegments::PushVideoFrameToCache(IVxVideoFrame* frame, std::int64_t time)
{
    if (!m_current && !m_pool.empty()) {
        m_current = std::move(m_pool.front());
        m_pool.pop_front();
    }
    if (!m_current) {
        const CVxString path = nextCacheFilePath(m_cacheFolder);
        CVxRefPtr<CVxVideoFrameCacheFile> made(new CVxVideoFrameCacheFile(m_framesInMemory));
        if (m_cacheFolder.isEmpty() || !VxMakePath(path) || !made->open(path)) {
            CVxMessageLogger().error("PushVideoFrameToCache: open cache file failed!");
            return false;
        }
        m_current = std::move(made);
    }
    return m_current->append(frame, time);
}

void CVxReverseVideoSegments::popAndWrite(bool lastSegment)
{
    CVxComPtr<IVxVideoFrame> popped;
    std::int64_t time = 0;
    int result = CVxVideoFrameCacheFile::Empty;
    while (!m_ready.empty()) {
        result = m_ready.front()->PopVideoFrameFromCache(m_allocator.get(), &popped, &time);
        if (result != CVxVideoFrameCacheFile::Empty)
            break;
        CVxRefPtr<CVxVideoFrameCacheFile> emptied = std::move(m_ready.front());
        m_ready.pop_front();
        emptied->rewind();
        m_pool.push_back(std::move(emptied));
    }
    const CVxMessageLogger log;
    if (result == CVxVideoFrameCacheFile::Failed) {
        // Only this frame is lost; the next event pops the one before it.
        m_owner->releaseVideoCredit();
        return;
    }
    if (!popped) {
        if (lastSegment) {
            log.info("ProcessReverseSegment video stream is eos!");
            m_owner->endVideo();
        }
        m_owner->releaseVideoCredit();
        return;
    }
    const std::int64_t shownFrom = std::max(time, m_start);
    if (m_previousPopped <= m_start) {
        // The start of the range was reached.
        log.info("ProcessReverseSegment video stream is eos!");
        m_owner->endVideo();
        m_owner->releaseVideoCredit();
        return;
    }
    const std::int64_t shownFor = m_previousPopped - shownFrom;
    m_owner->writeVideoFrame(popped.get(), m_outputTime, false);
    if (lastSegment && noCachedFrameRemains() && shownFor > kLongLastFrame) {
        log.info("Last frame duration is too long, make repeat video frame");
        m_owner->writeVideoFrame(
            popped.get(), m_outputTime + shownFor - std::min(m_frameDuration, kLongLastFrame), true);
    }
    m_outputTime += shownFor;
    m_previousPopped = shownFrom;
}

bool CVxReverseVideoSegments::noCachedFrameRemains() const
{
    return m_ready.empty() || (m_ready.size() == 1 && m_ready.front()->isEmpty());
}
