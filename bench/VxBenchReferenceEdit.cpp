#include "VxBenchReferenceEdit.h"

#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "VxBenchWrittenOnce.h"
#include "VxTestMedia.h"

namespace {

// 5.52 s each: the fade reaches half a second past the cut into both clips.
constexpr int kClipFrames = 138;

bool writeReferenceMedia(const SReferenceMedia& media)
{
    return writeBenchClip(media.first, kClipFrames) && writeBenchClip(media.second, kClipFrames);
}

} // namespace

bool writeBenchClip(const std::string& path, int frames)
{
    STestVideoSpec recipe;
    recipe.width = 1920;
    recipe.height = 1080;
    recipe.frameCount = frames;
    recipe.gopSize = 50;
    recipe.withAudio = true;
    return VxWriteTestVideo(path, recipe);
}

const SReferenceMedia* referenceMedia()
{
    return benchWrittenOnce(writeReferenceMedia);
}

CVxRefPtr<CVxProjTimeline> referenceTimeline(CVxStreamingContext* context, const SReferenceMedia& media)
{
    SVxProjVideoSettings video;
    video.width = 1920;
    video.height = 1080;
    CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
    CVxRefPtr<CVxProjVideoTrack> track;
    if (!timeline || timeline->appendVideoTrack(&track) < 0)
        return nullptr;
    if (track->appendClipTrimmed(CVxString::fromUtf8(media.first.c_str()), 0, 5 * kBenchSecond) < 0
        || track->appendClipTrimmed(CVxString::fromUtf8(media.second.c_str()), kBenchSecond / 2 + 20000, 5520000) < 0)
        return nullptr;
    return timeline;
}

std::vector<std::string> ffmpegReferenceEdit(const SReferenceMedia& media)
{
    return { "-i", media.first, "-i", media.second, "-filter_complex",
        "[0:v][1:v]xfade=transition=fade:duration=1:offset=4.5,format=yuv420p[v];[0:a][1:a]acrossfade=d=1[a]", "-map",
        "[v]", "-map", "[a]", "-t", "10" };
}

std::vector<std::string> meltReferenceEdit(const SReferenceMedia& media)
{
    // The last 25 frames of the first clip mix with the first 25 of the second: 250 frames.
    return { media.first, "in=0", "out=136", media.second, "in=0", "out=137", "-mix", "25", "-mixer", "luma", "-mixer",
        "mix:-1" };
}
