#include "CVxWebAudioReader_p.h"

#include "CVxMessageLogger.h"
#include "IVxVideoFileReader.h"
#include "VxCreateAudioSamplesFromAVFrame.h"
#include "VxMicrosecondTimeBase_p.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

// Opening, closing, seeking and handing out buffers; decoding is in CVxWebAudioReader_decode.cpp.

namespace {

constexpr int kProbeRead = 0x1;

} // namespace

CVxWebAudioReader::CVxWebAudioReader(CVxWebAudioReaderFactory* factory)
{
    factory->AddRef();
    m_factory.reset(factory);
}

CVxWebAudioReader::~CVxWebAudioReader()
{
    close();
}

VxResult CVxWebAudioReader::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxAudioFileReader))
        return VxGetInterface(static_cast<IVxAudioFileReader*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

bool CVxWebAudioReader::open(const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex)
{
    close();
    return m_context.open(m_factory->manager(), path, fileInfo, false, audioStreamIndex);
}

void CVxWebAudioReader::resetQueue()
{
    m_frames.clear();
    m_samplesDelivered = 0;
    m_firstFrameTime = VxNoStreamTime;
}

void CVxWebAudioReader::close()
{
    resetQueue();
    m_context.close();
}

bool CVxWebAudioReader::hasAudioStream()
{
    return isOpen() && m_context.fileInfo().audioStreamCount > 0;
}

VxResult CVxWebAudioReader::getAudioStreamInfo(SVxAudioStreamInfo* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = {};
    const int count = std::min(m_context.fileInfo().audioStreamCount, SVxAVFileInfo::kMaxAudioStreams);
    int index = m_context.audioStreamIndex();
    if (index < 0 || index >= count)
        index = 0;
    *out = m_context.fileInfo().audioStreamInfo[index];
    return VxResultSuccess;
}

VxResult CVxWebAudioReader::seek(std::int64_t time, int flags)
{
    if (!isOpen())
        return VxResultNotOpen;
    resetQueue();
    const std::int64_t t = std::max<std::int64_t>(time, 0);
    const VxResult opened = m_context.openSliceAt(t, false, !(flags & kProbeRead));
    if (opened < 0)
        return opened;
    avcodec_flush_buffers(m_context.decoder());
    m_context.draining = false;
    // Matroska seeks by stream land badly; the demuxer as a whole does better.
    const bool matroska = std::strstr(m_context.demuxer()->iformat->name, "matroska") != nullptr;
    if ((matroska || !seekAudio(m_context.stream()->index, t)) && !seekAudio(-1, t))
        return VxResultFailure;
    decodeBatch();
    if (m_frames.empty())
        return VxResultEndOfStream;
    const AVFrame& first = *m_frames.front();
    const std::int64_t stamp = first.pts != AV_NOPTS_VALUE ? first.pts : first.pkt_dts;
    m_firstFrameTime = stamp == AV_NOPTS_VALUE ? t
                                               : m_context.sliceStart()
            + av_rescale_q(stamp, m_context.stream()->time_base, kVxAVMicroseconds) - m_context.streamStart();
    return VxResultSuccess;
}

VxResult CVxWebAudioReader::readAudioSamples(IVxAudioSamples** out, int flags)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (!isOpen())
        return VxResultNotOpen;
    if (m_context.currentIndex() < 0)
        return VxResultNoDataYet;
    if (m_firstFrameTime == VxNoStreamTime)
        m_firstFrameTime = 0;
    if (m_frames.empty())
        decodeBatch();
    if (m_frames.empty()) {
        const VxResult opened = m_context.openSlice(m_context.currentIndex() + 1, false, !(flags & kProbeRead));
        if (opened < 0)
            return opened;
        decodeBatch();
        if (m_frames.empty())
            return VxResultEndOfStream;
    }
    CVxAVFrame frame = std::move(m_frames.front());
    m_frames.pop_front();
    const int rate = m_context.decoder()->sample_rate;
    const std::int64_t time = m_firstFrameTime + (rate > 0 ? av_rescale(m_samplesDelivered, 1000000, rate) : 0);
    m_samplesDelivered += frame->nb_samples;
    const VxResult wrapped = VxCreateAudioSamplesFromAVFrame(frame.get(), frame->nb_samples, time, out);
    return wrapped < 0 ? wrapped : VxResultSuccess;
}
