#include "FileWriterStageFixture.h"

#include "../encoding/WriterTesting.h"
#include "CQelContext.h"
#include "CVxWaitableEvent.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxGpuVideoFrameFences.h"
#include "VxPixelFormat.h"
#include "VxStreamingComponentEvents.h"

#include <QDeadlineTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr int kProducerWork = 5000;
constexpr std::int32_t kProcessorBudgetKind = 4;

class CProducerWorkEvent : public CVxEvent {
public:
    explicit CProducerWorkEvent(std::function<void()> work)
        : CVxEvent(kProducerWork)
        , work(std::move(work))
    {
    }
    const std::function<void()> work;
};

class CStageFactory : public CRecordingFactory {
public:
    CStageFactory(std::shared_ptr<CEngineJournal> journal, VxFileWriterFactoryMaker maker, CFrameProducer** producer)
        : CRecordingFactory(std::move(journal), false)
        , m_maker(std::move(maker))
        , m_producer(producer)
    {
    }
    std::unique_ptr<IVxEngineVideoProcessor> createVideoProcessor(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override
    {
        auto producer = std::make_unique<CFrameProducer>(engine, std::move(gpu));
        *m_producer = producer.get();
        return producer;
    }
    std::unique_ptr<IVxEngineFileWriter> createFileWriter(
        CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu) override
    {
        return std::make_unique<CVxStreamingFileWriter>(engine, std::move(gpu), m_maker);
    }

private:
    VxFileWriterFactoryMaker m_maker;
    CFrameProducer** m_producer;
};

// Waits for a credit without holding up the threads that return them.
bool acquire(const std::function<bool()>& tryAcquire)
{
    const QDeadlineTimer deadline(kBoundedWaitMs);
    while (!tryAcquire()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

CFrameProducer::CFrameProducer(CVxStreamingEngine* engine, std::unique_ptr<SQelOglContextInitParams> gpu)
    : m_engine(engine)
    , m_gpu(std::move(gpu))
{
}

bool CFrameProducer::run(const std::function<void()>& work)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    postEvent(this, new CProducerWorkEvent([work, done] {
        work();
        done->set_value();
    }));
    return finished.wait_for(std::chrono::milliseconds(kBoundedWaitMs)) == std::future_status::ready;
}

void CFrameProducer::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxEventComponentStartUp: {
        std::int64_t budget = 0;
        std::int64_t second = 0;
        m_engine->getPoolBudget(kProcessorBudgetKind, &budget, &second);
        setUp(m_gpu.get(), std::uint64_t(budget), 0, false);
        return;
    }
    case kProducerWork:
        static_cast<CProducerWorkEvent*>(event)->work();
        return;
    case VxEventComponentSyncRequest:
        static_cast<CVxStreamingSyncRequestEvent*>(event)->reply();
        return;
    default:
        return;
    }
}

void FileWriterStageTest::SetUp()
{
    EngineTest::SetUp();
    VxSetLogToFile(true);
}

void FileWriterStageTest::makeStageEngine(VxFileWriterFactoryMaker maker, std::int64_t duration, int width, int height)
{
    if (!maker)
        maker = VxCreateFFMpegFileWriterFactory;
    engine = CVxStreamingEngine::create(0, std::make_unique<CStageFactory>(journal, std::move(maker), &producer));
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(producer, nullptr);
    engine->setEngineCallback(&callback);
    registerTimeline(1, duration, width, height, 44100);
}

bool FileWriterStageTest::compile(
    const std::string& file, std::int64_t end, const CVxSettingsMap& settings, std::int32_t flags)
{
    CVxSettingsMap copy = settings;
    return engine->compileTimeline(1, 0, end, folder.pathOf(file), outputResolution, { 25, 1 }, &copy, flags);
}

