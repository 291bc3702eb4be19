#include "CVxPassthroughConvertor_p.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxPassthroughDemuxer_p.h"
#include "CVxPassthroughMuxer_p.h"
#include "VxGetAVFileInfo.h"
#include "VxInBandParameterSets_p.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxSettingValues_p.h"

extern "C" {
#include <libavcodec/codec_par.h>
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstring>

namespace {

std::int64_t microseconds(std::int64_t time, AVRational timeBase)
{
    return av_rescale_q(time, timeBase, kVxAVMicroseconds);
}

// The packet's presentation time in microseconds; its decoding time when it has none.
std::int64_t presentationTime(const AVPacket* packet, AVRational timeBase)
{
    return microseconds(packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts, timeBase);
}

CVxString text(const char* latin1)
{
    return CVxString::fromLatin1(latin1);
}

std::vector<std::uint8_t> extradataOf(const AVCodecParameters* parameters)
{
    if (!parameters || !parameters->extradata || parameters->extradata_size <= 0)
        return {};
    return std::vector<std::uint8_t>(parameters->extradata, parameters->extradata + parameters->extradata_size);
}

// The packet's data with the prefix in front; false, with the packet unchanged, when the memory
// cannot be had.
bool prependToPacket(AVPacket* packet, const std::vector<std::uint8_t>& prefix)
{
    AVPacket* joined = av_packet_alloc();
    if (!joined || av_new_packet(joined, int(prefix.size()) + packet->size) < 0
        || av_packet_copy_props(joined, packet) < 0) {
        av_packet_free(&joined);
        return false;
    }
    std::memcpy(joined->data, prefix.data(), prefix.size());
    std::memcpy(joined->data + prefix.size(), packet->data, std::size_t(packet->size));
    av_packet_unref(packet);
    av_packet_move_ref(packet, joined);
    av_packet_free(&joined);
    return true;
}

// Whether the file tells the decoder to skip samples at the packet's start: the packet holds the
// priming its encoder put before the file's beginning. An AAC encoder's priming is a packet long,
// so the packet is priming all through even where the file shows part of it after its start.
bool carriesPriming(const AVPacket* packet)
{
    std::size_t size = 0;
    return av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size) && size >= 4;
}

// The largest distance between showing and decoding that a segment's first video packet has.
std::int64_t largestDecodingDelay(const std::vector<SVxPassthroughSegment>& segments)
{
    std::int64_t largest = 0;
    for (const SVxPassthroughSegment& segment : segments) {
        CVxPassthroughDemuxer demuxer;
        std::int64_t delay = 0;
        if (demuxer.open(segment.path, nullptr, segment.start) && demuxer.readVideoDecodingDelay(&delay))
            largest = std::max(largest, delay);
    }
    return largest;
}

} // namespace

VxResult CVxPassthroughConvertor::join(const std::vector<SVxPassthroughSegment>& segments)
{
    m_muxer = std::make_unique<CVxPassthroughMuxer>(m_settings);
    m_audioWritten.clear();
    if (!m_muxer->open(m_outputPath, true))
        return fail(text("Failed to open file :") + m_outputPath);
    std::vector<SVxPassthroughSegment> kept;
    if (!keepValidSegments(segments, &kept))
        return VxResultFailure;
    m_videoStamps.reset(largestDecodingDelay(kept));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        switch (copySegment(kept[i], i == 0)) {
        case ESegmentEnd::Done:
            break;
        case ESegmentEnd::Interrupted:
            return finishInterrupted();
        case ESegmentEnd::Failed:
            return VxResultFailure;
        }
    }
    const CVxString outputPath = m_outputPath;
    endRun(true);
    if (m_callback)
        m_callback->onPassthroughFinished();
    if (engineCompiling()) {
        reportProgress(1.0);
        postCompileEnd(0, outputPath);
    }
    return VxResultSuccess;
}

bool CVxPassthroughConvertor::keepValidSegments(
    const std::vector<SVxPassthroughSegment>& segments, std::vector<SVxPassthroughSegment>* kept)
{
    for (SVxPassthroughSegment segment : segments) {
        SVxAVFileInfo info {};
        if (!VxGetAVFileInfo(segment.path, &info, 0)) {
            fail(text("VxGetAVFileInfo() failed for ") + segment.path);
            return false;
        }
        const std::int64_t duration = info.duration;
        if (segment.end == -1)
            segment.end = duration;
        const std::int64_t length = segment.end - segment.start;
        if (length < 1 || length > duration || segment.end > duration) {
            CVxMessageLogger().warning() << "File :" << segment.path << " params is invalid."
                                         << " startTime: " << segment.start << " endTime: " << segment.end
                                         << " duration:" << duration;
            continue;
        }
        m_total += length;
        kept->push_back(segment);
    }
    return true;
}

