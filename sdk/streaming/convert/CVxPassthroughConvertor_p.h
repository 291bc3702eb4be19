#pragma once

#include "CVxObject.h"
#include "CVxPassthroughVideoTimestamps_p.h"
#include "CVxRefCountedObjBase.h"
#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxPassthroughConvertorCallback_p.h"
#include "SVxPassthroughSegment_p.h"
#include "VxResult.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CVxFileConvertCallback;
class CVxFileConvertEngine;
class CVxPassthroughDemuxer;
class CVxPassthroughMuxer;
class CVxStreamingEngine;
struct AVCodecParameters;
struct AVPacket;
struct SVxVideoStreamInfo;

// Joins segments of media files into one MP4 file without decoding them: the packets of each
// segment's video stream and first audio stream (every audio stream when the settings ask for one
// stream per channel) are copied and re-timed so that the segments follow one another without a
// gap; segments without video make an output without video. A segment that does not start on a key frame can have its
// head, up to the next key frame, re-encoded first through a file convert engine into a temporary
// file of its own under the cache folder, which the join removes once it is copied. The audio of
// the output is re-timed as one run of its packets, without the priming that later segments begin
// with. A failed or interrupted run removes the output it began and every temporary file it made.
//
// Threads: the convertor lives on the thread that made it (or was moved to); a run started by
// postStart, and the ends of its head conversions, run there. convert may also run on the caller's
// thread when it converts no heads. cancel and postStart may be called from any thread;
// setCallback and reset belong to the thread that runs the runs, between runs or from the
// callback. The callback is called on the thread that runs the join; a compiling engine hears of
// progress and the end through events posted to the GUI thread.
class CVxPassthroughConvertor : public CVxObject {
public:
    // engine may be null; the cache folder is the application's.
    explicit CVxPassthroughConvertor(CVxStreamingEngine* engine);
    // Temporary files go to the convert engines' folder under cacheLocation; an empty location
    // leaves head conversions refused.
    CVxPassthroughConvertor(CVxStreamingEngine* engine, const CVxString& cacheLocation);
    ~CVxPassthroughConvertor() override;

    // Not owned; may be null.
    void setCallback(IVxPassthroughConvertorCallback* callback);
    // Joins the segments into outputPath; audioOff nonzero writes no audio. With convertHeads the
    // heads that need it are re-encoded first and the join runs once they are done, on this
    // object's thread. VxResultSuccess (also when the run was interrupted or waits for its heads),
    // VxResultFailure after the failure was reported, or while another run is in progress.
    VxResult convert(const std::vector<SVxPassthroughSegment>& segments, const CVxString& outputPath,
        const CVxSettingsMap& settings, int audioOff, bool convertHeads);
    // convert on this object's thread. A cancel made after this call stops the run it starts.
    void postStart(const std::vector<SVxPassthroughSegment>& segments, const CVxString& outputPath,
        const CVxSettingsMap& settings, int audioOff, bool convertHeads);
    // Cancels the head conversions, which ends a run waiting for them as an interrupted one;
    // interrupt also stops the join before its next packet.
    void cancel(bool interrupt);
    // Ends any run and forgets the callback.
    void reset();

protected:
    void customEvent(CVxEvent* event) override;

private:
    enum class ESegmentEnd { Done, Interrupted, Failed };

    // interrupted: a cancel came between postStart and this start.
    VxResult start(const std::vector<SVxPassthroughSegment>& segments, const CVxString& outputPath,
        const CVxSettingsMap& settings, int audioOff, bool convertHeads, bool interrupted);
    void onHeadConverted(std::uint64_t run, std::int64_t taskId, const CVxString& sourcePath, std::int32_t code);
    void onHeadsCancelled(std::uint64_t cancel);

    // Head conversions (CVxPassthroughConvertor_heads.cpp).
    struct SHeadTask {
        std::int64_t start = 0;
        std::int64_t end = 0;
        CVxString sourcePath;
        CVxString destinationPath;
        // The convert engine's settings for the head: its codec and the picture of the source.
        CVxSettingsMap settings;
    };
    // False after reporting the failure.
    bool planHeads(const std::vector<SVxPassthroughSegment>& segments, std::vector<SHeadTask>* heads);
    // What makes the head of a segment in video of these parameters joinable with the rest.
    CVxSettingsMap headSettings(const AVCodecParameters* video, const SVxVideoStreamInfo& info) const;
    CVxString makeTemporaryPath();
    void startHeadConversions(const std::vector<SHeadTask>& heads);
    void stopHeadConversions();

