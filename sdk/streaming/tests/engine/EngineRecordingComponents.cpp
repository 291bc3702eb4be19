#include "EngineRecordingComponents.h"

#include "CQelTexture.h"
#include "CVxOpenGLContext.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingComponentFactory.h"
#include "CVxThread.h"
#include "SVxStreamingOperation.h"
#include "VxBoundedWait.h"
#include "VxReaderTesting.h"
#include "VxStreamingComponentEvents.h"

#include <chrono>
#include <thread>

std::vector<SRecordedOperation> CRecordedVideoInput::operations() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_operations;
}

std::vector<SRecordedSourceFrame> CRecordedVideoInput::frames() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::vector<SRecordedChildRequest> CRecordedVideoInput::childRequests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_childRequests;
}

void CRecordedVideoInput::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_operations.clear();
    m_frames.clear();
    m_childRequests.clear();
}

bool CRecordedVideoInput::waitUntil(const std::function<bool(const CRecordedVideoInput&)>& check) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundedWaitMs);
    for (;;) {
        std::uint64_t seen = 0;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            seen = m_version;
        }
        // The check reads through the locking accessors.
        if (check(*this))
            return true;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_until(lock, deadline, [&] { return m_version != seen; }))
            return false;
    }
}

void CRecordedVideoInput::holdCredits(bool hold)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_holdCredits = hold;
}

int CRecordedVideoInput::heldCredits() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_heldCredits;
}

void CRecordedVideoInput::releaseHeldCredits(int count)
{
    CVxStreamingEngine* engine = nullptr;
    int released = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        released = std::min(count, m_heldCredits);
        m_heldCredits -= released;
        engine = m_engine;
    }
    for (int i = 0; engine && i < released; ++i)
        engine->releaseVideoCredit();
}

void CRecordedVideoInput::attachEngine(CVxStreamingEngine* engine)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_engine = engine;
}

void CRecordedVideoInput::changedLocked()
{
    ++m_version;
    m_changed.notify_all();
}

void CRecordedVideoInput::addOperation(const SRecordedOperation& operation)
{
    bool returnCredit = false;
    CVxStreamingEngine* engine = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_operations.push_back(operation);
        if (operation.main && m_holdCredits)
            ++m_heldCredits;
        returnCredit = operation.main && !m_holdCredits;
        engine = m_engine;
        changedLocked();
    }
    if (returnCredit && engine)
        engine->releaseVideoCredit();
}

void CRecordedVideoInput::addFrame(const SRecordedSourceFrame& frame)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.push_back(frame);
    changedLocked();
}

void CRecordedVideoInput::addChildRequest(const SRecordedChildRequest& request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_childRequests.push_back(request);
    changedLocked();
}

void CEngineJournal::record(const std::string& component, const std::string& what)
{
    CVxThread* current = CVxThread::currentThread();
    const std::string thread = current ? current->objectName().toStdString() : std::string();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back({ component, what, thread });
}

std::vector<SEngineJournalEntry> CEngineJournal::entries() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

std::vector<std::string> CEngineJournal::lines(const std::vector<std::string>& prefixes) const
{
    std::vector<std::string> lines;
    for (const SEngineJournalEntry& entry : entries()) {
        const std::string line = entry.component + " " + entry.what;
        bool wanted = prefixes.empty();
        for (const std::string& prefix : prefixes)
            wanted = wanted || line.compare(0, prefix.size(), prefix) == 0;
        if (wanted)
            lines.push_back(line);
    }
    return lines;
}

void CEngineJournal::clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    m_audio.clear();
}

void CEngineJournal::setStopDelay(const std::string& component, int milliseconds)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopDelays[component] = milliseconds;
}

int CEngineJournal::stopDelay(const std::string& component) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_stopDelays.find(component);
    return found == m_stopDelays.end() ? 0 : found->second;
}

void CEngineJournal::setSourceResolution(const SVxVideoResolution& resolution)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_sourceResolution = resolution;
}

SVxVideoResolution CEngineJournal::sourceResolution() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_sourceResolution;
}

void CEngineJournal::keepAudio(const std::string& component, IVxAudioSamples* samples, std::int64_t streamTime)
{
    samples->AddRef();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_audio.push_back({ component, CVxComPtr<IVxAudioSamples>(samples), streamTime });
}

