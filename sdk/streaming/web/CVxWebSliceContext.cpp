#include "CVxWebSliceContext_p.h"

#include "CVxMessageLogger.h"
#include "CVxWebReaderManager.h"
#include "IVxVideoFileReader.h"
#include "VxAVErrorText_p.h"
#include "VxGetAVFileInfo.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxStreamTime.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

// Choosing, awaiting and closing slices; opening a slice's file is in CVxWebSliceContext_open.cpp.

CVxWebSliceContext::~CVxWebSliceContext()
{
    closeSlice();
}

bool CVxWebSliceContext::open(CVxWebReaderManager* manager, const CVxString& path, const SVxAVFileInfo* fileInfo,
    bool singleThreadDecoding, int audioStreamIndex)
{
    close();
    if (fileInfo) {
        m_fileInfo = *fileInfo;
    } else if (!VxGetAVFileInfo(path, &m_fileInfo, 0)) {
        m_fileInfo = {};
        return false;
    }
    if ((m_isVideo ? m_fileInfo.videoStreamCount : m_fileInfo.audioStreamCount) <= 0) {
        CVxMessageLogger().error() << path
                                   << (m_isVideo ? " doesn't contain a video stream!"
                                                 : " doesn't contain an audio stream!");
        m_fileInfo = {};
        return false;
    }
    m_sliceReader = manager->getSliceFilesWebReader(path);
    if (!m_sliceReader) {
        CVxMessageLogger().error() << "Failed to get web reader for: " << path;
        m_fileInfo = {};
        return false;
    }
    m_manager = manager;
    m_singleThreadDecoding = singleThreadDecoding;
    m_audioStreamIndex = audioStreamIndex;
    return true;
}

void CVxWebSliceContext::close()
{
    closeSlice();
    m_sliceReader.reset();
    m_fileInfo = {};
}

void CVxWebSliceContext::prefetchNext(int index)
{
    if (!m_sliceReader->hasSliceFile(index + 1))
        m_sliceReader->postSliceRequest(index + 1, true);
}

VxResult CVxWebSliceContext::openSlice(int index, bool interruptible, bool prefetch)
{
    if (!m_sliceReader)
        return VxResultNotOpen;
    if (index >= m_sliceReader->sliceCount())
        return VxResultEndOfStream;
    if (index < 0)
        return VxResultFailure;
    if (index == m_currentIndex) {
        if (prefetch)
            prefetchNext(index);
        return VxResultSuccess;
    }
    bool waiting = false;
    auto stopWaiting = [&] {
        if (waiting)
            m_manager->endWaiting(m_isVideo);
        waiting = false;
    };
    for (;;) {
        SVxWebSliceFile file;
        if (m_sliceReader->acquireSlice(index, &file)) {
            stopWaiting();
            if (prefetch)
                prefetchNext(index);
            const VxResult opened = openSliceFile(index, file);
            if (opened == VxResultSuccess)
                return VxResultSuccess;
            if (opened == VxResultInvalidMedia) {
                m_invalidSlice = true;
                return VxResultInvalidMedia;
            }
            m_sliceReader->releaseSlice(index);
            return VxResultFailure;
        }
        // Nothing can fetch it: waiting would never end.
        std::int32_t seen = 0;
        if (m_sliceReader->isSliceRefused(index) || !m_sliceReader->postSliceRequest(index, false, &seen)) {
            stopWaiting();
            return VxResultFailure;
        }
        if (prefetch)
            prefetchNext(index);
        if (!waiting) {
            m_manager->beginWaiting(m_isVideo);
            waiting = true;
        }
        if (!m_manager->waitForProgress(seen, interruptible)) {
            m_sliceReader->postCancelRequest(index);
            stopWaiting();
            return VxResultNoDataYet;
        }
    }
}

VxResult CVxWebSliceContext::openSliceAt(std::int64_t time, bool interruptible, bool prefetch)
{
    if (!m_sliceReader)
        return VxResultNotOpen;
    const int index = m_sliceReader->info().segmentIndexAt(std::max<std::int64_t>(time, 0));
    if (index < 0)
        return VxResultEndOfStream;
    return openSlice(index, interruptible, prefetch);
}

void CVxWebSliceContext::makeCurrent(int index, const SVxWebSliceFile& file)
{
    m_currentIndex = index;
    m_sliceStart = file.start;
    m_sliceDuration = file.duration;
    m_slicePath = file.localPath;
}

void CVxWebSliceContext::closeSlice()
{
    m_decoder.reset();
    draining = false;
    m_stream = nullptr;
    m_streamStart = 0;
    avformat_close_input(&m_demuxer);
    m_invalidSlice = false;
    m_slicePath.clear();
    if (m_currentIndex < 0)
        return;
    m_sliceReader->releaseSlice(m_currentIndex);
    m_sliceStart = 0;
    m_sliceDuration = 0;
    m_currentIndex = -1;
}

bool CVxWebSliceContext::readStreamPacket(AVPacket* packet, const char* failure, const char* separator)
{
    for (;;) {
        const int read = av_read_frame(m_demuxer, packet);
        if (read >= 0 && packet->stream_index == m_stream->index)
            return true;
        if (read >= 0) {
            av_packet_unref(packet);
            continue;
        }
        if (read != AVERROR_EOF)
            CVxMessageLogger().error() << failure << m_slicePath << separator << VxAVErrorText(read);
        if (m_decoder->codec->capabilities & AV_CODEC_CAP_DELAY) {
            avcodec_send_packet(m_decoder.get(), nullptr);
            draining = true;
        }
        return false;
    }
}

std::int64_t CVxWebSliceContext::streamDuration(int streamIndex) const
{
    if (!m_demuxer || streamIndex >= int(m_demuxer->nb_streams))
        return VxNoStreamTime;
    if (streamIndex < 0)
        return m_demuxer->duration == AV_NOPTS_VALUE ? VxNoStreamTime : m_demuxer->duration;
    const AVStream* stream = m_demuxer->streams[streamIndex];
    if (stream->duration != AV_NOPTS_VALUE)
        return stream->duration;
    if (m_demuxer->duration == AV_NOPTS_VALUE)
        return VxNoStreamTime;
    return av_rescale_q(m_demuxer->duration, AVRational { 1, AV_TIME_BASE }, stream->time_base);
}

bool CVxWebSliceContext::isLive() const
{
    return m_sliceReader && m_sliceReader->info().live;
}
