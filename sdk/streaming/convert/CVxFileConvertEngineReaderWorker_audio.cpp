#include "CVxFileConvertEngineReaderWorker_p.h"

#include "CVxFileConvertEngineWorker_p.h"
#include "CVxMessageLogger.h"
#include "VxAppendAudioSamples.h"
#include "VxAudioBuffer.h"
#include "VxAudioSampleTime_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxStreamTime.h"

#include <algorithm>

namespace {

// Buffers this short are merged with the ones after them into one of kMergedSamples or more.
constexpr int kShortBuffer = 341;
constexpr int kMergedSamples = 1024;
constexpr int kSilenceSamples = 1024;

CVxComPtr<IVxAudioSamples> allocateLike(IVxAudioSamplesAllocator* allocator, IVxAudioSamples* like, int capacity)
{
    IVxAudioSamples* made = nullptr;
    if (allocator->Allocate(like->GetSampleFormat(), like->GetSampleRate(), capacity, like->GetChannelCount(), &made)
        < 0)
        return nullptr;
    return CVxComPtr<IVxAudioSamples>(made);
}

} // namespace

std::int32_t CVxFileConvertEngineReaderWorker::readAudioSamples()
{
    if (!m_audioReader) {
        CVxMessageLogger().error("File convert: audio file reader is invalid!");
        return VxConvertFailed;
    }
    VxResult result = VxResultSuccess;
    CVxComPtr<IVxAudioSamples> samples = nextMergedSamples(&result);
    if (!samples && result == VxResultEndOfStream) {
        if (m_nextAudioTime >= m_end) {
            CVxObject::postEvent(m_owner, new CVxFileConvertAudioSamplesEvent(nullptr, VxNoStreamTime));
            return VxConvertReadEnded;
        }
        return padWithSilence();
    }
    if (!samples)
        return VxConvertReadFailed;
    m_sampleFormat = samples->GetSampleFormat();
    m_lastSampleCount = samples->GetActualSampleCount();
    const std::int64_t time = samples->GetStreamTime();
    m_nextAudioTime = time + VxTimeOfSamples(m_lastSampleCount, samples->GetSampleRate());
    CVxObject::postEvent(m_owner, new CVxFileConvertAudioSamplesEvent(std::move(samples), time));
    return time >= m_end ? VxConvertReadEnded : 0;
}

CVxComPtr<IVxAudioSamples> CVxFileConvertEngineReaderWorker::nextMergedSamples(VxResult* result)
{
    IVxAudioSamples* read = nullptr;
    *result = m_audioReader->readAudioSamples(&read, 0);
    CVxComPtr<IVxAudioSamples> first(read);
    if (*result < 0 || !first || first->GetActualSampleCount() >= kShortBuffer)
        return *result < 0 ? nullptr : first;
    IVxAudioSamplesAllocator* const allocator = m_owner->audioAllocator();
    CVxComPtr<IVxAudioSamples> merged = allocateLike(allocator, first.get(), 2 * kMergedSamples);
    if (!merged || !VxAppendAudioSamples(first.get(), merged.get()))
        return first;
    merged->SetStreamTime(first->GetStreamTime());
    while (merged->GetActualSampleCount() < kMergedSamples) {
        IVxAudioSamples* further = nullptr;
        if (m_audioReader->readAudioSamples(&further, 0) < 0 || !further)
            break;
        const CVxComPtr<IVxAudioSamples> next(further);
        if (VxAppendAudioSamples(next.get(), merged.get()))
            continue;
        // It does not fit: what was gathered moves into a buffer that takes both.
        CVxComPtr<IVxAudioSamples> larger
            = allocateLike(allocator, merged.get(), merged->GetActualSampleCount() + next->GetActualSampleCount());
        if (!larger || !VxAppendAudioSamples(merged.get(), larger.get())
            || !VxAppendAudioSamples(next.get(), larger.get()))
            break;
        larger->SetStreamTime(merged->GetStreamTime());
        merged = std::move(larger);
    }
    return merged;
}

std::int32_t CVxFileConvertEngineReaderWorker::padWithSilence()
{
    IVxAudioSamples* made = nullptr;
    if (m_owner->audioAllocator()->Allocate(
            m_sampleFormat, m_sampleRate, std::max(kSilenceSamples, m_lastSampleCount), m_channels, &made)
        < 0) {
        CVxObject::postEvent(m_owner, new CVxFileConvertAudioSamplesEvent(nullptr, VxNoStreamTime));
        return VxConvertReadEnded;
    }
    CVxComPtr<IVxAudioSamples> silence(made);
    SVxAudioPlanes planes;
    silence->GetDataPlanes(&planes);
    VxFillAudioSilence(&planes, 0, kSilenceSamples, m_channels, m_sampleFormat);
    silence->SetActualSampleCount(kSilenceSamples);
    const std::int64_t time = m_nextAudioTime;
    silence->SetStreamTime(time);
    m_nextAudioTime += VxTimeOfSamples(kSilenceSamples, m_sampleRate);
    CVxObject::postEvent(m_owner, new CVxFileConvertAudioSamplesEvent(std::move(silence), time));
    return 0;
}