std::vector<SKeptAudio> CEngineJournal::keptAudio() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_audio;
}

void CEngineJournal::setHoldAudioCredits(bool hold)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_holdAudioCredits = hold;
}

bool CEngineJournal::holdsAudioCredits() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_holdAudioCredits;
}

namespace {

// What the consumers of mixed audio do with a buffer: keep it, and give its credit back.
void consumeAudio(CEngineJournal& journal, CVxStreamingEngine* engine, const std::string& name,
    IVxAudioSamples* samples, std::int64_t streamTime)
{
    journal.record(name, "audio " + std::to_string(streamTime));
    journal.keepAudio(name, samples, streamTime);
    if (!journal.holdsAudioCredits())
        engine->releaseAudioCredit();
}

// What every recording component does with the events that reach it.
void recordComponentEvent(CEngineJournal& journal, const std::string& name, CVxEvent* event)
{
    if (event->type() != VxEventComponentSyncRequest) {
        std::string what = std::to_string(event->type());
        if (event->type() == VxEventVideoSourceStartPlayback) {
            const auto& start = *static_cast<CVxVideoSourceStartPlaybackEvent*>(event);
            what += " " + std::to_string(start.start) + ".." + std::to_string(start.end) + " flags "
                + std::to_string(start.flags);
        } else if (event->type() == VxEventAudioSourceStartPlayback && name == "audio source") {
            const auto& start = *static_cast<CVxAudioSourceStartPlaybackEvent*>(event);
            what += " " + std::to_string(start.start) + ".." + std::to_string(start.end) + " flags "
                + std::to_string(start.flags);
        }
        journal.record(name, what);
        return;
    }
    auto* request = static_cast<CVxStreamingSyncRequestEvent*>(event);
    const bool stop = request->kind == CVxStreamingSyncRequestEvent::Stop;
    journal.record(name, (stop ? "stop " : "reclaim ") + std::to_string(request->flags));
    const int delay = stop ? journal.stopDelay(name) : 0;
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    request->reply();
}

class CRecordingVideoSource : public IVxEngineVideoSource {
public:
    CRecordingVideoSource(std::shared_ptr<CEngineJournal> journal, std::unique_ptr<SQelOglContextInitParams> gpu)
        : m_journal(std::move(journal))
        , m_gpu(std::move(gpu))
    {
    }
    void queueSeekRequest(std::int32_t timelineId, std::int64_t time, std::int32_t liveWindowId,
        const SVxVideoResolution& resolution, std::int32_t flags) override
    {
        m_journal->setSourceResolution(resolution);
        m_journal->record("video source",
            "seek " + std::to_string(timelineId) + " " + std::to_string(time) + " window "
                + std::to_string(liveWindowId) + " flags " + std::to_string(flags));
    }
    VxResult pushBufferCaptureFrame(IVxVideoFrame*, std::int64_t time) override
    {
        m_journal->record("video source", "buffer capture frame " + std::to_string(time));
        return VxResultSuccess;
    }

protected:
    void customEvent(CVxEvent* event) override
    {
        // Started on its own thread, where its GPU context now lives.
        if (event->type() == VxEventComponentStartUp)
            m_journal->record("video source", m_gpu->glContext->thread() == thread() ? "gpu here" : "gpu elsewhere");
        if (event->type() == VxEventVideoSourceStartPlayback)
            m_journal->setSourceResolution(static_cast<CVxVideoSourceStartPlaybackEvent*>(event)->resolution);
        recordComponentEvent(*m_journal, "video source", event);
    }

private:
    std::shared_ptr<CEngineJournal> m_journal;
    std::unique_ptr<SQelOglContextInitParams> m_gpu;
};

SRecordedSourceFrame recordedFrameOf(const CVxVideoProcessorNotifyFrameEvent& event)
{
    SRecordedSourceFrame recorded;
    recorded.streamingNumber = event.streamingNumber;
    recorded.streamTime = event.streamTime;
    if (const CVxSourceVideoFrameDesc* desc = event.desc.get()) {
        recorded.clipIndex = desc->sourceIndex;
        recorded.graphId = desc->value2;
        recorded.image = desc->flags & 0x1;
        recorded.seeking = desc->flags & 0x2;
    }
    IVxVideoFrame* frame = event.frame.get();
    if (!frame)
        return recorded;
    recorded.hasFrame = true;
    recorded.onGpu = frame->GetMemoryLocation() == VxMemoryLocationGpu;
    recorded.bottomUp = recorded.onGpu && frame->GetTexture() && frame->GetTexture()->IsFlipped() == 1;
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    recorded.width = int(position.width);
    recorded.height = int(position.height);
    frame->GetProxyScale(&recorded.proxyScale);
    if (!recorded.onGpu)
        recorded.frameNumber = frameNumberOf(frame);
    return recorded;
}

class CRecordingVideoProcessor : public IVxEngineVideoProcessor {
public:
    // keepsVideoInput: the processor of a real video source, whose work it keeps and whose credits
    // it returns.
    CRecordingVideoProcessor(std::shared_ptr<CEngineJournal> journal, CVxStreamingEngine* engine,
        std::unique_ptr<SQelOglContextInitParams> gpu, bool keepsVideoInput)
        : m_journal(std::move(journal))
        , m_gpu(std::move(gpu))
        , m_keepsVideoInput(keepsVideoInput)
    {
        if (m_keepsVideoInput)
            m_journal->videoInput().attachEngine(engine);
    }
    void setCompileMode(bool compile) override
    {
        m_journal->record("video processor", compile ? "compile mode on" : "compile mode off");
    }

protected:
    void customEvent(CVxEvent* event) override
    {
        if (m_keepsVideoInput)
            keepVideoInput(event);
        recordComponentEvent(*m_journal, "video processor", event);
    }

private:
    void keepVideoInput(CVxEvent* event)
    {
        CRecordedVideoInput& input = m_journal->videoInput();
        switch (event->type()) {
        case VxEventProcessorStreamingOperation: {
            const std::unique_ptr<SVxStreamingOperation> operation
                = static_cast<CVxVideoProcessorStreamingOperationEvent*>(event)->takeOperation();
            if (!operation)
                return;
            input.addOperation(
                SRecordedOperation { operation->streamingNumber, operation->graphId, operation->main, operation->grab,
                    operation->streamTime, operation->timeline ? operation->timeline->id() : -1, operation->outputId });
            return;
        }
        case VxEventProcessorSourceFrame:
            input.addFrame(recordedFrameOf(*static_cast<CVxVideoProcessorNotifyFrameEvent*>(event)));
            return;
        case VxEventProcessorNotifyTimeline: {
            const auto& link = *static_cast<CVxVideoProcessorNotifyTimelineEvent*>(event);
            input.addChildRequest(SRecordedChildRequest {
                link.streamingNumber, link.receivingGraphId, link.attachedGraphId, link.nodeId });
            return;
        }
        default:
            return;
        }
    }

