#pragma once

#include "CVxEvent.h"
#include "CVxLightUnknown.h"
#include "CVxSettingsMap.h"
#include "IVxAudioSamples.h"
#include "IVxVideoFrame.h"
#include "SVxAudioResolution.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"
#include "VxStreamingEventTypes.h"

#include <cstdint>
#include <utility>

// The events by which work reaches the file-writer stage's thread.

// A run to start, with copies of what the caller asked for.
class CVxFileWriterStartEvent : public CVxEvent {
public:
    CVxFileWriterStartEvent(const CVxString& path, std::int64_t start, std::int64_t end,
        const SVxVideoResolution& resolution, const SVxRational& frameRate, const SVxAudioResolution& audioResolution,
        const CVxSettingsMap& settings, std::int32_t flags)
        : CVxEvent(VxEventFileWriterStart)
        , path(path)
        , start(start)
        , end(end)
        , resolution(resolution)
        , frameRate(frameRate)
        , audioResolution(audioResolution)
        , settings(settings)
        , flags(flags)
    {
    }

    const CVxString path;
    const std::int64_t start;
    const std::int64_t end;
    const SVxVideoResolution resolution;
    const SVxRational frameRate;
    const SVxAudioResolution audioResolution;
    const CVxSettingsMap settings;
    const std::int32_t flags;
};

// A rendered frame or mixed audio buffer with one reference; it stands for one credit of the engine.
template <typename Item, std::int32_t EventType> class CVxFileWriterItemEvent : public CVxEvent {
public:
    CVxFileWriterItemEvent(CVxComPtr<Item> item, std::int64_t streamTime)
        : CVxEvent(EventType)
        , item(std::move(item))
        , streamTime(streamTime)
    {
    }

    const CVxComPtr<Item> item;
    const std::int64_t streamTime;
};

// An error that an asynchronous writer reported from a thread of its own.
class CVxFileWriterErrorEvent : public CVxEvent {
public:
    CVxFileWriterErrorEvent(std::int32_t code, const CVxString& text)
        : CVxEvent(VxEventFileWriterWriterError)
        , code(code)
        , text(text)
    {
    }

    const std::int32_t code;
    const CVxString text;
};

using CVxFileWriterVideoFrameEvent = CVxFileWriterItemEvent<IVxVideoFrame, VxEventFileWriterVideoFrame>;
using CVxFileWriterAudioSamplesEvent = CVxFileWriterItemEvent<IVxAudioSamples, VxEventFileWriterAudioSamples>;
