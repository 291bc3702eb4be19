#include "CVxPassthroughConvertor_p.h"

#include "CVxFileConvertCallback_p.h"
#include "CVxFileConvertEngine.h"
#include "CVxMessageLogger.h"
#include "CVxPassthroughDemuxer_p.h"
#include "VxFileConvertCacheFolder_p.h"
#include "VxGetAVFileInfo.h"
#include "VxMakePath.h"

extern "C" {
#include <libavcodec/codec_par.h>
}

#include <atomic>

namespace {

// The convert engine's name of the codec the head must be in to be joined with the packets that
// follow it: a head in another codec could not be decoded as one stream with them. Empty for
// H.264, its first choice, and for codecs it cannot write, for which the compile's choice stays.
CVxString headEncoderName(const AVCodecParameters* video, const CVxSettingsMap& compileSettings)
{
    switch (video ? video->codec_id : AV_CODEC_ID_NONE) {
    case AV_CODEC_ID_H264:
        return CVxString();
    case AV_CODEC_ID_HEVC:
        return CVxString::fromLatin1("hevc");
    case AV_CODEC_ID_VP9:
        return CVxString::fromLatin1("vp9");
    case AV_CODEC_ID_VP8:
        return CVxString::fromLatin1("vp8");
    case AV_CODEC_ID_MPEG2VIDEO:
        return CVxString::fromLatin1("mpeg2");
    default: {
        const auto found = compileSettings.find(CVxString::fromLatin1("video-encoder-name"));
        return found == compileSettings.end() ? CVxString() : found->second.toString();
    }
    }
}

// What the convert engine needs beyond the codec to write a head that one decoder can go on from
// into the source's packets: the source's bit depth, and its HDR transfer or BT.2020 colours.
void addHeadPictureSettings(const AVCodecParameters* video, const SVxVideoStreamInfo& info, CVxSettingsMap* settings)
{
    if (info.componentBitDepth > 8)
        (*settings)[CVxString::fromLatin1("convert_keep_high_bit_depth")] = CVxVariant(true);
    // The engine writes HDR in HEVC only.
    if (info.hdrTransfer != 0 && video->codec_id == AV_CODEC_ID_HEVC) {
        (*settings)[CVxString::fromLatin1("convert_enable_hdr_convert")] = CVxVariant(true);
        return;
    }
    if (video->color_space == AVCOL_SPC_BT2020_NCL)
        (*settings)[CVxString::fromLatin1("encode-yuv-color-matrix")] = CVxVariant(CVxString::fromLatin1("bt2020"));
}

} // namespace

bool CVxPassthroughConvertor::planHeads(
    const std::vector<SVxPassthroughSegment>& segments, std::vector<SHeadTask>* heads)
{
    for (const SVxPassthroughSegment& segment : segments) {
        if (segment.start == 0) {
            m_segments.push_back(segment);
            continue;
        }
        // A failed probe leaves the analysis to the demuxer. The head's settings need the bit
        // depth, which only the analysis of the streams tells.
        SVxAVFileInfo info {};
        const bool probed = VxGetAVFileInfo(segment.path, &info, VxProbeAnalyseStreams);
        CVxPassthroughDemuxer demuxer;
        if (!demuxer.open(segment.path, probed ? &info : nullptr, 0)) {
            fail(CVxString::fromLatin1("Failed to open file :") + segment.path);
            return false;
        }
        std::int64_t keyFrame = 0;
        std::int64_t firstFrame = 0;
        if (!demuxer.findKeyFrameAtOrAfter(segment.start, &keyFrame, &firstFrame) || keyFrame == segment.start) {
            m_segments.push_back(segment);
            continue;
        }
        // A head without a frame of its own would be an empty conversion.
        if (firstFrame == keyFrame) {
            m_segments.push_back({ keyFrame, segment.end, segment.path });
            continue;
        }
        const CVxString temporaryPath = makeTemporaryPath();
        if (temporaryPath.isEmpty()) {
            fail(CVxString::fromLatin1("Failed to make a temporary file for ") + segment.path);
            return false;
        }
        m_temporaryFiles.push_back(temporaryPath);
        heads->push_back({ segment.start, keyFrame - 1, segment.path, temporaryPath,
            headSettings(demuxer.videoCodecParameters(), demuxer.info().videoStreamInfo) });
        m_segments.push_back({ 0, -1, temporaryPath });
        m_segments.push_back({ keyFrame, segment.end, segment.path });
    }
    return true;
}

CVxSettingsMap CVxPassthroughConvertor::headSettings(
    const AVCodecParameters* video, const SVxVideoStreamInfo& info) const
{
    CVxSettingsMap settings;
    const CVxString encoderName = headEncoderName(video, m_settings);
    if (!encoderName.isEmpty())
        settings[CVxString::fromLatin1("video-encoder-name")] = CVxVariant(encoderName);
    if (video)
        addHeadPictureSettings(video, info, &settings);
    return settings;
}

CVxString CVxPassthroughConvertor::makeTemporaryPath()
{
    // The folder belongs to this process, which clears it once before its first use; a number of
    // the process makes each name its own.
    static std::atomic<unsigned long long> counter { 0 };
    if (m_cacheFolder.isEmpty())
        return CVxString();
    VxClearFileConvertCacheFolderOnce(m_cacheFolder);
    if (!VxMakeDir(m_cacheFolder))
        return CVxString();
    const unsigned long long number = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    return m_cacheFolder + CVxString::number(number) + CVxString::fromLatin1("_pttmp.mp4");
}

void CVxPassthroughConvertor::startHeadConversions(const std::vector<SHeadTask>& heads)
{
    CVxRefPtr<CVxFileConvertEngine> engine;
    CVxRefPtr<CVxFileConvertCallback> callback(new CVxFileConvertCallback(this, m_run));
    {
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        if (!m_convertEngine)
            m_convertEngine.reset(new CVxFileConvertEngine(m_cacheLocation));
        m_convertCallback = callback;
        engine = m_convertEngine;
    }
    // Held until every id is listed, so that no end of a head is looked for before its id.
    const std::lock_guard<std::mutex> lock(m_taskMutex);
    for (const SHeadTask& head : heads) {
        m_pendingTasks.push_back(engine->ConvertFile(
            callback.get(), head.sourcePath, head.destinationPath, head.start, head.end, false, head.settings));
    }
}

void CVxPassthroughConvertor::stopHeadConversions()
{
    CVxRefPtr<CVxFileConvertEngine> engine;
    CVxRefPtr<CVxFileConvertCallback> callback;
    {
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        engine = std::move(m_convertEngine);
        callback = std::move(m_convertCallback);
        m_convertEngine.reset();
        m_convertCallback.reset();
    }
    if (callback)
        callback->detach();
    // The engine's last release waits for its threads, outside the lock that cancel takes.
    if (engine)
        engine->CancelAll();
}
