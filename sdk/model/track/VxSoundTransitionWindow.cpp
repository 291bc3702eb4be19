#include "VxSoundTransitionWindow_p.h"

#include "IVxProjContextResources.h"
#include "SVxProjMediaInfo.h"

#include <limits>

namespace {

constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max() / 4;

// Whether the clip plays its file at one speed, so that its file times map to the timeline.
bool playsFileAtOneSpeed(const CVxProjClip& clip)
{
    return !clip.hasChildTimeline() && !clip.isCurvesVariableSpeed() && clip.getSpeed() > 0;
}

// How long the clip's file sounds past its trim out, in timeline time.
std::int64_t soundAfterTrimOut(const CVxProjClip& clip, IVxProjContextResources* resources)
{
    SVxProjMediaInfo info;
    if (!resources || !playsFileAtOneSpeed(clip) || !resources->getAVFileInfo(clip.getFilePath(), &info)
        || info.duration <= 0)
        return kUnbounded;
    return clip.durationBySpeed(std::max<std::int64_t>(info.duration - clip.getTrimOut(), 0));
}

// How long the clip's file sounds before its trim in, in timeline time.
std::int64_t soundBeforeTrimIn(const CVxProjClip& clip)
{
    return playsFileAtOneSpeed(clip) ? clip.durationBySpeed(std::max<std::int64_t>(clip.getTrimIn(), 0)) : kUnbounded;
}

} // namespace

bool VxNoSoundAcrossCut(const CVxProjClip& source, const CVxProjClip& target, IVxProjContextResources* resources)
{
    return soundAfterTrimOut(source, resources) == 0 && soundBeforeTrimIn(target) == 0;
}

SVxTransitionWindow VxSoundTransitionWindow(const CVxProjClip& source, const CVxProjClip& target, std::int64_t half,
    std::int64_t lastEnd, IVxProjContextResources* resources)
{
    SVxTransitionWindow window = VxTransitionWindow(source, target, half, lastEnd);
    const std::int64_t cut = source.getOutPoint();
    window.end = std::min(window.end, cut + soundAfterTrimOut(source, resources));
    const std::int64_t start = std::max(window.start, cut - soundBeforeTrimIn(target));
    if (start < window.end)
        window.start = start;
    return window;
}