    std::shared_ptr<CEngineJournal> m_journal;
    std::unique_ptr<SQelOglContextInitParams> m_gpu;
    const bool m_keepsVideoInput;
};

class CRecordingAudioSource : public CVxStreamingComponent {
public:
    explicit CRecordingAudioSource(std::shared_ptr<CEngineJournal> journal)
        : m_journal(std::move(journal))
    {
    }

protected:
    void customEvent(CVxEvent* event) override { recordComponentEvent(*m_journal, "audio source", event); }

private:
    std::shared_ptr<CEngineJournal> m_journal;
};

class CRecordingOutput : public IVxEngineOutput {
public:
    CRecordingOutput(std::shared_ptr<CEngineJournal> journal, CVxStreamingEngine* engine)
        : m_journal(std::move(journal))
        , m_engine(engine)
    {
    }
    void startPlayback(CVxEngineTimeline*, std::int64_t start, CVxPlaybackTimeMap*, std::int32_t outputMode,
        bool withAudio, bool withVideo) override
    {
        m_journal->record("output",
            "start " + std::to_string(start) + " mode " + std::to_string(outputMode)
                + (withAudio ? "" : " without audio") + (withVideo ? "" : " without video"));
    }
    void stopPlayback() override { m_journal->record("output", "stop"); }
    void queueVideoFrame(IVxVideoFrame*, std::int64_t streamTime, const SVxPresentedFrameInfo*) override
    {
        m_journal->record("output", "video " + std::to_string(streamTime));
    }
    void queueAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime) override
    {
        consumeAudio(*m_journal, m_engine, "output", samples, streamTime);
    }
    bool isFrameAhead(std::int64_t streamTime) override
    {
        const std::int64_t clock = m_journal->outputClock();
        return clock == VxNoStreamTime || streamTime > clock;
    }
    std::int64_t currentStreamTime() override { return m_journal->outputClock(); }
    void endVideo() override { m_journal->record("output", "end video"); }
    void endAudio() override { m_journal->record("output", "end audio"); }
    void shutDown() override
    {
        m_journal->record("output", "shut down");
        quit();
    }

private:
    std::shared_ptr<CEngineJournal> m_journal;
    CVxStreamingEngine* m_engine;
};

