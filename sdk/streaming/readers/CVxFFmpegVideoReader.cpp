/*
 * Opens a video file in three steps that build on one another: the input, the video stream, then
 * the decoder. The first step to fail sends openFile to closeFile, which frees whatever was built
 * so far. m_open is set only once all three succeed, and the queries, addCueTime and preload
 * depend on it. On closing, the reverse-read worker ends before the decoder and the input it uses
 * are freed.
 */
#include "CVxFFmpegVideoReader_p.h"

#include "CVxDecodeFrameWorker_p.h"
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "VxAVErrorText_p.h"
#include "VxAVFileType.h"
#include "VxFFMpegStreams.h"
#include "VxForwardDecodeWindow_p.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxImagePixelLimit.h"
#include "VxOpenFFMpegInput_p.h"
#include "VxThreadCounts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

// Opening, closing and the interface's plain queries; decoding is in CVxFFmpegVideoReader_decode.cpp
// and the reads in CVxFFmpegVideoReader_read.cpp.

namespace {

constexpr int kMaxDecoderThreads = 4;
// Pictures wider or taller than this get the stream search even when the caller supplied the file
// info.
constexpr int kLargestProbedSide = 15360;

bool needsStreamInfo(const AVFormatContext& context)
{
    // FFmpeg gives this demuxer a list of names, "matroska,webm", so the test looks for a part of
    // the string.
    return isMpegTsOrFlv(context) || std::strstr(context.iformat->name, "matroska");
}

} // namespace

CVxFFmpegVideoReader::CVxFFmpegVideoReader(CVxFFmpegVideoReaderFactory* factory, const CVxSettingsMap& settings)
    : m_factory(factory)
    , m_settings(settings)
    , m_networkInterrupt(factory->interrupt())
{
}

CVxFFmpegVideoReader::~CVxFFmpegVideoReader()
{
    closeFile();
}

bool CVxFFmpegVideoReader::openInput(const CVxString& path)
{
    return VxOpenFFMpegInput(path, m_factory->webReaderManager(), &m_customIO, &m_networkInterrupt, &m_formatContext);
}

