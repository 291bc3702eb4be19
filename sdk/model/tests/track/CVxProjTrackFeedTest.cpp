#include "CVxAudioTransitionCallbackForVideoTrack.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjTransition.h"
#include "ProjClipFixture.h"
#include "SVxTrackCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using FeedWindow = std::pair<std::int64_t, std::int64_t>;

// A timeline of its own context, so that each case chooses the flags: context 0x20000 turns the
// default transitions off, timeline 0x2 lets clip audio fade only where the picture has a
// transition.
struct SFeedTimeline {
    SFeedTimeline(std::uint32_t contextFlags, std::int32_t timelineFlags)
        : context(contextFlags)
        , timeline(context.makeTimeline(timelineFlags))
    {
        timeline->appendVideoTrack(&videoTrack);
        timeline->appendAudioTrack(&audioTrack);
    }

    // Built with the timeline's own record, as the streaming context does.
    std::unique_ptr<CVxEngineTimelineBuilder> build()
    {
        auto builder = std::make_unique<CVxEngineTimelineBuilder>(
            SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
        timeline->buildEngineTimeline(builder.get());
        return builder;
    }

    CTestProjContext context;
    CVxRefPtr<CVxProjTimeline> timeline;
    CVxRefPtr<CVxProjVideoTrack> videoTrack;
    CVxRefPtr<CVxProjAudioTrack> audioTrack;
};

std::vector<FeedWindow> feedWindowsOf(const SVxBuilderTrack& track)
{
    std::vector<FeedWindow> windows;
    for (const auto& transition : track.transitions)
        windows.emplace_back(transition->effectIn, transition->effectOut);
    return windows;
}

struct ProjTrackFeedTest : LoggerTest {
    CProjTestMedia media;
    CVxString still() { return CVxString::fromUtf8(media.still(64, 36).c_str()); }
    // One second of picture with sound, made once for the test.
    const CVxString& talkingVideo()
    {
        if (m_video.isEmpty())
            m_video = CVxString::fromUtf8(media.video(25, true).c_str());
        return m_video;
    }
    // Three seconds of it.
    const CVxString& longTalkingVideo()
    {
        if (m_longVideo.isEmpty())
            m_longVideo = CVxString::fromUtf8(media.video(75, true).c_str());
        return m_longVideo;
    }

private:
    CVxString m_video;
    CVxString m_longVideo;
};

TEST_F(ProjTrackFeedTest, VideoTransitionWindowsStayInsideTheClipsAndFollowEachOther)
{
    SFeedTimeline feed(0x4, 4);
    for (int i = 0; i < 3; ++i)
        ASSERT_GE(feed.videoTrack->appendClipTrimmed(still(), 0, 1500000), 0);
    for (std::uint32_t cut : { 0u, 1u }) {
        ASSERT_NE(feed.videoTrack->getTransitionBySourceClipIndex(cut), nullptr);
        feed.videoTrack->getTransitionBySourceClipIndex(cut)->setDuration(2000000, 0);
    }
    const auto builder = feed.build();

    ASSERT_EQ(builder->videoTracks().size(), 1u);
    const SVxBuilderTrack& track = builder->videoTracks()[0];
    EXPECT_EQ(track.callback, feed.videoTrack->trackCallback());
    ASSERT_EQ(track.clips.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        const SVxBuilderClip& clip = track.clips.at(std::int64_t(i) * 1500000);
        EXPECT_EQ(clip.mediaKind, 1);
        EXPECT_EQ(clip.clipCallback, feed.videoTrack->getClipByIndex(i)->clipCallback());
    }
    // Half the duration on each side of the cut, cut to the clips; the second window starts where
    // the first one ended.
    EXPECT_EQ(feedWindowsOf(track), (std::vector<FeedWindow> { { 500000, 2500000 }, { 2500000, 4000000 } }));
    CVxProjTransition* first = feed.videoTrack->getTransitionBySourceClipIndex(0);
    EXPECT_EQ(track.transitions[0]->callback, first);
    EXPECT_EQ(track.transitions[0]->effectName, first->getBuiltinEffectName());
    EXPECT_TRUE(track.transitions[0]->extraEffectNames.empty());
    // Stills have no sound: the video track's audio track stays empty.
    ASSERT_EQ(builder->audioTracks().size(), 2u);
    EXPECT_TRUE(builder->audioTracks()[0].clips.empty());
}

TEST_F(ProjTrackFeedTest, ClipSoundCrossFadesAtTouchingClipsAsLongAsThePictureTransitionOrBarelyAtAHardCut)
{
    struct SCase {
        std::uint32_t contextFlags;
        std::int32_t timelineFlags;
        // The picture transition's duration when not the default one; 0 keeps it.
        std::int64_t transitionDuration;
        // How far the crossfade reaches on each side of the cut; 0 for none.
        std::int64_t half;
        // The clips play the middle second of a longer file; or the first one its file whole, so
        // that its sound ends at the cut; or both their files whole, so that the incoming sound
        // also starts there.
        enum EFiles { Middles, FirstWhole, BothWhole } files = Middles;
    };
    const SCase cases[] = {
        // No video transitions: every touching pair fades, only against a click.
        { 0x22004, 4, 0, 2500 },
        // Only where the picture has a transition: there is none.
        { 0x22004, 6, 0, 0 },
        // The default transition joins the clips: the sound fades as long as the picture blends.
        { 0x4, 6, 0, 500000 },
        { 0x4, 4, 0, 500000 },
        { 0x4, 4, 300000, 150000 },
        { 0x4, 6, 2000000, 1000000 },
        // ... up to where the outgoing file ends.
        { 0x22004, 4, 0, 2500, SCase::FirstWhole },
        { 0x4, 4, 300000, 150000, SCase::FirstWhole },
        { 0x4, 6, 2000000, 1000000, SCase::FirstWhole },
        // ... or on both sides, each side on its own, through silence at the cut.
        { 0x22004, 4, 0, 2500, SCase::BothWhole },
        { 0x4, 4, 300000, 150000, SCase::BothWhole },
        { 0x4, 6, 2000000, 1000000, SCase::BothWhole },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contextFlags << " " << c.timelineFlags << " " << c.transitionDuration
                                        << " files " << int(c.files));
        SFeedTimeline feed(c.contextFlags, c.timelineFlags);
        for (int i = 0; i < 2; ++i) {
            const bool whole = c.files == SCase::BothWhole || (i == 0 && c.files == SCase::FirstWhole);
            if (whole)
                ASSERT_GE(feed.videoTrack->appendClip(talkingVideo()), 0);
            else
                ASSERT_GE(feed.videoTrack->appendClipTrimmed(longTalkingVideo(), 1000000, 2000000), 0);
        }
        if (c.transitionDuration != 0)
            feed.videoTrack->getTransitionBySourceClipIndex(0)->setDuration(c.transitionDuration, 0);
        const auto builder = feed.build();
        const SVxBuilderTrack& sound = builder->audioTracks()[0];
        ASSERT_EQ(sound.clips.size(), 2u);
        const CVxProjClip* second = feed.videoTrack->getClipByIndex(1);
        const SVxBuilderClip& audio = sound.clips.at(second->getInPoint());
        EXPECT_EQ(audio.mediaKind, 2);
        EXPECT_EQ(audio.streamIndex, -1);
        EXPECT_EQ(audio.clipCallback, second->clipCallback());
        if (c.half == 0) {
            EXPECT_TRUE(sound.transitions.empty());
            continue;
        }
        ASSERT_EQ(sound.transitions.size(), 1u);
        const std::int64_t cut = second->getInPoint();
        const std::int64_t end = c.files == SCase::FirstWhole ? cut : cut + c.half;
        EXPECT_EQ(feedWindowsOf(sound), (std::vector<FeedWindow> { { cut - c.half, end } }));
        const auto* fade = dynamic_cast<const CVxAudioTransitionCallbackForVideoTrack*>(sound.transitions[0]->callback);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->cutAt(), c.files == SCase::BothWhole ? 0.5 : 0.0) << "where the sound dips through silence";
        if (c.transitionDuration != 0)
            EXPECT_EQ(
                feedWindowsOf(builder->videoTracks()[0]), (std::vector<FeedWindow> { { cut - c.half, cut + c.half } }))
                << "the picture's window";
        EXPECT_FALSE(sound.transitions[0]->effectName.isEmpty());
        EXPECT_EQ(sound.transitions[0]->callback->getEngineFloat(), 1.0f);
    }
}

