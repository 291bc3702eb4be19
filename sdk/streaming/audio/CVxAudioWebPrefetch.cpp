#include "CVxAudioWebPrefetch_p.h"

#include "CVxEngineTimeline.h"
#include "CVxWebReaderManager.h"
#include "SVxAudioTrackSlot_p.h"
#include "VxLoadWebAVFileInfo.h"
#include "VxNextAudioChange_p.h"

#include <algorithm>

namespace {

constexpr std::int64_t kPrefetchAhead = 5000000;

bool isWebPlaylistClip(const CVxEngineClip& clip)
{
    return !VxPlaysNestedTimeline(clip) && VxIsWebAVFilePath(clip.filePath);
}

// The slice that holds the first file position the clip plays.
void requestFirstSlice(CVxWebReaderManager& manager, const CVxEngineClip& clip)
{
    const CVxRefPtr<CVxSliceFilesWebReader> reader = manager.getSliceFilesWebReader(clip.filePath);
    if (!reader)
        return;
    const std::int64_t position = clip.effectiveStart == clip.sequenceIn
        ? clip.trimIn
        : std::max<std::int64_t>(0, clip.timelineToSourceTime(clip.effectiveStart));
    const int index = reader->info().segmentIndexAt(position);
    if (index >= 0 && !reader->hasSliceFile(index))
        reader->postSliceRequest(index, true);
}

} // namespace

void CVxAudioWebPrefetch::check(CVxWebReaderManager* manager, const CVxEngineTimeline& timeline, std::int64_t time,
    const std::vector<CVxEngineClip*>& currentClips)
{
    if (!manager || time == m_lastCheckTime)
        return;
    m_lastCheckTime = time;
    if (m_nextPrefetchTime != kNoTime) {
        if (m_nextPrefetchTime > time)
            return;
        m_nextPrefetchTime = kNoTime;
    }
    const std::int64_t change = VxNextAudioChange(timeline, time);
    if (change == -1 || change - time > kPrefetchAhead)
        return;
    std::vector<CVxEngineClip*> coming;
    timeline.audioClipsAt(change, &coming);
    if (coming.empty())
        return;
    m_nextPrefetchTime = change;
    for (const CVxEngineClip* clip : coming) {
        const bool soundsNow = std::find(currentClips.begin(), currentClips.end(), clip) != currentClips.end();
        if (!soundsNow && isWebPlaylistClip(*clip))
            requestFirstSlice(*manager, *clip);
    }
}
