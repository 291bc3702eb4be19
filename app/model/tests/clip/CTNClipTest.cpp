// A clip wrapper over its SDK clip: what it reads at its load, and what it answers once its track
// is gone.
#include "CTNAudioClipFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxAppFxInstance.h"
#include "CVxProjAudioFx.h"
#include "CVxProjTrack.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "ModelTesting.h"
#include "TNAppSettings.h"

namespace {

using CTNClipTest = ModelTimelineTest;

TEST_F(CTNClipTest, AClipDecodesInSoftwareUnlessHardwareDecodingIsChosen)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    for (const bool hardware : { true, false }) {
        setHardDecode(hardware);
        CTNClip* loaded = track->appendClip(clip);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(static_cast<CVxProjVideoClip*>(loaded->getVxsProjClip())->isSoftwareDecodingUsed(), !hardware)
            << hardware;
    }
}

TEST_F(CTNClipTest, AClipWhoseTrackWentAnswersWhatItKeptAndTakesNoChange)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    ASSERT_NE(track->appendClip(clip), nullptr);
    CTNClip* second = track->appendClip(clip, 40000, 200000);
    ASSERT_NE(second, nullptr);
    second->setVolumeGain(0.5f);
    second->changeSpeed(2.0f, false);
    QVector<QSharedPointer<CTNClip>> held;
    track->getClips(held);
    ASSERT_TRUE(timeline->removeVideoTrack(0));

    const CTNClip& kept = *held[1];
    EXPECT_EQ(kept.getVxsProjClip(), nullptr);
    EXPECT_EQ(kept.getInPoint(), kClipLength);
    EXPECT_EQ(kept.getOutPoint(), kClipLength + 80000);
    EXPECT_EQ(kept.getTrimIn(), 40000);
    EXPECT_EQ(kept.getTrimOut(), 200000);
    EXPECT_FLOAT_EQ(kept.getSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(kept.getVolumeGain(), 0.5f);
    EXPECT_EQ(held[1]->changeTrimInPoint(80000, false), -1);
    held[1]->changeSpeed(1.0f, false);
    EXPECT_FLOAT_EQ(kept.getSpeed(), 2.0f);
}

// The keyframe rows keep the volume wrapper's plain pointer from one call to the next.
TEST_F(CTNClipTest, TheVolumeEffectKeepsTheWrapperThatAnEarlierCallGave)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    CTNClip* loaded = track->appendClip(clip);
    ASSERT_NE(loaded, nullptr);
    CTNAudioClipFilter* first = loaded->getAudioVolumeFx().data();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loaded->getAudioVolumeFx().data(), first);
    EXPECT_EQ(first->getVxsFx(), loaded->getVxsProjClip()->getAudioVolumeFx());
}

// A speed that changes a clip's length moves the clips after it; what they keep follows, and a
// speed given again as it is moves nothing.
TEST_F(CTNClipTest, TheClipsAfterAClipWhoseSpeedChangedKeepTheirNewTimes)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    for (int added = 0; added < 3; ++added)
        ASSERT_NE(track->appendClip(clip), nullptr);
    QVector<QSharedPointer<CTNClip>> held;
    track->getClips(held);
    held[0]->changeSpeed(2.0f, false);
    held[0]->changeSpeed(2.0f, false);
    held[1]->changeSpeed(0.5f, false);
    ASSERT_TRUE(timeline->removeVideoTrack(0));
    EXPECT_EQ(held[1]->getInPoint(), kClipLength / 2);
    EXPECT_EQ(held[2]->getInPoint(), kClipLength / 2 + 2 * kClipLength);
    EXPECT_EQ(held[2]->getOutPoint(), kClipLength / 2 + 3 * kClipLength);
}

// The property effect's wrapper is kept from call to call: it answers what was set on the SDK
// effect behind it, and wraps the other effect once the clip's SDK clip holds another one.
TEST_F(CTNClipTest, APropertyEffectsWrapperAnswersTheEffectTheClipHoldsNow)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    auto* first = qobject_cast<CTNVideoClip*>(track->appendClip(clip));
    auto* second = qobject_cast<CTNVideoClip*>(track->appendClip(clip));
    ASSERT_TRUE(first && second);
    CTNVideoClipFilter* wrapper = first->getPropertyVideoFx();
    ASSERT_NE(wrapper, nullptr);
    CVxAppFxInstance* instance = wrapper->getInstance();
    ASSERT_NE(instance, nullptr);
    instance->setFloatParam("Opacity", 0.25);
    instance->setRegionalFeatherWidth(7.0f);
    EXPECT_EQ(first->getPropertyVideoFx(), wrapper);
    EXPECT_DOUBLE_EQ(first->getPropertyVideoFx()->getFloatVal("Opacity"), 0.25);
    EXPECT_FLOAT_EQ(first->getPropertyVideoFx()->getRegionalFeatherWidth(), 7.0f);

    CVxProjVideoFx* secondsEffect = second->getPropertyVideoFx()->getVxsFx();
    CVxRefPtr<CVxProjTrack> sdkTrack;
    track->getVxsTrack(&sdkTrack);
    ASSERT_TRUE(sdkTrack && sdkTrack->removeClip(0, false));
    CTNVideoClipFilter* rewrapped = first->getPropertyVideoFx();
    ASSERT_NE(rewrapped, nullptr);
    EXPECT_EQ(rewrapped->getVxsFx(), secondsEffect);
    EXPECT_EQ(rewrapped->getInstance(), secondsEffect->effectInstance());
    EXPECT_DOUBLE_EQ(rewrapped->getFloatVal("Opacity"), 1.0);
}

} // namespace