void CVxPassthroughConvertor::addOutputStreams(const SVxPassthroughSegment& segment)
{
    SVxAVFileInfo info {};
    VxGetAVFileInfo(segment.path, &info, 0);
    // A first input without video gives an output without video, and one whose sound cannot be
    // described gives no audio stream: its packets then fail the run.
    m_muxer->addVideoStream(m_demuxer->videoCodecParameters(), info.videoStreamInfo.displayRotation);
    m_announcedExtradata = extradataOf(m_demuxer->videoCodecParameters());
    // An output of one audio stream per channel takes every audio stream, each in its place.
    const bool everyAudioStream = VxSettingString(m_settings, "audio-channels-per-stream") == CVxLatin1String("mono");
    const int audioStreams = everyAudioStream ? m_demuxer->audioStreamCount() : 1;
    for (int n = 0; !m_audioOff && n < audioStreams && m_demuxer->audioCodecParameters(n); ++n) {
        if (m_muxer->addAudioStream(m_demuxer->audioCodecParameters(n)) != VxResultSuccess)
            break;
    }
    m_audioWritten.assign(std::size_t(std::max(1, m_muxer->audioStreamCount())), 0);
}

CVxPassthroughConvertor::ESegmentEnd CVxPassthroughConvertor::copySegment(
    const SVxPassthroughSegment& segment, bool first)
{
    m_videoStamps.startSegment();
    m_laterSegment = !first;
    m_firstKeyFrameTime = VxNoStreamTime;
    m_videoPastEnd = false;
    m_videoEnded = false;
    m_audioDone = m_audioOff != 0;
    m_demuxer = std::make_unique<CVxPassthroughDemuxer>();
    if (!m_demuxer->open(segment.path, nullptr, segment.start)) {
        fail(text("Failed to open file :") + segment.path);
        return ESegmentEnd::Failed;
    }
    if (first)
        addOutputStreams(segment);
    if (!first && m_muxer->hasVideoStream() && !m_demuxer->videoCodecParameters()) {
        fail(text("Video stream codec parameter is null.") + segment.path);
        return ESegmentEnd::Failed;
    }
    m_parameterSetsPending = extradataOf(m_demuxer->videoCodecParameters()) != m_announcedExtradata;
    // Nothing else can end the segment early without a sound to copy.
    if (m_demuxer->audioStreamIndex() < 0)
        m_audioDone = true;

    AVPacket* packet = av_packet_alloc();
    ESegmentEnd end = ESegmentEnd::Done;
    bool segmentEnded = false;
    while (!segmentEnded) {
        if (m_interrupt.load(std::memory_order_acquire)) {
            end = ESegmentEnd::Interrupted;
            break;
        }
        if (!packet || m_demuxer->read(packet) != VxResultSuccess)
            break;
        end = copyPacket(packet, segment, &segmentEnded);
        av_packet_unref(packet);
        if (end != ESegmentEnd::Done)
            break;
        const std::int64_t written = m_muxer->hasVideoStream() ? m_videoStamps.written() : m_audioWritten.front();
        if (written > 0 && m_total > 0)
            reportProgress(std::min(1.0, double(written) / double(m_total)));
    }
    av_packet_free(&packet);
    if (end != ESegmentEnd::Done)
        return end;
    m_demuxer.reset();
    removeIfTemporary(segment.path);
    return ESegmentEnd::Done;
}

CVxPassthroughConvertor::ESegmentEnd CVxPassthroughConvertor::copyPacket(
    AVPacket* packet, const SVxPassthroughSegment& segment, bool* segmentEnded)
{
    if (packet->stream_index == m_demuxer->videoStreamIndex())
        return copyVideoPacket(packet, segment, segmentEnded);
    // Packets of other streams (data, subtitles, audio the output does not hold) have no place in
    // the output.
    const int audio = m_demuxer->audioStreamNumber(packet->stream_index);
    if (m_audioOff || audio < 0 || audio >= int(m_audioWritten.size()))
        return ESegmentEnd::Done;
    return copyAudioPacket(packet, segment, audio, segmentEnded);
}

