#pragma once

#include "CVxSettingsMap.h"
#include "CVxStreamingComponent.h"
#include "SVxAudioResolution.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"

#include <cstdint>

class IVxAudioSamples;
class IVxVideoFrame;

// What the engine asks of its file writer beyond posted events. The writer lives on the
// "File Writer Thread"; these calls hand work over to it and may come from other threads as
// each says.
class IVxEngineFileWriter : public CVxStreamingComponent {
public:
    // GUI thread, before the sources of a compile start.
    virtual void start(const CVxString& path, std::int64_t start, std::int64_t end,
        const SVxVideoResolution& resolution, const SVxRational& frameRate, const SVxAudioResolution& audioResolution,
        const CVxSettingsMap& settings, std::int32_t flags)
        = 0;
    // The video processor's thread: a rendered frame; the writer returns its video credit.
    virtual void pushVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) = 0;
    // The audio source's thread: a mixed buffer; the writer returns its audio credit.
    virtual void pushAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime) = 0;
    // The video processor's thread: no more video comes.
    virtual void endVideo() = 0;
    // Any thread: while not accepting, frames and buffers pushed give their credits back at once
    // (the video source's asynchronous recording stop).
    virtual void setAcceptingFrames(bool accept) = 0;
    // GUI thread: a source failed; the writer ends the compile with completion code 4 and no
    // output path.
    virtual void abortOnSourceFailure() = 0;
};
