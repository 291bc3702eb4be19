#include "VxCafFileInfo.h"

SVxAVFileInfo VxCafFileInfo(const CVxCafFile& file)
{
    SVxAVFileInfo info {};
    info.avFileType = VxAVFileTypeAudioVideo;
    info.videoStreamCount = 1;
    SVxVideoStreamInfo& video = info.videoStreamInfo;
    video.duration = std::int64_t(file.durationMs() * 1000.0f);
    video.width = file.width();
    video.height = file.height();
    video.pixelAspectRatio = file.pixelAspectRatio();
    video.frameRate = file.frameRate();
    video.profile = file.profileAndLevel().first;
    video.level = file.profileAndLevel().second;
    video.componentBitDepth = 8;
    info.duration = video.duration;
    return info;
}