bool CVxFFmpegVideoReader::findVideoStream(const SVxAVFileInfo* fileInfo)
{
    int index = -1;
    // FFmpeg frees what the search keeps per stream when it ends: a second search on the same
    // context reads through a null pointer.
    bool searched = false;
    // File info from the caller saves the full probe. A context that lists no streams yet takes
    // the other branch even so.
    if (fileInfo && m_formatContext->nb_streams > 0) {
        m_fileInfo = *fileInfo;
        index = av_find_best_stream(m_formatContext, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (needsStreamInfo(*m_formatContext)) {
            // The result is not checked: if the search finds no video stream, the index test below
            // rejects the file.
            avformat_find_stream_info(m_formatContext, nullptr);
            searched = true;
        }
    } else {
        const int found = avformat_find_stream_info(m_formatContext, nullptr);
        searched = true;
        if (found < 0) {
            CVxMessageLogger().error() << "avformat_find_stream_info() failed for " << m_path << " due to "
                                       << VxAVErrorText(found);
            return false;
        }
        const int kind = VxGetAVFileTypeFromPath(m_path);
        if (!VxCheckAVFormatContext(m_formatContext, kind, true, true)) {
            CVxMessageLogger().error() << m_path << " is not a valid media file!";
            return false;
        }
        if (VxGetAVFileInfoFFMpeg(m_formatContext, true, m_path, kind, true, true, &m_fileInfo) != VxResultSuccess)
            return false;
        index = av_find_best_stream(m_formatContext, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    }
    // In these containers streams may turn up only during the search, after the first branch
    // picked its index, so a failed pick is repeated.
    if (index < 0 && needsStreamInfo(*m_formatContext))
        index = av_find_best_stream(m_formatContext, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        CVxMessageLogger().error() << "Failed to find best video stream for " << m_path;
        return false;
    }
    // Tested apart from the index because the count may come from the caller's file info and not
    // from this context.
    if (m_fileInfo.videoStreamCount == 0) {
        CVxMessageLogger().error() << m_path << " doesn't contain a video stream!";
        return false;
    }
    m_stream = m_formatContext->streams[index];
    if (!m_stream->codecpar) {
        CVxMessageLogger().error() << "Codec parameters are not available for " << m_path;
        return false;
    }
    // A GIF's decoder draws every picture on its whole screen, as Qt's does for a still: the same
    // pixel limit holds.
    const AVCodecParameters& parameters = *m_stream->codecpar;
    // The sides are widened to 64 bits before they are multiplied: 65535 x 65535 is 4294836225,
    // more than an int holds. Negative sides count as zero.
    if (parameters.codec_id == AV_CODEC_ID_GIF
        && std::uint64_t(std::max(parameters.width, 0)) * std::uint64_t(std::max(parameters.height, 0))
            > VxLargestImagePixels()) {
        CVxMessageLogger().error() << "Image size " << parameters.width << "x" << parameters.height << " is too large! "
                                   << m_path;
        return false;
    }
    const bool large
        = m_stream->codecpar->width > kLargestProbedSide || m_stream->codecpar->height > kLargestProbedSide;
    if (large && !searched)
        avformat_find_stream_info(m_formatContext, nullptr);
    m_startOffset = ::streamStartOffset(*m_formatContext, *m_stream);
    return true;
}

bool CVxFFmpegVideoReader::openDecoder()
{
    const AVCodecID id = m_stream->codecpar->codec_id;
    const AVCodec* codec = nullptr;
    // libvpx decodes VP8 and VP9 alpha, which FFmpeg's own decoders drop.
    if (id == AV_CODEC_ID_VP8)
        codec = avcodec_find_decoder_by_name("libvpx");
    else if (id == AV_CODEC_ID_VP9)
        codec = avcodec_find_decoder_by_name("libvpx-vp9");
    // Reached for other codecs, and for VP8 and VP9 when this FFmpeg was built without libvpx.
    if (!codec)
        codec = avcodec_find_decoder(id);
    const char* name = avcodec_get_name(id);
    if (!codec) {
        CVxMessageLogger().error("Failed to find decoder for %s", name);
        return false;
    }
    m_codecDescriptor = avcodec_descriptor_get(id);
    if (!m_codecDescriptor) {
        CVxMessageLogger().error("Failed to get codec descriptor for %s", name);
        return false;
    }
    // From here on a failure may leave a half-built context behind; openFile has closeFile free
    // it.
    m_codecContext = avcodec_alloc_context3(codec);
    if (!m_codecContext) {
        CVxMessageLogger().error("Failed to allocate decoder context for %s", name);
        return false;
    }
    const int copied = avcodec_parameters_to_context(m_codecContext, m_stream->codecpar);
    if (copied < 0) {
        CVxMessageLogger().error() << "avcodec_parameters_to_context() failed due to " << VxAVErrorText(copied);
        return false;
    }
    const int entries = avformat_index_get_entries_count(m_stream);
    // Judged from the container's index: at most the first 30 entries are looked at, and all of
    // them must be key frames. With 12 entries all 12 count; with 300, a first non-key entry at
    // the 31st goes unnoticed. An unknown frame count or an empty index means not intra-only.
    m_intraOnly = m_stream->nb_frames > 0 && entries > 0 && !VxIsGifSuffix(m_path);
    for (int i = 0; m_intraOnly && i < std::min(30, entries); ++i)
        m_intraOnly = (avformat_index_get_entry(m_stream, i)->flags & AVINDEX_KEYFRAME) != 0;

    const int caps = codec->capabilities;
    const bool frameThreads = caps & AV_CODEC_CAP_FRAME_THREADS;
    const bool sliceThreads = caps & AV_CODEC_CAP_SLICE_THREADS;
    // Zero leaves the number to a decoder that does its own threading. Otherwise 16 processors
    // give 4 threads and 2 give 2.
    m_codecContext->thread_count
        = (caps & AV_CODEC_CAP_OTHER_THREADS) ? 0 : std::min(int(VxGetProcessorCount()), kMaxDecoderThreads);
    // Frame threading delays output by one frame for each extra thread, while slice threading adds
    // no delay. Intra-only streams therefore prefer slices and the others prefer frames, each
    // falling back to what the decoder supports.
    if (m_intraOnly)
        m_codecContext->thread_type = sliceThreads ? FF_THREAD_SLICE : frameThreads ? FF_THREAD_FRAME : FF_THREAD_SLICE;
    else
        m_codecContext->thread_type = frameThreads ? FF_THREAD_FRAME : sliceThreads ? FF_THREAD_SLICE : FF_THREAD_FRAME;
    const int opened = avcodec_open2(m_codecContext, codec, nullptr);
    if (opened < 0) {
        CVxMessageLogger().error() << "avcodec_open2() failed due to " << VxAVErrorText(opened);
        return false;
    }
    // Asked after opening, because a decoder may settle its pixel format while it opens.
    m_decoderHasAlpha = hasAlphaPixelFormat(*m_codecContext);
    return true;
}

bool CVxFFmpegVideoReader::openFile(const CVxString& path, const SVxAVFileInfo* fileInfo)
{
    // Set before the steps below, which read it for the file type, the GIF test and their
    // messages.
    m_path = path;
    if (!openInput(path) || !findVideoStream(fileInfo) || !openDecoder()) {
        closeFile();
        return false;
    }
    m_keyInterval = VxForwardDecodeWindow(m_settings, m_fileInfo.videoStreamInfo.frameRate);
    // The key's presence is the switch, whatever its value.
    m_convertHighBitDepth = m_settings.count(CVxString::fromUtf8("reader-enable-high-bit-depth-video-frame")) == 0;
    m_lastKeyFrameTime = VxNoStreamTime;
    m_lastKeyPacketTime = VxNoStreamTime;
    m_open = true;
    return true;
}

// Also runs after a failed open and from the destructor, so it must cope with parts that were
// never made. Both FFmpeg calls accept a null context and clear the pointer they are given, which
// makes a second close harmless.
void CVxFFmpegVideoReader::closeFile()
{
    m_lastRequestTime = VxNoStreamTime;
    m_lastRequestFrameTime = VxNoStreamTime;
    // Must come before the contexts are freed, since a segment still running decodes through them.
    destroyWorker();
    m_currentFrame.reset();
    m_currentTime = VxNoStreamTime;
    m_draining = false;
    m_fileInfo = {};
    avcodec_free_context(&m_codecContext);
    // The context does not own custom IO, and may read through it while it closes.
    avformat_close_input(&m_formatContext);
    m_customIO.reset();
    m_stream = nullptr;
    m_path = CVxString();
    m_lastKeyFrameTime = VxNoStreamTime;
    m_lastKeyPacketTime = VxNoStreamTime;
    m_lastSentPacketPts = VxNoStreamTime;
    m_open = false;
}

void CVxFFmpegVideoReader::preload()
{
    const auto setting = m_settings.find(CVxString::fromUtf8("preload-time"));
    if (!m_open || setting == m_settings.end())
        return;
    const std::int64_t value = setting->second.toLongLong();
    if (value < 0)
        return;
    // Keeps the time inside the file: with a duration of 5000000, a setting of 9000000 becomes
    // 4999999. A duration of 0 gives -1, which is raised to 0.
    const std::int64_t t = std::max<std::int64_t>(0, std::min(value, m_fileInfo.duration - 1));
    // The time is recorded only when a decoded frame is really there to go with it.
    if (decodeTo(t, 0, 0, false) == EDecodeResult::Success && m_currentFrame)
        m_preloadTime = t;
}

int CVxFFmpegVideoReader::getVideoStreamCount()
{
    return m_open ? m_fileInfo.videoStreamCount : 0;
}

VxResult CVxFFmpegVideoReader::getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    if (!m_open)
        return VxResultNotOpen;
    // The unsigned comparison needs no test for negative values, and a count of 0 refuses every
    // index. *out has been cleared by then, so a refused call leaves default values.
    if (index >= unsigned(m_fileInfo.videoStreamCount))
        return VxResultInvalidArgument;
    *out = m_fileInfo.videoStreamInfo;
    return VxResultSuccess;
}

VxResult CVxFFmpegVideoReader::addCueTime(std::int64_t time, bool skippable)
{
    if (!m_open)
        return VxResultNotOpen;
    // Cues are kept in the order they were added, without sorting or removing duplicates.
    m_cues.push_back({ time, skippable });
    return VxResultSuccess;
}

int CVxFFmpegVideoReader::getCapabilities()
{
    return VxReaderDeliversHostFrames | VxReaderAcceptsCues;
}

void CVxFFmpegVideoReader::resetWorker()
{
    if (m_worker)
        m_worker->resetQueue();
}

void CVxFFmpegVideoReader::destroyWorker()
{
    if (!m_worker)
        return;
    // Cancels the running segment first, so the thread can reach its deletion and quit requests
    // sooner.
    m_worker->resetQueue();
    // The worker is deleted on its own thread, as the thread finishes.
    m_worker.release()->deleteLater();
    m_workerThread->quit();
    // The thread object may be destroyed only after its thread has ended, and closeFile relies on
    // this wait before it frees the contexts.
    m_workerThread->wait();
    m_workerThread.reset();
}
