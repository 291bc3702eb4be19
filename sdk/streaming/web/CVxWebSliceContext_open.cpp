#include "CVxWebSliceContext_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegStreams.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxOpenStreamDecoder_p.h"
#include "VxThreadCounts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// Opening a slice's file: the demuxer, the checks against the asset's format, the stream and its
// decoder.

namespace {

constexpr std::int64_t kAudioStartSeek = -10 * std::int64_t(AV_TIME_BASE);

} // namespace

VxResult CVxWebSliceContext::fail()
{
    closeSlice();
    return VxResultFailure;
}

VxResult CVxWebSliceContext::openSliceFile(int index, const SVxWebSliceFile& file)
{
    closeSlice();
    const int opened = avformat_open_input(&m_demuxer, file.localPath.toUtf8().constData(), nullptr, nullptr);
    if (opened < 0) {
        CVxMessageLogger().error() << "avformat_open_input() failed for " << file.localPath << " due to "
                                   << VxAVErrorText(opened);
        return fail();
    }
    m_slicePath = file.localPath;
    const VxResult selected = m_isVideo ? selectVideoStream(index, file) : selectAudioStream();
    if (selected != VxResultSuccess)
        return selected == VxResultInvalidMedia ? selected : fail();
    if (!m_stream->codecpar) {
        CVxMessageLogger().error() << "Codec parameters are not available for " << m_slicePath;
        return fail();
    }
    findStartTime();
    if (!openDecoder())
        return fail();
    makeCurrent(index, file);
    return VxResultSuccess;
}

bool CVxWebSliceContext::findStreamInfo()
{
    const int found = avformat_find_stream_info(m_demuxer, nullptr);
    if (found >= 0)
        return true;
    CVxMessageLogger().error() << "avformat_find_stream_info() failed for " << m_slicePath << " due to "
                               << VxAVErrorText(found);
    return false;
}

VxResult CVxWebSliceContext::selectVideoStream(int index, const SVxWebSliceFile& file)
{
    if (m_demuxer->nb_streams > 0) {
        if (isMpegTsOrFlv(*m_demuxer))
            avformat_find_stream_info(m_demuxer, nullptr);
    } else if (!findStreamInfo()) {
        return VxResultFailure;
    }
    SVxAVFileInfo slice;
    const VxResult described
        = VxGetAVFileInfoFFMpeg(m_demuxer, true, m_slicePath, VxAVFileTypeAudioVideo, true, false, &slice);
    if (described == VxResultInvalidMedia) {
        CVxMessageLogger().error() << "VxGetAVFileInfoFFMpeg invalid slice: " << m_slicePath;
        makeCurrent(index, file);
        return VxResultInvalidMedia;
    }
    if (described != VxResultSuccess)
        return VxResultFailure;
    const SVxVideoStreamInfo& announced = m_fileInfo.videoStreamInfo;
    const SVxVideoStreamInfo& found = slice.videoStreamInfo;
    const bool hasVideo = slice.videoStreamCount > 0;
    if (hasVideo && found.width == announced.width && found.height == announced.height) {
        const int best = av_find_best_stream(m_demuxer, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (best < 0) {
            CVxMessageLogger().error() << "Failed to find best video stream for " << m_slicePath;
            return VxResultFailure;
        }
        m_stream = m_demuxer->streams[best];
        return VxResultSuccess;
    }
    if (!hasVideo || found.width == 0 || found.height == 0) {
        CVxMessageLogger().error() << "Image width or height invalid slice: " << m_slicePath;
        makeCurrent(index, file);
        return VxResultInvalidMedia;
    }
    CVxMessageLogger().error() << "Slice file video format mismatch: " << m_slicePath;
    return VxResultFailure;
}

VxResult CVxWebSliceContext::selectAudioStream()
{
    const bool complete
        = m_demuxer->nb_streams > 0 && VxCheckAVFormatContext(m_demuxer, VxAVFileTypeAudio, false, true);
    if (!complete && !findStreamInfo())
        return VxResultFailure;
    SVxAVFileInfo slice;
    if (VxGetAVFileInfoFFMpeg(m_demuxer, !complete, m_slicePath, VxAVFileTypeAudio, false, true, &slice)
        != VxResultSuccess)
        return VxResultFailure;
    const SVxAudioStreamInfo& announced = m_fileInfo.audioStreamInfo[0];
    const SVxAudioStreamInfo& found = slice.audioStreamInfo[0];
    if (slice.audioStreamCount <= 0 || found.sampleRate != announced.sampleRate
        || found.channelCount != announced.channelCount) {
        CVxMessageLogger().error() << "Slice file audio format mismatch: " << m_slicePath;
        return VxResultFailure;
    }
    int audioCount = 0;
    for (unsigned i = 0; i < m_demuxer->nb_streams && !m_stream; ++i) {
        AVStream* stream = m_demuxer->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (m_audioStreamIndex < 0) {
            if (!avcodec_find_decoder(stream->codecpar->codec_id)) {
                CVxMessageLogger().error() << "Failed to find audio decoder for audio file: " << m_slicePath;
                return VxResultFailure;
            }
            m_stream = stream;
        } else if (audioCount == m_audioStreamIndex) {
            m_stream = stream;
        }
        ++audioCount;
    }
    if (!m_stream) {
        CVxMessageLogger().error() << "Failed to find a valid audio stream from " << m_slicePath;
        return VxResultFailure;
    }
    const std::int64_t beginning = av_rescale_q(kAudioStartSeek, kVxAVMicroseconds, m_stream->time_base);
    const int sought = av_seek_frame(m_demuxer, m_stream->index, beginning, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    if (sought < 0)
        CVxMessageLogger().error() << "Failed to seek the beginning of audio stream for " << m_slicePath << " due to "
                                   << VxAVErrorText(sought);
    return VxResultSuccess;
}

// Times of a slice are counted from its video stream's start, which an audio context of a slice
// with video follows too, so that sound stays with the picture.
void CVxWebSliceContext::findStartTime()
{
    const AVStream* reference = m_stream;
    if (!m_isVideo) {
        const int video = av_find_best_stream(m_demuxer, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (video >= 0)
            reference = m_demuxer->streams[video];
    }
    if (reference->start_time == AV_NOPTS_VALUE) {
        const int found = avformat_find_stream_info(m_demuxer, nullptr);
        if (found < 0)
            CVxMessageLogger().warning(
                "avformat_find_stream_info() failed due to: %s", VxAVErrorText(found).toUtf8().constData());
    }
    m_streamStart = reference->start_time == AV_NOPTS_VALUE
        ? 0
        : av_rescale_q(reference->start_time, reference->time_base, kVxAVMicroseconds);
}

bool CVxWebSliceContext::openDecoder()
{
    const bool oneThread = !m_isVideo || m_singleThreadDecoding;
    m_decoder = VxOpenStreamDecoder(*m_stream->codecpar, [oneThread](AVCodecContext& decoder) {
        if (oneThread) {
            decoder.thread_count = 1;
            decoder.thread_type = 0;
            return;
        }
        const int capabilities = decoder.codec->capabilities;
        decoder.thread_count = (capabilities & AV_CODEC_CAP_OTHER_THREADS) ? 0 : int(VxGetProcessorCount());
        const bool slices = !(capabilities & AV_CODEC_CAP_FRAME_THREADS) && (capabilities & AV_CODEC_CAP_SLICE_THREADS);
        decoder.thread_type = slices ? FF_THREAD_SLICE : FF_THREAD_FRAME;
    });
    return bool(m_decoder);
}