TEST_F(ProjTrackFeedTest, ClipsWithoutSoundTakePartInNoCrossFade)
{
    SFeedTimeline feed(0x22004, 4);
    ASSERT_GE(feed.videoTrack->appendClip(talkingVideo()), 0);
    ASSERT_GE(feed.videoTrack->appendClipTrimmed(still(), 0, 1000000), 0);
    ASSERT_GE(feed.videoTrack->appendClip(talkingVideo()), 0);
    const auto builder = feed.build();
    EXPECT_EQ(builder->videoTracks()[0].clips.size(), 3u);
    EXPECT_EQ(builder->audioTracks()[0].clips.size(), 2u);
    EXPECT_TRUE(builder->audioTracks()[0].transitions.empty());
}

// An audio track's transition fades as long as it lasts; touching clips without one crossfade
// only against a click; clips apart do not fade.
TEST_F(ProjTrackFeedTest, AudioTrackCutsFadeAsLongAsTheirTransitionOrBarelyWithoutOne)
{
    SFeedTimeline feed(0x22004, 4);
    const CVxString sound = CVxString::fromUtf8(media.wav(6000, 8000, 1).c_str());
    for (int i = 0; i < 3; ++i)
        ASSERT_GE(feed.audioTrack->appendClipTrimmed(sound, 2000000, 4000000), 0);
    ASSERT_GE(feed.audioTrack->addClip(sound, 7000000, 0, 1000000), 0);
    ASSERT_TRUE(feed.audioTrack->setBuiltinTransition(0, "Audio Fading"));
    CVxProjTransition* transition = feed.audioTrack->getTransitionBySourceClipIndex(0);
    ASSERT_NE(transition, nullptr);
    transition->setDuration(3000000, 0);
    const auto builder = feed.build();
    // The video track's sound comes first, then the audio track.
    ASSERT_EQ(builder->audioTracks().size(), 2u);
    const SVxBuilderTrack& track = builder->audioTracks()[1];
    ASSERT_EQ(track.clips.size(), 4u);
    EXPECT_EQ(track.clips.begin()->second.clipCallback, feed.audioTrack->getClipByIndex(0)->clipCallback());
    // Half of the three seconds on each side of the first cut, cut to the two-second clips; the
    // plain cut after it 2.5 ms each side; none at the gap before the last clip.
    EXPECT_EQ(
        feedWindowsOf(track), (std::vector<FeedWindow> { { 500000, 3500000 }, { 4000000 - 2500, 4000000 + 2500 } }));
    ASSERT_EQ(track.transitions.size(), 2u);
    EXPECT_EQ(track.transitions[0]->callback, transition);
    EXPECT_EQ(track.transitions[1]->effectName, CVxByteArray("audio_fading"));
    EXPECT_EQ(track.transitions[1]->callback->getEngineFloat(), 1.0f);
}

