#pragma once

#include "CVxEvent.h"
#include "CVxFileConvertGetter.h"
#include "CVxLightUnknown.h"
#include "CVxReplyEvent.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxAudioSamples.h"
#include "IVxVideoFrame.h"
#include "SVxAudioResolution.h"
#include "SVxVideoResolution.h"

#include <cstdint>
#include <utility>

// The events that the convert worker, its reader workers and its writer stage post to each other.
// Frames and buffers travel only inside these events, each holding one count.

enum EVxFileConvertEventType : int {
    VxConvertEventWriterStart = 1001,
    VxConvertEventVideoEnded = 1002,
    VxConvertEventAudioEnded = 1003,
    VxConvertEventRunEnded = 1100,
    VxConvertEventTakeNextTask = 1101,
    VxConvertEventRestartTask = 1105,
    VxConvertEventCancelTask = 1106,
    VxConvertEventReaderStart = 1200,
    VxConvertEventReadNext = 1201,
    VxConvertEventVideoFrame = 1202,
    VxConvertEventAudioSamples = 1203,
    VxConvertEventRequest = 1300,
};

// The end codes that travel with VxConvertEventRunEnded beside EVxFileConvertEndCode.
// The output must be encoded with 8-bit samples: the task starts again. Never reported.
constexpr std::int32_t VxConvertRestartIn8Bit = 0x10001;

// Reader results of one read that are no end code: the end of the range or stream was reached.
constexpr std::int32_t VxConvertReadEnded = 8;

// Flags of a reader start and of a run.
enum EVxFileConvertReadFlag : std::uint32_t {
    VxConvertReadReverse = 0x1,
    VxConvertReadNoHardwareDecoder = 0x2,
    VxConvertReadLastSegment = 0x4,
    VxConvertReadHighBitDepth = 0x8,
};

// Bits of the writer flags of a run beside the IVxAVFileWriter flags.
enum EVxFileConvertWriterFlag : std::uint32_t {
    VxConvertWriterNoAudio = 0x10,
    VxConvertWriterNoVideo = 0x40,
    VxConvertWriterNoAndroidMuxer = 0x80,
};

// A run ended (VxConvertEventRunEnded), a task starts again (VxConvertEventRestartTask) or is cancelled
// (VxConvertEventCancelTask, value = task id).
class CVxFileConvertEvent : public CVxEvent {
public:
    CVxFileConvertEvent(int type, std::int64_t code, std::int64_t value, CVxString text = {})
        : CVxEvent(type)
        , code(code)
        , value(value)
        , text(std::move(text))
    {
    }

    const std::int64_t code;
    const std::int64_t value;
    const CVxString text;
};

// A request whose sender waits for the reply.
class CVxFileConvertEngineRequest : public CVxReplyEvent {
public:
    enum Kind : int {
        // The receiver only replies, after what was posted before.
        Barrier = 0,
        // Worker: stop the run and drop the task untold; readers: release their media readers;
        // writer: close the output untold.
        Stop = 2,
        // Readers, before they are deleted.
        BarrierBeforeCleanup = 3,
    };

    CVxFileConvertEngineRequest(Kind kind, CVxWaitableEvent* reply)
        : CVxReplyEvent(VxConvertEventRequest, reply)
        , kind(kind)
    {
    }

    const Kind kind;
};

class CVxFileConvertReaderStartEvent : public CVxEvent {
public:
    CVxFileConvertReaderStartEvent(
        CVxString path, std::int64_t start, std::int64_t end, std::uint32_t flags, CVxSettingsMap settings)
        : CVxEvent(VxConvertEventReaderStart)
        , path(std::move(path))
        , start(start)
        , end(end)
        , flags(flags)
        , settings(std::move(settings))
    {
    }

    const CVxString path;
    const std::int64_t start;
    const std::int64_t end;
    const std::uint32_t flags; // EVxFileConvertReadFlag
    const CVxSettingsMap settings;
};

// One video frame, or none at the end of the stream (time VxNoStreamTime).
class CVxFileConvertVideoFrameEvent : public CVxEvent {
public:
    CVxFileConvertVideoFrameEvent(CVxComPtr<IVxVideoFrame> frame, std::int64_t time, bool firstFrame)
        : CVxEvent(VxConvertEventVideoFrame)
        , frame(std::move(frame))
        , time(time)
        , firstFrame(firstFrame)
    {
    }

    const CVxComPtr<IVxVideoFrame> frame;
    const std::int64_t time;
    // The first frame since the reader started.
    const bool firstFrame;
};

// One audio buffer, or none at the end of the stream (time VxNoStreamTime).
class CVxFileConvertAudioSamplesEvent : public CVxEvent {
public:
    CVxFileConvertAudioSamplesEvent(CVxComPtr<IVxAudioSamples> samples, std::int64_t time)
        : CVxEvent(VxConvertEventAudioSamples)
        , samples(std::move(samples))
        , time(time)
    {
    }

    const CVxComPtr<IVxAudioSamples> samples;
    const std::int64_t time;
};

// Opens the output of a run.
struct SVxFileConvertOutput {
    CVxString path;
    std::int64_t timeOffset = 0;
    std::int64_t duration = 0;
    SVxVideoResolution resolution;
    SVxRational frameRate { 25, 1 };
    SVxAudioResolution audioFormat;
    CVxSettingsMap settings;
    std::uint32_t writerFlags = 0;
};

class CVxFileConvertStartEvent : public CVxEvent {
public:
    explicit CVxFileConvertStartEvent(SVxFileConvertOutput output)
        : CVxEvent(VxConvertEventWriterStart)
        , output(std::move(output))
    {
    }

    const SVxFileConvertOutput output;
};
