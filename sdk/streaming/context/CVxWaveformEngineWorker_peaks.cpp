#include "CVxWaveformEngineWorker_p.h"

#include "CVxWaveformPeakBuilder_p.h"
#include "CVxWaveformRequestQueue_p.h"
#include "VxAudioSampleTime_p.h"
#include "VxRenderAudioEffect.h"
#include "VxSampleFormat.h"

#include <limits>

namespace {

constexpr std::int32_t kPeakCopierSampleFormat = 100;
constexpr std::int32_t kPeakCopierChannelCount = 200;

CVxComPtr<IVxAudioSamples> readBlock(IVxAudioFileReader* reader)
{
    IVxAudioSamples* block = nullptr;
    if (reader->readAudioSamples(&block, 0) != VxResultSuccess)
        return nullptr;
    return CVxComPtr<IVxAudioSamples>(block);
}

} // namespace

CVxWaveformEngineWorker::EOutcome CVxWaveformEngineWorker::computePeaks(SVxWaveformRequest* request)
{
    SConverter converter;
    if (request->samplesPerPoint < 1 || !makeConverter(&converter))
        return EOutcome::Failed;
    const CVxComPtr<IVxAudioFileReader> reader = openReader(request->path);
    SVxAudioStreamInfo info {};
    if (!reader || !reader->hasAudioStream() || reader->getAudioStreamInfo(&info) != VxResultSuccess
        || info.sampleRate <= 0 || info.channelCount <= 0)
        return EOutcome::Failed;
    const int channels = info.channelCount > 1 ? 2 : 1;
    converter.settings->SetIntParam(kPeakCopierChannelCount, channels);
    if (reader->seek(0, 0) < 0)
        return EOutcome::Failed;

    SStart start;
    if (!request->wholeFile()) {
        if (request->firstPoint > std::numeric_limits<std::int64_t>::max() / request->samplesPerPoint)
            return EOutcome::Failed;
        if (!findFirstPoint(reader.get(), request->firstPoint * request->samplesPerPoint, info.sampleRate, &start))
            return EOutcome::Failed;
    }
    CVxWaveformPeakBuilder peaks(request->samplesPerPoint, channels, request->pointCount);
    CVxComPtr<IVxAudioSamples> block = start.block ? std::move(start.block) : readBlock(reader.get());
    std::int64_t skip = start.frame;
    for (; !peaks.reachedLimit(); block = readBlock(reader.get()), skip = 0) {
        if (m_queue->isCancelled(request->id))
            return EOutcome::Cancelled;
        if (!block)
            break;
        const CVxComPtr<IVxAudioSamples> samples = toPackedFloat(block.get(), channels, converter);
        SVxAudioPlanes planes;
        if (!samples || samples->GetDataPlanes(&planes) != VxResultSuccess || !planes.planes[0])
            return EOutcome::Failed;
        const std::int64_t count = samples->GetActualSampleCount();
        const auto* frames = reinterpret_cast<const float*>(planes.planes[0]);
        peaks.addFrames(frames + skip * channels, count - skip);
    }
    request->leftPeaks = peaks.takeLeftPeaks();
    request->rightPeaks = peaks.takeRightPeaks();
    return EOutcome::Done;
}

bool CVxWaveformEngineWorker::makeConverter(SConverter* out) const
{
    IVxAudioEffect* copier = nullptr;
    if (!m_effects || m_effects->GetAudioCopier(&copier) != VxResultSuccess || !copier)
        return false;
    out->copier.reset(copier);
    IVxEffectSettings* settings = nullptr;
    if (copier->CreateEffectSettings(&settings) != VxResultSuccess || !settings)
        return false;
    out->settings.reset(settings);
    out->settings->SetMenuParam(kPeakCopierSampleFormat, std::uint32_t(VxSampleFormatFloat));
    return true;
}

CVxComPtr<IVxAudioSamples> CVxWaveformEngineWorker::toPackedFloat(
    IVxAudioSamples* block, int channels, const SConverter& converter) const
{
    if (block->GetSampleFormat() == VxSampleFormatFloat && block->GetChannelCount() == channels) {
        block->AddRef();
        return CVxComPtr<IVxAudioSamples>(block);
    }
    IVxAudioSamples* converted = nullptr;
    if (RenderAudioEffect(
            converter.copier.get(), m_effects.get(), &block, 1, converter.settings.get(), nullptr, 0, &converted)
        < 0)
        return nullptr;
    return CVxComPtr<IVxAudioSamples>(converted);
}

bool CVxWaveformEngineWorker::findFirstPoint(
    IVxAudioFileReader* reader, std::int64_t frame, int rate, SStart* out) const
{
    const CVxComPtr<IVxAudioSamples> first = readBlock(reader);
    if (!first)
        return false;
    const std::int64_t origin = first->GetStreamTime();
    const std::int64_t offset = VxTimeOfSamples(frame, rate);
    // Times far out of the file cannot be reached; the checks keep the sums below from overflowing.
    if (origin < 0 || offset > std::numeric_limits<std::int64_t>::max() - origin
        || reader->seek(origin + offset, 0) < 0)
        return false;
    CVxComPtr<IVxAudioSamples> block = readBlock(reader);
    if (!block || block->GetStreamTime() < 0)
        return false;
    std::int64_t blockStart = VxSamplesAtTime(block->GetStreamTime() - origin, rate);
    while (frame >= blockStart + block->GetActualSampleCount()) {
        blockStart += block->GetActualSampleCount();
        block = readBlock(reader);
        if (!block)
            return false;
    }
    if (frame < blockStart)
        return false;
    out->block = std::move(block);
    out->frame = frame - blockStart;
    return true;
}
