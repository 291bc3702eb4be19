#pragma once

// A timeline of the test context with one video and one audio track, and clips placed on them from
// media made at test time.

#include "CProjTestMedia.h"
#include "CTestProjContext.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "LoggerTest.h"
#include "SVxTimelineCallback.h"

#include <vector>

class ProjClipFixture : public LoggerTest {
protected:
    explicit ProjClipFixture(std::uint32_t contextFlags = 0x22004)
        : context(contextFlags)
    {
        timeline = context.makeTimeline(4);
        timeline->appendVideoTrack(&videoTrack);
        timeline->appendAudioTrack(&audioTrack);
    }

    CVxString still(int width = 64, int height = 36) { return CVxString::fromUtf8(media.still(width, height).c_str()); }
    CVxString wav(int ms) { return CVxString::fromUtf8(media.wav(ms, 8000, 1).c_str()); }

    // A still on the video track, trimmed to [trimIn, trimOut).
    CVxProjVideoClip* addStill(std::int64_t trimIn, std::int64_t trimOut)
    {
        CVxRefPtr<CVxProjClip> clip;
        videoTrack->appendClipTrimmed(still(), trimIn, trimOut, &clip);
        return static_cast<CVxProjVideoClip*>(clip.get());
    }
    // The timeline's render items once the engine has copied it.
    std::vector<std::int64_t> renderItemsOfACopy()
    {
        CVxEngineTimelineBuilder builder(
            SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
        timeline->buildEngineTimeline(&builder);
        std::vector<std::int64_t> ids;
        timeline->timelineCallback()->collectRenderItems(&ids);
        return ids;
    }
    CVxProjClip* addSound(int ms)
    {
        CVxRefPtr<CVxProjClip> clip;
        audioTrack->appendClip(wav(ms), &clip);
        return clip.get();
    }

    CProjTestMedia media;
    CTestProjContext context;
    CVxRefPtr<CVxProjTimeline> timeline;
    CVxRefPtr<CVxProjVideoTrack> videoTrack;
    CVxRefPtr<CVxProjAudioTrack> audioTrack;
};
