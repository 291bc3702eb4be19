#include "VxGetAVFileInfo.h"
#include "VxProbeAVFile_p.h"

#include "CVxAVFileExtraInfo.h"
#include "CVxCafFile.h"
#include "CVxMediaInput_p.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxAVFileType.h"
#include "VxCafFileInfo.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "VxImageReading.h"
#include "VxLoadWebAVFileInfo.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

namespace {

// A live playlist lasts as long as the SDK lets anything last.
constexpr std::int64_t kLiveDuration = 86400000000LL;

void setText(CVxString* errorText, const CVxString& text)
{
    if (errorText)
        *errorText = text;
}

bool describeWebMedia(const CVxString& path, SVxAVFileInfo* info)
{
    *info = {};
    const std::unique_ptr<CVxWebAVFileInfo> web = VxLoadWebAVFileInfo(path, true);
    if (!web)
        return false;
    const std::int64_t duration = web->live ? kLiveDuration : web->duration;
    info->avFileType = web->mediaType;
    info->videoStreamCount = web->videoStreamCount;
    if (info->videoStreamCount) {
        SVxVideoStreamInfo& video = info->videoStreamInfo;
        video.duration = duration;
        video.width = web->width;
        video.height = web->height;
        video.pixelAspectRatio = web->pixelAspectRatio;
        video.frameRate = web->frameRate;
        video.displayRotation = web->displayRotation;
        video.codecType = VxVideoCodecOther;
        video.profile = -1;
        video.level = -1;
        video.componentBitDepth = 8;
    }
    info->audioStreamCount = std::min(web->audioStreamCount, SVxAVFileInfo::kMaxAudioStreams);
    for (int i = 0; i < info->audioStreamCount; ++i)
        info->audioStreamInfo[i] = { duration, web->sampleRate, web->channelCount, false };
    info->duration = duration;
    return true;
}

bool describeCafFile(const CVxString& path, SVxAVFileInfo* info, CVxString* errorText)
{
    *info = {};
    const CVxCafFile file(path, VxCafOpenHeaderOnly);
    if (!file.isOpen()) {
        setText(errorText, CVxString::fromUtf8("open caf file failed!"));
        return false;
    }
    *info = VxCafFileInfo(file);
    return true;
}

// Stream analysis is needed when the demuxer's own reading leaves a stream undescribed.
bool needsStreamAnalysis(AVFormatContext* context, int avFileType, int probeFlags, CVxString* errorText)
{
    bool needed = !VxCheckAVFormatContext(context, avFileType, true, true, errorText);
    needed = needed || context->nb_streams == 0 || std::strstr(context->iformat->name, "matroska");
    needed = needed || (probeFlags & VxProbeAnalyseStreams);
    if (needed || !(probeFlags & VxProbeAnalyseUnknownVideoCodec))
        return needed;
    const int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodecParameters* parameters = video >= 0 ? context->streams[video]->codecpar : nullptr;
    return parameters && parameters->codec_id == AV_CODEC_ID_NONE;
}

bool probeWithFFmpeg(const CVxString& path, int avFileType, int probeFlags, SVxAVFileInfo* info, CVxString* errorText,
    CVxComPtr<IVxAVFileExtraInfo>* extraInfo)
{
    CVxMediaInput input;
    switch (input.open(path)) {
    case CVxMediaInput::NoFailure:
        break;
    case CVxMediaInput::AllocationFailed:
        setText(errorText, CVxString::fromUtf8("avformat_alloc_context failed!"));
        return false;
    case CVxMediaInput::IOFailed:
        setText(errorText, CVxString::fromUtf8("InitAVFormatContext failed!"));
        return false;
    case CVxMediaInput::OpenFailed: {
        const CVxString text = CVxString::fromUtf8("avformat_open_input() for ") + path
            + CVxString::fromUtf8(" failed due to ") + VxAVErrorText(input.openError());
        CVxMessageLogger().error() << text;
        setText(errorText, text);
        return false;
    }
    }
    AVFormatContext* context = input.context();
    // Read as VxGetAVFileExtraInfo reads it, before the stream analysis adds to the index.
    CVxComPtr<CVxAVFileExtraInfo> keyframes;
    if (extraInfo) {
        keyframes.reset(new CVxAVFileExtraInfo);
        VxFillAVFileExtraInfo(context, false, keyframes.get());
    }
    const bool analyse = needsStreamAnalysis(context, avFileType, probeFlags, errorText);
    if (analyse) {
        const int result = avformat_find_stream_info(context, nullptr);
        if (result < 0) {
            CVxMessageLogger().error() << "avformat_find_stream_info() for " << path << " failed due to "
                                       << VxAVErrorText(result);
            return false;
        }
        if (!VxCheckAVFormatContext(context, avFileType, true, true, errorText)) {
            CVxMessageLogger().error() << path << " is not a valid media file!";
            return false;
        }
    }
    // Stating the streams as analysed keeps the first audio frame undecoded.
    const bool skipFirstAudioFrame = analyse || (probeFlags & VxProbeContainerAudioFormat);
    if (VxGetAVFileInfoFFMpeg(context, skipFirstAudioFrame, path, avFileType, true, true, info, errorText)
        != VxResultSuccess)
        return false;
    if (errorText)
        errorText->clear();
    if (extraInfo)
        *extraInfo = keyframes;
    return true;
}

// An animation plays as a video clip of its own length; a GIF of one picture stays a still.
bool isAnimatedGif(const CVxString& path)
{
    if (!path.toLower().endsWith(CVxString::fromLatin1(".gif")))
        return false;
    SVxImageInfo image;
    return VxDetectImageInfoFromFile(VxStripFileScheme(path), &image) && image.formatName == "gif"
        && image.imageCount > 1;
}

} // namespace

bool VxGetAVFileInfo(const CVxString& path, SVxAVFileInfo* info, int probeFlags, CVxString* errorText)
{
    return VxProbeAVFile(path, info, probeFlags, errorText, nullptr);
}

bool VxProbeAVFile(const CVxString& path, SVxAVFileInfo* info, int probeFlags, CVxString* errorText,
    CVxComPtr<IVxAVFileExtraInfo>* extraInfo)
{
    if (!info) {
        setText(errorText, CVxString::fromUtf8("avFileInfo is null!"));
        return false;
    }
    if (path.isEmpty()) {
        *info = {};
        setText(errorText, CVxString::fromUtf8("Input file path is empty!"));
        return false;
    }
    if (VxIsWebAVFilePath(path))
        return describeWebMedia(path, info);
    const int avFileType = VxGetAVFileTypeFromPath(path);
    if (avFileType == VxAVFileTypeImage) {
        if (isAnimatedGif(path)
            && probeWithFFmpeg(path, VxAVFileTypeAudioVideo, probeFlags, info, errorText, extraInfo))
            return true;
        return VxDetectImageInfoWithQImageReader(path, info);
    }
    if (VxIsCafFile(path))
        return describeCafFile(path, info, errorText);
    if (probeWithFFmpeg(path, avFileType, probeFlags, info, errorText, extraInfo))
        return true;
    // A GIF that the switch sent to FFmpeg may still read as a picture.
    return VxIsGifSuffix(path) && VxDetectImageInfoWithQImageReader(path, info);
}
