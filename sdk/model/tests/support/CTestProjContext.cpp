/*
 * Creates timelines and effect instances for tests and probes media files with libavformat. Both
 * create methods go through createInstance, which asks descriptorOf for a descriptor and logs an
 * error if there is none. descriptorOf checks the registry first and fills a cache on first use,
 * so a later request for the name reuses the stored descriptor. getAVFileInfo stands apart from
 * this and opens the file afresh on each call.
 */
#include "CTestProjContext.h"

#include "CVxMessageLogger.h"
#include "VxAppFxRegistry.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>

CVxRefPtr<CVxProjTimeline> CTestProjContext::makeTimeline(std::int32_t timelineFlags)
{
    SVxProjVideoSettings video;
    video.width = 1280;
    video.height = 720;
    return VxCreateProjTimeline(this, video, { 25, 1 }, SVxProjAudioSettings(), timelineFlags);
}

CVxRefPtr<CVxAppFxInstance> CTestProjContext::createVideoAppFx(const CVxByteArray& name)
{
    return createInstance(name, true);
}

CVxRefPtr<CVxAppFxInstance> CTestProjContext::createAudioAppFx(const CVxByteArray& name)
{
    return createInstance(name, false);
}

const CVxAppFxDesc* CTestProjContext::findVideoAppFxDesc(const CVxByteArray& name) const
{
    return descriptorOf(name, true);
}

CVxRefPtr<CVxAppFxInstance> CTestProjContext::createInstance(const CVxByteArray& name, bool video)
{
    const CVxAppFxDesc* descriptor = descriptorOf(name, video);
    if (!descriptor) {
        CVxMessageLogger().error() << (video ? "Unknown video AppFx name " : "Unknown audio AppFx name ") << name;
        return nullptr;
    }
    return descriptor->createInstance();
}

const CVxAppFxDesc* CTestProjContext::descriptorOf(const CVxByteArray& name, bool video) const
{
    const SVxAppFxRegistry& registry = video ? VxVideoAppFxRegistry() : VxAudioAppFxRegistry();
    // A name the registry lacks returns before the cache is touched, so it adds no entry.
    if (!registry.factories.count(name))
        return nullptr;
    auto found = m_descriptors.find(name);
    if (found == m_descriptors.end())
        found = m_descriptors.emplace(name, createAppFxDescByName(name.constData(), registry)).first;
    return found->second.get();
}

bool CTestProjContext::getAVFileInfo(const CVxString& path, SVxProjMediaInfo* out)
{
    AVFormatContext* format = nullptr;
    // A failed open frees the context itself; failures after this point have to close it.
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return false;
    }
    *out = SVxProjMediaInfo();
    // In microseconds, libavformat's own time base. An unknown duration is negative
    // (AV_NOPTS_VALUE) and becomes 0.
    out->duration = format->duration > 0 ? format->duration : 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* codec = format->streams[i]->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
            out->hasAudio = true;
            ++out->audioStreamCount;
            out->audioDuration = out->duration;
            continue;
        }
        if (codec->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        out->width = codec->width;
        out->height = codec->height;
        // FFmpeg reads single pictures through demuxers such as png_pipe or image2, so the
        // demuxer's name tells a still from a video.
        if (std::strstr(format->iformat->name, "_pipe") || std::strcmp(format->iformat->name, "image2") == 0)
            out->mediaType = 2;
    }
    // Decided after the loop, because the audio stream may come before the video stream.
    if (out->width == 0 && out->hasAudio)
        out->mediaType = 1;
    avformat_close_input(&format);
    return true;
}