CVxPassthroughConvertor::ESegmentEnd CVxPassthroughConvertor::copyVideoPacket(
    AVPacket* packet, const SVxPassthroughSegment& segment, bool* segmentEnded)
{
    const AVRational timeBase = m_demuxer->videoTimeBase();
    if (packet->dts == AV_NOPTS_VALUE && packet->pts == AV_NOPTS_VALUE)
        return ESegmentEnd::Done;
    if (presentationTime(packet, timeBase) > segment.end)
        m_videoPastEnd = true;
    // The frames after the end that the last key frame still carries are kept; the next key frame
    // ends the video of the segment.
    if (m_videoPastEnd && (packet->flags & AV_PKT_FLAG_KEY))
        m_videoEnded = true;
    if (m_videoEnded) {
        *segmentEnded = m_audioDone;
        return ESegmentEnd::Done;
    }
    const bool key = packet->flags & AV_PKT_FLAG_KEY;
    if (key && m_firstKeyFrameTime == VxNoStreamTime)
        m_firstKeyFrameTime = presentationTime(packet, timeBase);
    // Frames shown before the segment's first key frame lead an open group of pictures and refer
    // to frames before it, which the output does not hold; the segment before shows their time.
    if (!key && m_firstKeyFrameTime != VxNoStreamTime && presentationTime(packet, timeBase) < m_firstKeyFrameTime)
        return ESegmentEnd::Done;
    if (key)
        announceParameterSets(packet);
    const std::int64_t sourceDts = microseconds(packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts, timeBase);
    const std::int64_t duration = microseconds(packet->duration, timeBase);
    const CVxPassthroughVideoTimestamps::SStamps stamps
        = m_videoStamps.next(presentationTime(packet, timeBase), sourceDts, duration);
    packet->pts = stamps.pts;
    packet->dts = stamps.dts;
    packet->duration = duration;
    return packetWritten(m_muxer->writeVideoPacket(packet, kVxAVMicroseconds), "WriteVideoFrame()", "ProcessVideo()");
}

CVxPassthroughConvertor::ESegmentEnd CVxPassthroughConvertor::copyAudioPacket(
    AVPacket* packet, const SVxPassthroughSegment& segment, int stream, bool* segmentEnded)
{
    const AVRational timeBase = m_demuxer->audioTimeBase(stream);
    const std::int64_t time = presentationTime(packet, timeBase);
    if (time > segment.end) {
        // The first stream's sound tells when the segment's sound is done.
        if (stream == 0) {
            m_audioDone = true;
            *segmentEnded = m_videoPastEnd;
        }
        return ESegmentEnd::Done;
    }
    const std::int64_t duration = microseconds(packet->duration, timeBase);
    // Sound mostly before the segment's start would put the rest of its sound late by its length:
    // the priming an encoder puts before a file's beginning, or what the seek to the key frame
    // before the start brought along, which the head before it holds already. The first segment
    // keeps its priming where its file has it, before the output's beginning, for the decoder to
    // drop.
    if (time + duration / 2 < segment.start && (m_laterSegment || segment.start > 0))
        return ESegmentEnd::Done;
    if (m_laterSegment && time < segment.start && carriesPriming(packet))
        return ESegmentEnd::Done;
    const bool priming = !m_laterSegment && time < 0;
    if (!m_muxer->hasAudioStream()) {
        fail(text("ProcessAudio() failed!"));
        return ESegmentEnd::Failed;
    }
    std::int64_t& written = m_audioWritten[std::size_t(stream)];
    packet->pts = priming ? time : written;
    packet->dts = packet->pts;
    packet->duration = duration;
    if (!priming)
        written += duration;
    return packetWritten(
        m_muxer->writeAudioPacket(packet, kVxAVMicroseconds, stream), "WriteAudioSamples()", "ProcessAudio()");
}

CVxPassthroughConvertor::ESegmentEnd CVxPassthroughConvertor::packetWritten(
    VxResult written, const char* writeName, const char* stepName)
{
    if (written >= 0)
        return ESegmentEnd::Done;
    CVxMessageLogger().error("%s failed! errno%d", writeName, written);
    fail(text(stepName) + text(" failed!"));
    return ESegmentEnd::Failed;
}

void CVxPassthroughConvertor::announceParameterSets(AVPacket* packet)
{
    if (!m_parameterSetsPending)
        return;
    m_parameterSetsPending = false;
    const AVCodecParameters* video = m_demuxer->videoCodecParameters();
    const std::vector<std::uint8_t> extradata = extradataOf(video);
    const std::vector<std::uint8_t> units = VxInBandParameterSets(video->codec_id, extradata.data(), extradata.size());
    if (units.empty() || !prependToPacket(packet, units))
        return;
    m_announcedExtradata = extradata;
}

void CVxPassthroughConvertor::removeIfTemporary(const CVxString& path)
{
    const auto found = std::find(m_temporaryFiles.begin(), m_temporaryFiles.end(), path);
    if (found == m_temporaryFiles.end())
        return;
    CVxFile::remove(path);
    m_temporaryFiles.erase(found);
}
