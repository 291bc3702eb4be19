#include "CVxWaveformEngineWorker_p.h"

#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxPlatformEventHandler.h"
#include "CVxWaveformEngineEvents_p.h"
#include "CVxWaveformRequestQueue_p.h"

CVxWaveformEngineWorker::CVxWaveformEngineWorker(CVxPlatformEventHandler* engine, CVxWaveformRequestQueue* queue)
    : m_engine(engine)
    , m_queue(queue)
{
    IVxAudioSamplesAllocator* allocator = nullptr;
    if (VxCreateHostAudioSamplesAllocator(nullptr, &allocator) != VxResultSuccess)
        return;
    m_allocator.reset(allocator);
    IVxAudioEffectResourceManager* effects = nullptr;
    if (CreateAudioEffectResourceManager(allocator, &effects) == VxResultSuccess)
        m_effects.reset(effects);
}

CVxWaveformEngineWorker::~CVxWaveformEngineWorker() = default;

void CVxWaveformEngineWorker::customEvent(CVxEvent* event)
{
    if (event->type() == VxWaveformEventWork) {
        processNextRequest();
        return;
    }
    if (event->type() != VxWaveformEventControl)
        return;
    auto* request = static_cast<CVxWorkerCommandEvent*>(event);
    if (request->command == VxWaveformCommandReleaseReaders)
        m_readers.clear();
    request->reply();
}

void CVxWaveformEngineWorker::processNextRequest()
{
    std::unique_ptr<SVxWaveformRequest> request = m_queue->takePending();
    if (!request)
        return;
    if (computePeaks(request.get()) != EOutcome::Done) {
        // A failure is answered with no peaks; a cancelled request is dropped by finish.
        request->leftPeaks.clear();
        request->rightPeaks.clear();
    }
    bool wasEmpty = false;
    // Freed here, with its getter count, when it was cancelled meanwhile.
    m_queue->finish(std::move(request), &wasEmpty);
    if (wasEmpty)
        m_engine->postEvent(new CVxEvent(VxWaveformEventResultsReady));
    // One request per event, so that control events pass between requests.
    if (m_queue->pendingCount() > 0)
        CVxObject::postEvent(this, new CVxEvent(VxWaveformEventWork));
}

CVxComPtr<IVxAudioFileReader> CVxWaveformEngineWorker::openReader(const CVxString& path)
{
    if (!m_factory) {
        if (m_factoryFailed)
            return nullptr;
        IVxAudioFileReaderFactory* factory = nullptr;
        if (CreateFFmpegAudioReaderFactory(nullptr, &factory) != VxResultSuccess) {
            CVxMessageLogger().error("CreateFFmpegAudioReaderFactory() failed!");
            m_factoryFailed = true;
            return nullptr;
        }
        m_factory.reset(factory);
    }
    if (CVxComPtr<IVxAudioFileReader> kept = m_readers.find(path))
        return kept;
    IVxAudioFileReader* made = nullptr;
    if (m_factory->createReader(path, nullptr, -1, &made) < 0 || !made) {
        CVxMessageLogger().error() << "Failed to create audio file reader for " << path;
        return nullptr;
    }
    CVxComPtr<IVxAudioFileReader> reader(made);
    m_readers.insert(path, reader);
    return reader;
}
