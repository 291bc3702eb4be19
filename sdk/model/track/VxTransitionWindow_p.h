#pragma once

#include "CVxProjClip.h"
#include "CVxProjTrack.h"
#include "CVxProjTransition.h"

#include <algorithm>
#include <cstdint>

// Each side of a cut between touching clips without a transition, their sound crossfades this
// long only to keep the cut from clicking: it plays 2.5 ms of the sound the trims cut away, too
// little to be heard as sound.
inline constexpr std::int64_t kVxPlainCutCrossFadeHalf = 2500;

struct SVxTransitionWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// Where the engine runs a transition at the cut between two clips: up to half on each side of the
// cut, inside both clips, and never before the previous window of the track ended.
inline SVxTransitionWindow VxTransitionWindow(
    const CVxProjClip& source, const CVxProjClip& target, std::int64_t half, std::int64_t lastEnd)
{
    return { std::max({ source.getOutPoint() - half, lastEnd, source.getInPoint() }),
        std::min(target.getOutPoint(), target.getInPoint() + half) };
}

// Calls feed(transition, source clip, window) for the transition at each cut of the track in
// source-index order; halfOf gives how far a transition reaches on each side of its cut.
template <typename HalfOf, typename Feed>
void VxForEachTransitionWindow(const CVxProjTrack& track, HalfOf halfOf, Feed feed)
{
    std::int64_t lastEnd = 0;
    for (std::uint32_t k = 0; k + 1 < track.getClipCount(); ++k) {
        CVxProjTransition* transition = track.getTransitionBySourceClipIndex(k);
        if (!transition)
            continue;
        const CVxProjClip& source = *track.getClipByIndex(k);
        const SVxTransitionWindow window
            = VxTransitionWindow(source, *track.getClipByIndex(k + 1), halfOf(*transition), lastEnd);
        feed(transition, source, window);
        lastEnd = window.end;
    }
}
