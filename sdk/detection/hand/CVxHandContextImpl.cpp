#include "CVxHandContextImpl.h"

#include "CVxEvent.h"
#include "CVxHandContextImplWorker_p.h"
#include "CVxThread.h"
#include "CVxWaitableEvent.h"
#include "HandModel_generated.h"
#include "VxcDetectionPixelFormats.h"
#include "VxcHandMatching.h"
#include "VxcHandModelFile.h"
#include "VxcImagePlane.h"
#include "VxcLog.h"
#include "VxcModelFile.h"

namespace {

constexpr int kHandLoadFailure = 12;
constexpr float kHandMinMatchOverlap = 0.25f;
constexpr float kHandNestingLimit = 0.52f;

void logHandContext(const char* text, const int* value = nullptr)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), text);
    if (value)
        VxcLogLineAppendInt(&line, *value);
    VxcReleaseLogLine(&line);
}

const std::uint8_t* handBytes(const CVxByteArray& bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

} // namespace

void CVxHandContextImplWorker::customEvent(CVxEvent* event)
{
    if (event->type() != kDetectEvent)
        return;
    std::lock_guard<std::mutex> job(jobMutex);
    m_context->runDetectionJob();
}

CVxHandContextImpl::CVxHandContextImpl()
    : m_detectDone(std::make_unique<CVxWaitableEvent>(false, false))
{
}

CVxHandContextImpl::~CVxHandContextImpl()
{
    if (m_worker) {
        m_detectDone->set();
        m_worker->deleteLater();
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
    }
}

int CVxHandContextImpl::init(const char* modelPath, const SVxcHandConfig& config)
{
    if (m_initialised) {
        const int mode = m_config.runMode;
        logHandContext("hand detector had init already, mode: ", &mode);
        return 0;
    }
    m_config = config;
    if (!VxcReadModelFile(modelPath, &m_fileBytes))
        return kHandLoadFailure;
    const VxcHand::HandModel* root
        = VxcAcceptHandModel(handBytes(m_fileBytes), static_cast<std::size_t>(m_fileBytes.size()));
    SVxcHandNetDescription detector;
    if (!root || !VxcReadHandNetDescription(*root->dt(), m_scoreThreshold, &detector))
        return kHandLoadFailure;
    m_detectorBytes = VxcUnpackHandNetwork(*root->dt_model());
    m_trackerBytes = VxcUnpackHandNetwork(*root->tk_model());
    m_network = std::make_unique<CVxHandInference>();
    const int detectorCode = m_network->init(handBytes(m_detectorBytes), static_cast<std::size_t>(m_detectorBytes.size()),
        detector.mean, detector.scale, detector.inputName, detector.outputNames, -1, -1, detector.params,
        m_config.detectThreads);
    if (detectorCode != 0)
        return detectorCode;
    if (m_config.runMode == 1) {
        m_initialised = true;
        return 0;
    }
    SVxcHandNetDescription tracker;
    if (!VxcReadHandNetDescription(*root->tk(), m_scoreThreshold, &tracker))
        return kHandLoadFailure;
    m_tracker = std::make_unique<CVxHandTracker>();
    const int trackerCode = m_tracker->init(handBytes(m_trackerBytes), static_cast<std::size_t>(m_trackerBytes.size()),
        tracker.mean, tracker.scale, tracker.inputName, tracker.outputNames, -1, -1, tracker.params,
        m_config.trackThreads);
    if (trackerCode != 0)
        return trackerCode;
    m_worker = new CVxHandContextImplWorker(this);
    m_thread = new CVxThread();
    m_thread->setObjectName(CVxString::fromLatin1("hand rect generator"));
    m_worker->moveToThread(m_thread);
    m_thread->start(CVxThread::NormalPriority);
    m_initialised = true;
    return 0;
}

int CVxHandContextImpl::detect(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
    std::vector<SVxcHandResult>* results)
{
    if (!VxcIsDetectionPixelFormat(pixelFormat))
        return 5;
    results->clear();
    // The facade holds initialised contexts only; one made otherwise has no network to run.
    if (!m_initialised)
        return 0;
    if (m_config.runMode != 1)
        return detectAndTrack(image, width, height, pixelFormat, rotationCode, results);
    const int code = m_network->run(image, width, height, pixelFormat, rotationCode, results);
    if (code != 0)
        return code;
    for (std::size_t index = 0; index < results->size(); ++index)
        (*results)[index].handId = static_cast<std::int64_t>(index);
    return 0;
}