bool FileWriterStageTest::push(const SStageFeed& feed)
{
    // The work keeps its own copies: it may outlive a wait that ran out.
    auto credited = std::make_shared<std::atomic<bool>>(true);
    CVxStreamingEngine* const target = engine.get();
    CFrameProducer* const gpu = producer;
    const bool ran = producer->run([feed, credited, target, gpu] {
        const std::int64_t videoEnd = std::int64_t(feed.frames) * 40000;
        const std::int64_t audioEnd = videoEnd + feed.audioBeyondVideo;
        // The tone and the pictures are those of the timeline at their times.
        const std::int64_t firstSample = feed.startTime * feed.sampleRate / 1000000;
        std::int64_t samplesPushed = 0;
        auto audioTime = [&] { return samplesPushed * 1000000 / feed.sampleRate; };
        auto pushAudioUntil = [&](std::int64_t until) {
            while (feed.audio && *credited && audioTime() < until) {
                *credited = acquire([target] { return target->tryAcquireAudioCredit(); });
                const CVxComPtr<IVxAudioSamples> samples = MakeToneSamples(feed.sampleFormat, feed.sampleRate,
                    feed.channels, feed.samplesPerBuffer, firstSample + samplesPushed, 440.0);
                target->onAudioSamplesOutput(samples.get(), nullptr, feed.startTime + audioTime(), 0);
                samplesPushed += feed.samplesPerBuffer;
            }
        };
        for (int i = 0; feed.video && *credited && i < feed.frames; ++i) {
            *credited = acquire([target] { return target->tryAcquireVideoCredit(); });
            const SVxImagePosition position { unsigned(feed.width), unsigned(feed.height), 0, 0 };
            IVxVideoFrame* made = nullptr;
            gpu->gpuAllocator()->AllocateVideoFrame(
                VxPixelFormatTextureRGBA8, position, feed.pixelAspectRatio, { 1, 1 }, 0, &made);
            const CVxComPtr<IVxVideoFrame> frame(made);
            const int picture = int((feed.startTime + std::int64_t(i) * 40000) / 40000);
            const std::vector<std::uint8_t> bytes = TestPictureBytes(feed.width, feed.height, picture);
            gpu->qelContext()->UploadTextureImage(frame->GetTexture(), bytes.data(), feed.width * 4, 0, 0,
                unsigned(feed.width), unsigned(feed.height), 0, 0);
            FenceGpuVideoFrames(frame.get());
            target->onVideoFrameOutput(frame.get(), feed.startTime + std::int64_t(i) * 40000, nullptr, 0, nullptr, 0);
            pushAudioUntil(std::min(std::int64_t(i + 1) * 40000, audioEnd));
        }
        // As from a real source, the video ends without waiting for the audio behind it.
        if (feed.endStreams && feed.video)
            target->onVideoEndOfStream();
        pushAudioUntil(audioEnd);
        if (feed.endStreams)
            target->onAudioEndOfStream(nullptr, 0);
    });
    return ran && *credited;
}

std::string FileWriterStageTest::waitForCompletion()
{
    std::vector<std::string> completions;
    pumpUntil([&] {
        completions = callsStartingWith("onCompileCompleted");
        return !completions.empty();
    });
    return completions.empty() ? std::string() : completions.front();
}

std::vector<std::string> FileWriterStageTest::callsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : callback.calls()) {
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    }
    return found;
}

bool FileWriterStageTest::creditsReturned() const
{
    return engine->videoCredit() == engine->pipelineDepth()
        && engine->audioCredit() == CVxStreamingEngine::kAudioCredit;
}

CVxStreamingFileWriter* FileWriterStageTest::stage() const
{
    return static_cast<CVxStreamingFileWriter*>(engine->fileWriter());
}

bool FileWriterStageTest::waitForStageEvents() const
{
    // A reclaim without purge only drops cached GPU objects, and its reply comes after all before it.
    CVxWaitableEvent reply(false, false);
    CVxObject::postEvent(stage(), new CVxStreamingSyncRequestEvent(CVxStreamingSyncRequestEvent::Reclaim, 0, &reply));
    return reply.wait(kBoundedWaitMs);
}
