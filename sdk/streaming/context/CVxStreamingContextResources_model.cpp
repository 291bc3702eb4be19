/*
 * Answers the timeline model's questions about media files by converting what the context's
 * queries return into the model's own types.
 */
#include "CVxStreamingContextResources.h"

#include "CVxStreamingContext.h"
#include "IVxAVFileExtraInfo.h"
#include "SVxProjMediaInfo.h"

IVxProjTimelineHost* CVxStreamingContextResources::timelineHost()
{
    return m_context;
}

bool CVxStreamingContextResources::getAVFileInfo(const CVxString& path, SVxProjMediaInfo* out)
{
    SVxAVFileInfo info {};
    // The type of the second argument selects the overload that asks the context, so this doesn't
    // call itself. On failure the caller's structure is left untouched.
    if (!getAVFileInfo(path, &info))
        return false;
    *out = SVxProjMediaInfo();
    out->mediaType = info.avFileType;
    out->duration = info.duration;
    // Without a video stream the size and rotation keep their defaults. A file with 0 video and 2
    // audio streams gets only audioStreamCount 2, hasAudio true and the first audio stream's
    // duration.
    if (info.videoStreamCount > 0) {
        out->width = info.videoStreamInfo.width;
        out->height = info.videoStreamInfo.height;
        out->rotation = info.videoStreamInfo.displayRotation;
    }
    out->audioStreamCount = info.audioStreamCount;
    out->hasAudio = info.audioStreamCount > 0;
    if (out->hasAudio)
        out->audioDuration = info.audioStreamInfo[0].duration;
    return true;
}

std::int32_t CVxStreamingContextResources::getGopSize(const CVxString& path)
{
    IVxAVFileExtraInfo* made = nullptr;
    // A result of 0 covers both a failed query and one that delivers no object.
    if (!getAVFileExtraInfo(path, false, &made) || !made)
        return 0;
    const CVxComPtr<IVxAVFileExtraInfo> info(made);
    return info->getMaxKeyframeInterval();
}