class CRecordingFileWriter : public IVxEngineFileWriter {
public:
    CRecordingFileWriter(std::shared_ptr<CEngineJournal> journal, CVxStreamingEngine* engine,
        std::unique_ptr<SQelOglContextInitParams> gpu)
        : m_journal(std::move(journal))
        , m_engine(engine)
        , m_gpu(std::move(gpu))
    {
    }
    void start(const CVxString& path, std::int64_t start, std::int64_t end, const SVxVideoResolution&,
        const SVxRational&, const SVxAudioResolution& audio, const CVxSettingsMap&, std::int32_t flags) override
    {
        m_journal->record("file writer",
            "start " + path.toStdString() + " " + std::to_string(start) + ".." + std::to_string(end) + " audio "
                + std::to_string(audio.sampleRate) + " flags " + std::to_string(flags));
    }
    void pushVideoFrame(IVxVideoFrame*, std::int64_t streamTime) override
    {
        m_journal->record("file writer", "video " + std::to_string(streamTime));
    }
    void pushAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime) override
    {
        consumeAudio(*m_journal, m_engine, "file writer", samples, streamTime);
    }
    void endVideo() override { m_journal->record("file writer", "end video"); }
    void abortOnSourceFailure() override { m_journal->record("file writer", "abort"); }
    void setAcceptingFrames(bool accept) override
    {
        m_journal->record("file writer", accept ? "accepting" : "refusing");
    }

protected:
    void customEvent(CVxEvent* event) override { recordComponentEvent(*m_journal, "file writer", event); }

private:
    std::shared_ptr<CEngineJournal> m_journal;
    CVxStreamingEngine* m_engine;
    std::unique_ptr<SQelOglContextInitParams> m_gpu;
};

} // namespace

CRecordingFactory::CRecordingFactory(std::shared_ptr<CEngineJournal> journal, bool audioDevice, bool realVideoSource)
    : m_journal(std::move(journal))
    , m_audioDevice(audioDevice)
    , m_realVideoSource(realVideoSource)
{
}

std::unique_ptr<IVxEngineVideoSource> CRecordingFactory::createVideoSource(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    if (m_realVideoSource)
        return CVxStreamingComponentFactory().createVideoSource(engine, std::move(gpu));
    return std::make_unique<CRecordingVideoSource>(m_journal, std::move(gpu));
}

std::unique_ptr<IVxEngineVideoProcessor> CRecordingFactory::createVideoProcessor(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    return std::make_unique<CRecordingVideoProcessor>(m_journal, engine, std::move(gpu), m_realVideoSource);
}

std::unique_ptr<CVxStreamingComponent> CRecordingFactory::createAudioSource(CVxStreamingEngine*)
{
    return std::make_unique<CRecordingAudioSource>(m_journal);
}

std::unique_ptr<IVxEngineOutput> CRecordingFactory::createOutput(CVxStreamingEngine* engine)
{
    return std::make_unique<CRecordingOutput>(m_journal, engine);
}

std::unique_ptr<IVxEngineFileWriter> CRecordingFactory::createFileWriter(
    CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
{
    m_journal->record("factory", "file writer");
    return std::make_unique<CRecordingFileWriter>(m_journal, engine, std::move(gpu));
}

VxResult CRecordingFactory::createCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out)
{
    return CVxStreamingComponentFactory().createCaptureDeviceFactory(manager, gpuAllocator, out);
}

std::shared_ptr<const SVxAudioDeviceInfo> CRecordingFactory::defaultAudioOutputDevice()
{
    if (!m_audioDevice)
        return nullptr;
    return std::make_shared<SVxAudioDeviceInfo>();
}
