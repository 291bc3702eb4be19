#include "ProjClipFixture.h"

#include <gtest/gtest.h>

namespace {

using ProjTrackTest = ProjClipFixture;

TEST_F(ProjTrackTest, InsertingPlacesAtTheStartOrRipplesLaterClips)
{
    CVxProjClip* a = addStill(0, 1000000);
    CVxProjClip* b = addStill(0, 2000000);
    EXPECT_EQ(a->getInPoint(), 0);
    EXPECT_EQ(b->getInPoint(), 1000000);
    EXPECT_EQ(videoTrack->getDuration(), 3000000);

    CVxRefPtr<CVxProjClip> c;
    ASSERT_EQ(videoTrack->insertClipTrimmed(still(), 0, 500000, 1, &c), 1);
    EXPECT_EQ(c->getInPoint(), 1000000);
    EXPECT_EQ(b->getInPoint(), 1500000);
    EXPECT_EQ(b->getIndex(), 2u);
    EXPECT_EQ(videoTrack->getClipByTimelinePosition(1499999), c.get());
    EXPECT_EQ(videoTrack->getClipByTimelinePosition(3500000), nullptr);
    EXPECT_EQ(timeline->getDuration(), 3500000);
}

TEST_F(ProjTrackTest, InsertingRefusesWhatTheTrackCannotPlay)
{
    struct SCase {
        CVxProjTrack* track;
        CVxString path;
        std::int64_t trimIn;
        std::int64_t trimOut;
        std::string message;
    };
    const CVxString sound = wav(500);
    const CVxString image = still();
    const SCase cases[] = {
        { videoTrack.get(), CVxString(), 0, 10, "Clip file path is empty!" },
        { videoTrack.get(), image, 10, 10, "trimIn can't be greater than or equal to trimOut!" },
        { videoTrack.get(), sound, 0, 10, "doesn't contain video/image content!" },
        { audioTrack.get(), image, 0, 10, "doesn't contain audio content!" },
    };
    for (const SCase& c : cases) {
        CVxRefPtr<CVxProjClip> clip;
        int index = 0;
        const std::string log
            = debugOutputOf([&] { index = c.track->insertClipTrimmed(c.path, c.trimIn, c.trimOut, 0, &clip); });
        EXPECT_EQ(index, -1);
        EXPECT_FALSE(clip);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(c.track->getClipCount(), 0u);
    }
}

TEST_F(ProjTrackTest, VolumeStoresNegativesAsZero)
{
    videoTrack->setVolumeGain(-1.0f, 2.0f);
    float left = -5;
    float right = -5;
    videoTrack->getVolumeGain(&left, &right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 2.0f);
}

} // namespace