TEST_F(ProjTrackFeedTest, ChildTimelineClipsAreHandedOnByTimelineId)
{
    SFeedTimeline feed(0x22004, 4);
    CVxRefPtr<CVxProjTimeline> child = feed.context.makeTimeline(4);
    CVxRefPtr<CVxProjVideoTrack> childTrack;
    child->appendVideoTrack(&childTrack);
    ASSERT_GE(childTrack->appendClipTrimmed(still(), 0, 2000000), 0);
    ASSERT_GE(feed.videoTrack->addTimelineClip(child.get(), 0, 0, 2000000), 0);
    ASSERT_GE(feed.audioTrack->addTimelineClip(child.get(), 0, 500000, 1500000), 0);
    const auto builder = feed.build();

    struct SCase {
        const SVxBuilderTrack* track;
        std::int64_t trimIn;
        std::int64_t trimOut;
        std::int32_t mediaKind;
    };
    const SCase cases[] = {
        { &builder->videoTracks()[0], 0, 2000000, 3 },
        { &builder->audioTracks()[0], 0, 2000000, 3 },
        { &builder->audioTracks()[1], 500000, 1500000, 3 },
    };
    for (const SCase& c : cases) {
        ASSERT_EQ(c.track->clips.size(), 1u);
        const SVxBuilderClip& clip = c.track->clips.begin()->second;
        EXPECT_EQ(clip.sourceKind, 1);
        EXPECT_EQ(clip.nestedTimelineId, child->timelineId());
        EXPECT_EQ(clip.mediaKind, c.mediaKind);
        EXPECT_EQ(clip.trimIn, c.trimIn);
        EXPECT_EQ(clip.trimOut, c.trimOut);
        EXPECT_EQ(clip.streamIndex, -1);
    }
}

TEST_F(ProjTrackFeedTest, TrackCallbackAnswersDisplayAttributesOfVideoTracksOnly)
{
    SFeedTimeline feed(0x22004, 4);
    SVxTrackCallback* video = feed.videoTrack->trackCallback();
    SVxTrackCallback* audio = feed.audioTrack->trackCallback();
    EXPECT_EQ(video->getAttribute(CVxString("videotrack-proxy-scale")).toULongLong(), 1u);
    EXPECT_EQ(video->getAttribute(CVxString("videotrack-original-render")).type(), CVxVariant(false).type());
    EXPECT_FALSE(video->getAttribute(CVxString("videotrack-original-render")).toBool());
    EXPECT_FALSE(video->getAttribute(CVxString("VideoTrack-Proxy-Scale")).isValid());
    EXPECT_FALSE(audio->getAttribute(CVxString("videotrack-proxy-scale")).isValid());
    std::vector<std::int64_t> items;
    video->collectRenderItems(&items);
    EXPECT_TRUE(items.empty());
}

} // namespace