int CVxHandContextImpl::detectAndTrack(const SVxImagePlanes& image, int width, int height, int pixelFormat,
    int rotationCode, std::vector<SVxcHandResult>* results)
{
    const bool busy = !m_worker->jobMutex.try_lock();
    if (!busy)
        m_worker->jobMutex.unlock();
    const SVxcHandFrameDecision decision = VxcScheduleHandFrame(&m_counters, width, height, rotationCode, busy,
        !m_trackedIds.empty(), m_idleDetectInterval, m_redetectInterval);
    int code = 0;
    switch (decision.work) {
    case EVxcHandFrameWork::Busy:
    case EVxcHandFrameWork::Idle:
        break;
    case EVxcHandFrameWork::IdleAndClear: {
        std::lock_guard<std::mutex> lock(m_handContextMutex);
        m_worker->published.clear();
        break;
    }
    case EVxcHandFrameWork::Detect:
        code = postDetection(image, width, height, pixelFormat, rotationCode);
        break;
    case EVxcHandFrameWork::Track:
        code = trackHands(image, width, height, pixelFormat, rotationCode);
        break;
    }
    if (code != 0)
        return code;
    if (m_workerError != 0) {
        // Reported once, as the face context does.
        const int error = m_workerError;
        m_workerError = 0;
        return error;
    }
    if (decision.geometryChanged)
        return 0;
    std::lock_guard<std::mutex> lock(m_handContextMutex);
    for (const auto& hand : m_worker->published)
        results->push_back(hand.second);
    return 0;
}

int CVxHandContextImpl::postDetection(
    const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode)
{
    if (!m_frameCopy.ensureCapacity(width, height, { pixelFormat })
        || !m_frameCopy.setGeometry(pixelFormat, width, height, rotationCode))
        return 13;
    VxcCopyImage(&image, &m_frameCopy.planes, pixelFormat, width, height);
    CVxObject::postEvent(m_worker, new CVxEvent(CVxHandContextImplWorker::kDetectEvent));
    m_detectDone->wait(CVxWaitableEvent::WaitForever);
    return 0;
}

int CVxHandContextImpl::trackHands(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode)
{
    bool lost = false;
    for (const std::int64_t id : m_trackedIds) {
        SVxcHandResult& entry = m_tracked[id];
        bool found = false;
        std::int32_t rect[4] = {};
        SVxcHandResult record {};
        const int code = m_tracker->track(
            image, width, height, pixelFormat, rotationCode, id, entry.rect, entry, &found, rect, &record);
        if (code != 0)
            return code;
        if (found)
            entry = record;
        else
            lost = true;
    }
    {
        std::lock_guard<std::mutex> lock(m_handContextMutex);
        m_worker->published = m_tracked;
    }
    if (lost) {
        m_counters.trackedFrames = 0;
        m_counters.missCount = 0;
        m_trackedIds.clear();
        m_tracked.clear();
    } else {
        ++m_counters.trackedFrames;
    }
    return 0;
}

void CVxHandContextImpl::runDetectionJob()
{
    if (m_frameCopy.width <= 0) {
        logHandContext("buffer for detect invalid.");
        return;
    }
    std::vector<SVxcHandResult> detections;
    const int code = m_network->run(m_frameCopy.planes, m_frameCopy.width, m_frameCopy.height,
        m_frameCopy.pixelFormat, m_frameCopy.rotation, &detections);
    if (code != 0) {
        m_workerError = code;
        m_detectDone->set();
        return;
    }
    std::vector<SVxcRect> boxes;
    for (const SVxcHandResult& hand : detections)
        boxes.push_back({ hand.rect[0], hand.rect[1], hand.rect[2], hand.rect[3] });
    std::map<std::int64_t, SVxcHandResult> previous;
    {
        std::lock_guard<std::mutex> lock(m_handContextMutex);
        previous = m_worker->published;
    }
    const std::map<std::size_t, std::int64_t> matches
        = matchHandsToTracks(boxes, previous, kHandMinMatchOverlap, kHandNestingLimit);
    m_trackedIds.clear();
    m_tracked.clear();
    std::uint64_t newIds = 0;
    for (std::size_t index = 0; index < detections.size(); ++index) {
        const auto match = matches.find(index);
        const std::int64_t id
            = match != matches.end() ? match->second : static_cast<std::int64_t>(m_nextHandId + newIds++);
        m_trackedIds.push_back(id);
        const auto known = previous.find(id);
        SVxcHandResult record = known != previous.end() ? known->second : detections[index];
        record.handId = id;
        m_tracked[id] = record;
    }
    m_nextHandId += newIds;
    m_tracker->keepIds(m_trackedIds);
    m_counters.missCount = detections.empty() ? m_counters.missCount + 1 : 0;
    m_detectDone->set();
}

int CVxHandContextImpl::setParam(int value)
{
    m_param = value < 0 ? 1 : value;
    return m_param;
}