    // The join (CVxPassthroughConvertor_join.cpp).
    VxResult join(const std::vector<SVxPassthroughSegment>& segments);
    // False after reporting the failure.
    bool keepValidSegments(
        const std::vector<SVxPassthroughSegment>& segments, std::vector<SVxPassthroughSegment>* kept);
    void addOutputStreams(const SVxPassthroughSegment& segment);
    ESegmentEnd copySegment(const SVxPassthroughSegment& segment, bool first);
    ESegmentEnd copyPacket(AVPacket* packet, const SVxPassthroughSegment& segment, bool* segmentEnded);
    ESegmentEnd copyVideoPacket(AVPacket* packet, const SVxPassthroughSegment& segment, bool* segmentEnded);
    // stream: which of the output's audio streams.
    ESegmentEnd copyAudioPacket(AVPacket* packet, const SVxPassthroughSegment& segment, int stream, bool* segmentEnded);
    // Done after a written packet; otherwise logs the write and fails the step.
    ESegmentEnd packetWritten(VxResult written, const char* writeName, const char* stepName);
    // Puts the segment's parameter sets in front of its first key frame when the decoder holds
    // those of another encoder by then.
    void announceParameterSets(AVPacket* packet);
    void removeIfTemporary(const CVxString& path);

    // Reporting (CVxPassthroughConvertor.cpp).
    void reportProgress(double progress);
    VxResult fail(const CVxString& message);
    VxResult finishInterrupted();
    bool engineCompiling() const;
    void postCompileEnd(std::int32_t code, const CVxString& text);
    // Ends the run: closes the input and the output, stops the head conversions, removes the
    // temporary files left and, unless keepOutput, the output this run began.
    void endRun(bool keepOutput);

    CVxStreamingEngine* const m_engine;
    const CVxString m_cacheLocation;
    const CVxString m_cacheFolder;
    IVxPassthroughConvertorCallback* m_callback = nullptr;

    // Set by the one start that may run; the rest of the run's state belongs to the thread that
    // runs it.
    std::atomic<bool> m_running { false };
    // Read before every packet; written by cancel on any thread.
    std::atomic<bool> m_interrupt { false };
    // The interrupting cancels so far, which a posted start compares with its own count.
    std::atomic<std::uint64_t> m_interrupts { 0 };
    // All cancels so far, and their count when this run started: the convert engine drops the
    // conversions still waiting without a word, so a later cancel ends a run waiting for its heads.
    std::atomic<std::uint64_t> m_cancels { 0 };
    std::uint64_t m_cancelsAtStart = 0;
    bool m_failureReported = false;
    CVxSettingsMap m_settings;
    int m_audioOff = 0;
    CVxString m_outputPath;
    std::int64_t m_total = 0;
    // Of each audio stream of the output.
    std::vector<std::int64_t> m_audioWritten;
    bool m_videoPastEnd = false;
    bool m_videoEnded = false;
    bool m_audioDone = false;
    // The segment being copied is not the run's first.
    bool m_laterSegment = false;
    // The presentation time of the segment's first key frame; VxNoStreamTime before it.
    std::int64_t m_firstKeyFrameTime = VxNoStreamTime;
    // The video codec extradata whose parameter sets a decoder of the output holds now, and
    // whether the segment's must still be put in front of its first key frame.
    std::vector<std::uint8_t> m_announcedExtradata;
    bool m_parameterSetsPending = false;
    CVxPassthroughVideoTimestamps m_videoStamps;
    std::unique_ptr<CVxPassthroughDemuxer> m_demuxer;
    std::unique_ptr<CVxPassthroughMuxer> m_muxer;
    std::vector<SVxPassthroughSegment> m_segments;
    // The head files this run made; only these are ever removed.
    std::vector<CVxString> m_temporaryFiles;
    // Counts the runs, so that a late end of an earlier run's conversion is told apart.
    std::uint64_t m_run = 0;

    // Guards the pending head conversions.
    std::mutex m_taskMutex;
    std::vector<std::int64_t> m_pendingTasks;
    // Guards the convert engine and its getter, which cancel reaches from other threads.
    std::mutex m_engineMutex;
    CVxRefPtr<CVxFileConvertEngine> m_convertEngine;
    CVxRefPtr<CVxFileConvertCallback> m_convertCallback;
};
