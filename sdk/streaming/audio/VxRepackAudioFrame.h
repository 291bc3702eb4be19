#pragma once

// Queued sample buffers cut into frames of one size, as an encoder takes them: a frame takes first
// what the frame before left of its last buffer, then whole buffers from the front of the queue, and
// leaves what it did not take of the last one to the next frame. The queue holds items with the
// buffer in `item` and its first sample's time in `time` (the writers' own queue records). Both the
// file-writer stage and the file convert engine's writer repack this way, each on its own thread.

#include "CVxLightUnknown.h"
#include "IVxAudioSamples.h"
#include "SVxAudioResolution.h"
#include "VxAudioBuffer.h"

#include <algorithm>
#include <cstdint>

// The part of a buffer that a repacked frame did not take, with the time of its first sample.
struct SVxAudioLeftover {
    CVxComPtr<IVxAudioSamples> samples;
    int firstUnused = 0;
    int unusedCount = 0;
    std::int64_t time = 0;
};

// The samples that wait in the leftover and the queue, counted until they reach limit.
template <typename Queue> int VxWaitingAudioSampleCount(const SVxAudioLeftover& leftover, const Queue& queue, int limit)
{
    int waiting = leftover.unusedCount;
    for (auto queued = queue.begin(); queued != queue.end() && waiting < limit; ++queued)
        waiting += queued->item->GetActualSampleCount();
    return waiting;
}

// Fills out, allocated for frameSize samples of format, from the leftover and the queue, and pads it
// with silence where they run out (at the end of the sound). *time is the time of the frame's first
// sample, left as it was when nothing waits; *taken counts the buffers taken off the queue.
template <typename Queue>
void VxRepackAudioFrame(SVxAudioLeftover* leftover, Queue* queue, const SVxAudioResolution& format, int frameSize,
    std::int64_t frameDuration, IVxAudioSamples* out, std::int64_t* time, int* taken)
{
    SVxAudioPlanes target;
    out->GetDataPlanes(&target);
    int filled = 0;
    bool timed = false;
    if (leftover->samples) {
        const int count = std::min(leftover->unusedCount, frameSize);
        SVxAudioPlanes source;
        leftover->samples->GetDataPlanes(&source);
        VxCopyAudioSamples(&source, &target, leftover->firstUnused, 0, count, format.channelCount, format.sampleFormat);
        filled = count;
        *time = leftover->time;
        timed = true;
        leftover->unusedCount -= count;
        leftover->firstUnused += count;
        leftover->time += frameDuration;
        if (leftover->unusedCount == 0)
            *leftover = SVxAudioLeftover {};
    }
    while (filled < frameSize && !queue->empty()) {
        const auto next = std::move(queue->front());
        queue->pop_front();
        ++*taken;
        if (!timed)
            *time = next.time;
        timed = true;
        const int available = next.item->GetActualSampleCount();
        const int count = std::min(available, frameSize - filled);
        SVxAudioPlanes source;
        next.item->GetDataPlanes(&source);
        VxCopyAudioSamples(&source, &target, 0, filled, count, format.channelCount, format.sampleFormat);
        filled += count;
        // What is left of the buffer starts where this frame ends.
        if (count < available)
            *leftover = { next.item, count, available - count, *time + frameDuration };
    }
    if (filled < frameSize)
        VxFillAudioSilence(&target, filled, frameSize - filled, format.channelCount, format.sampleFormat);
    out->SetActualSampleCount(std::uint32_t(frameSize));
}
