// The clip elements and the compact track form as the model's splits, freeze frames and rebuilds
// use them: over the bridge's main timeline, each edit leaves the wrappers in step with the SDK
// track and the clips' settings where they belong.
#include "BridgeTesting.h"
#include "CTNAudioClipFilter.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjVideoClip.h"
#include "ModelTesting.h"
#include "TNSpeedCurveText.h"

#include <QPointer>

#include <map>

namespace {

// insertFreezeFrame() takes no length, so this is the one the track chooses by itself: the frozen
// clip has to run for 4000000 and the track has to grow by as much.
constexpr std::int64_t kFreezeLength = 4000000;

// A test starts from three clips "a", "b" and "c" of one media file, on one video track of the
// bridge's main timeline. The edits mostly go to "b", so that names() shows a neighbour lost or
// moved. After an edit the clips are looked up again by index, and agreesWithSdkTrack() compares
// the wrappers with the SDK's own track.
class CTNElementCodecTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        track = main->appendVideoTrack();
        ASSERT_NE(track, nullptr);
        ASSERT_TRUE(appendNamedClips(*track, clipPath(), { "a", "b", "c" }));
        for (int index = 0; index < 3; ++index) {
            CTNClip* named = track->getClipByIndex(index);
            // The path differs per clip, "cloud/b" for the middle one, so a test can tell whose
            // settings a split half or a rebuilt wrapper holds. The media path could not show it,
            // being the same for the three.
            named->setPublicPath(QStringLiteral("cloud/") + named->getDisplayName());
        }
    }
    void TearDown() override
    {
        // The timeline is destroyed while main still holds it and before the base's TearDown(), as
        // the call needs both the pointer and the bridge. track belongs to that timeline and must
        // not be used from here on.
        bridge()->destroyVxsTimeline(main.data());
        main.reset();
        BridgeTest::TearDown();
    }
    QString names() const { return displayNames(*track); }
    CTNVideoClip* videoClip(int index) const { return qobject_cast<CTNVideoClip*>(track->getClipByIndex(index)); }
    // The cast is unchecked and the pointer is followed at once, so the wrapper passed in must
    // stand for a video clip that has its SDK clip.
    static const CVxProjVideoClip& sdkClipOf(const CTNClip& clip)
    {
        return static_cast<const CVxProjVideoClip&>(*clip.getVxsProjClip());
    }

    QSharedPointer<CTNTimeline> main;
    CTNVideoTrack* track = nullptr;
};

TEST_F(CTNElementCodecTest, BothHalvesOfASplitCarryTheClipsSettings)
{
    CTNClip* middle = track->getClipByIndex(1);
    middle->setVolumeGain(0.5f);
    middle->setAudioFadeInDuration(40000);
    middle->changeSpeed(2.0f, true);
    // Both points are read after changeSpeed(), so they belong to the clip at double speed. The
    // end has to be kept now: after the split clip 1 ends at the cut, and the old end is found on
    // clip 2.
    const std::int64_t cut = middle->getInPoint() + 80000;
    const std::int64_t end = middle->getOutPoint();
    ASSERT_TRUE(track->splitClip(1, cut));
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    EXPECT_EQ(names(), QStringLiteral("a b b c"));
    for (const int half : { 1, 2 }) {
        const CTNClip& part = *track->getClipByIndex(half);
        EXPECT_FLOAT_EQ(part.getVolumeGain(), 0.5f) << half;
        EXPECT_FLOAT_EQ(part.getSpeed(), 2.0f) << half;
        EXPECT_TRUE(part.isKeepAudioPitch()) << half;
        // The fade in is not dropped at the cut: the second half has to report the same 40000 as
        // the first.
        EXPECT_EQ(part.getAudioFadeInDuration(), 40000) << half;
        EXPECT_EQ(part.getPublicPath(), QStringLiteral("cloud/b")) << half;
    }
    // The halves meet at the cut without a gap, and the second ends where the whole clip did.
    EXPECT_EQ(track->getClipByIndex(1)->getOutPoint(), cut);
    EXPECT_EQ(track->getClipByIndex(2)->getInPoint(), cut);
    EXPECT_EQ(track->getClipByIndex(2)->getOutPoint(), end);
    // Outside every clip nothing is split.
    EXPECT_FALSE(track->splitClip(3, track->getDuration() + 40000));
    EXPECT_EQ(track->getClipCount(), 4);
}

TEST_F(CTNElementCodecTest, EachHalfOfASplitKeepsASpeedCurveAndItsShareOfTheLength)
{
    CTNClip* middle = track->getClipByIndex(1);
    // The curve is flat, speed 1.0 from start to end. Wherever it is cut, the speed there is 1.0
    // too, so the halves' points can be checked exactly without working out an interpolated value.
    ASSERT_TRUE(middle->changeCurvesVariableSpeed(formatCurveSpeedString({ { 0.0, 1.0 }, { 1.0, 1.0 } }), false));
    const std::int64_t cut = middle->getInPoint() + 160000;
    const std::int64_t end = middle->getOutPoint();
    ASSERT_TRUE(track->splitClip(1, cut));
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    EXPECT_EQ(track->getClipByIndex(1)->getOutPoint(), cut);
    EXPECT_EQ(track->getClipByIndex(2)->getOutPoint(), end);
    for (const int half : { 1, 2 }) {
        const CTNClip& part = *track->getClipByIndex(half);
        ASSERT_TRUE(part.isCurvesVariableSpeed()) << half;
        const QVector<QPointF> points = parseCurveSpeedString(part.getCurvesVariableSpeedString());
        // A curve needs a start and an end point. This also keeps the loop below from passing on
        // an empty list.
        ASSERT_GE(points.size(), 2) << half;
        for (const QPointF& point : points)
            EXPECT_DOUBLE_EQ(point.y(), 1.0) << half;
    }
}

TEST_F(CTNElementCodecTest, AFreezeFrameStandsMutedBetweenTheHalvesOrNotAtAll)
{
    CTNClip* middle = track->getClipByIndex(1);
    const std::int64_t at = middle->getInPoint() + 120000;
    // The same offset is added on two scales: at is a place on the timeline, frame one in the
    // media. They match because this clip plays at normal speed; at double speed 120000 on the
    // timeline would be 240000 in the media.
    const std::int64_t frame = middle->getTrimIn() + 120000;
    const std::int64_t before = track->getDuration();
    // The insert splits "b" at the point and puts the still between the halves: clip 1 is the
    // first half, clip 2 the frozen clip, clip 3 the rest.
    ASSERT_TRUE(track->insertFreezeFrame(1, at));
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    EXPECT_EQ(names(), QStringLiteral("a b b b c"));
    const CTNVideoClip* frozen = videoClip(2);
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isFreezeFrameEnabled());
    EXPECT_EQ(sdkClipOf(*frozen).getFreezeFrameTrimPos(), frame);
    EXPECT_EQ(frozen->getInPoint(), at);
    EXPECT_EQ(frozen->getOutPoint() - frozen->getInPoint(), kFreezeLength);
    EXPECT_FLOAT_EQ(frozen->getVolumeGain(), 0.0f);
    EXPECT_FALSE(videoClip(3)->isFreezeFrameEnabled());
    EXPECT_EQ(track->getDuration(), before + kFreezeLength);

    // Where no split can be made, no frozen clip comes either.
    EXPECT_FALSE(track->insertFreezeFrame(0, track->getClipByIndex(0)->getInPoint()));
    // Clip 4 is "c" by now, and the point lies 40000 past the end of the track. The call above
    // names the very start of "a" instead, where the first half would have no length.
    EXPECT_FALSE(track->insertFreezeFrame(4, track->getDuration() + 40000));
    EXPECT_EQ(track->getClipCount(), 5);
    EXPECT_EQ(track->getDuration(), before + kFreezeLength);
}

TEST_F(CTNElementCodecTest, AFreezeFrameWhoseStillIsRefusedLeavesTheClipWhole)
{
    // A clip whose media went missing (as a draft can bring it back) splits, but no still can be
    // made of it.
    ASSERT_NE(track->setBuiltinTransition(1, QStringLiteral("Fade")), nullptr);
    // The path is changed on the SDK clip, and the trip through the compact form then rebuilds the
    // clip from it. The reload replaces the wrappers, so the names, the duration and the trim to
    // compare with are read only after it.
    track->getClipByIndex(1)->getVxsProjClip()->setFilePath(CVxString::fromQString(QStringLiteral("/missing/b.mp4")));
    track->reloadFromXml(track->toXml());
    const QString before = names();
    const std::int64_t duration = track->getDuration();
    const CTNClip* offline = track->getClipByIndex(1);
    // Kept as a number, since the clip is looked up again after the refused insert. A first half
    // left over from the split would have its trim out only 120000 after its trim in.
    const std::int64_t trimOut = offline->getTrimOut();

    EXPECT_FALSE(track->insertFreezeFrame(1, offline->getInPoint() + 120000));
    // The split itself works on this clip, so a refused still means that the halves have to become
    // one again: "b" stands once in the names, with its old length.
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    EXPECT_EQ(names(), before);
    EXPECT_EQ(track->getDuration(), duration);
    EXPECT_EQ(track->getClipByIndex(1)->getTrimOut(), trimOut);
    // The transition sits at the end of "b", the edge a split hands to the second half. Taking
    // that half away must not take the fade along.
    EXPECT_NE(track->getTransitionBySourceClipIndex(1), nullptr) << "the transition after the clip was lost";
}

TEST_F(CTNElementCodecTest, TheCompactFormMakesTheSameWrappersAgain)
{
    CTNVideoTransition* fade = track->setBuiltinTransition(1, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    fade->setDisplayName(QStringLiteral("Soft fade"));
    fade->setDuration(200000, 0);
    track->getClipByIndex(2)->setVolumeGain(0.25f);
    const QByteArray form = track->toXml();
    ASSERT_FALSE(form.isEmpty());
    // A QPointer turns null when its object is deleted, so it can still be asked after the reload,
    // where a plain pointer would dangle. fade is such a plain pointer, hence the new lookup into
    // again.
    const QPointer<CTNClip> old = track->getClipByIndex(0);
    track->reloadFromXml(form);
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    EXPECT_TRUE(old.isNull()) << "the old wrappers were kept";
    EXPECT_EQ(names(), QStringLiteral("a b c"));
    EXPECT_EQ(track->getClipByIndex(1)->getPublicPath(), QStringLiteral("cloud/b"));
    EXPECT_FLOAT_EQ(track->getClipByIndex(2)->getVolumeGain(), 0.25f);
    const auto* again = qobject_cast<CTNVideoTransition*>(track->getTransitionBySourceClipIndex(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getDisplayName(), QStringLiteral("Soft fade"));
    EXPECT_EQ(again->getDuration(), 200000);
    EXPECT_EQ(again->getTransitionName(), QStringLiteral("Fade"));
    // The form written again is the same.
    EXPECT_EQ(track->toXml(), form);
}

TEST_F(CTNElementCodecTest, AClipsEffectsGoToBothHalvesOfASplitAndAreNeverAddedAgainOnAReload)
{
    CTNVideoClip* middle = videoClip(1);
    // The three calls fill three separate lists of the clip, for filters, raw filters and audio
    // effects, each counted from index 0.
    CTNVideoClipFilter* blur = middle->appendBuiltinFx(QStringLiteral("Box Blur"));
    CTNVideoClipFilter* mask = middle->appendRawBuiltinFx(QStringLiteral("Mask Generator"));
    CTNAudioClipFilter* echo = middle->appendAudioFx(QStringLiteral("Audio Echo"));
    ASSERT_NE(blur, nullptr);
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(echo, nullptr);
    blur->setFloatVal("Radius", 12.5);
    blur->setFilterIntensity(0.5f);
    blur->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("warm"));
    STNMaskInfo drawn;
    drawn.type = 3;
    drawn.width = 0.5f;
    mask->setMaskInfo(drawn);
    middle->setAttachment(QStringLiteral("AutoCaptionlist"), QStringLiteral("1,0"));

    ASSERT_TRUE(track->splitClip(1, middle->getInPoint() + 80000));
    // Asks the SDK clip first and the wrappers second. Exactly one effect per list is wanted,
    // since effects copied onto a half that already has them would show as two. The
    // AssertionResult lets a failure name the clip and what it lost.
    const auto carriesTheEffects = [this](int index) -> ::testing::AssertionResult {
        CTNVideoClip* part = videoClip(index);
        const CVxProjVideoClip& sdk = sdkClipOf(*part);
        if (sdk.getFxCount() != 1 || sdk.getRawFxCount() != 1 || sdk.getAudioFxCount() != 1)
            return ::testing::AssertionFailure() << "clip " << index << " holds " << sdk.getFxCount() << " + "
                                                 << sdk.getRawFxCount() << " + " << sdk.getAudioFxCount() << " effects";
        const CTNVideoClipFilter* partBlur = part->getFxByIndex(0);
        const CTNVideoClipFilter* partMask = part->getRawFxByIndex(0);
        if (!partBlur || !partMask || !part->getAudioFxByIndex(0))
            return ::testing::AssertionFailure() << "clip " << index << " misses a wrapper";
        if (partBlur->getFloatVal("Radius") != 12.5 || partBlur->getFilterIntensity() != 0.5f
            || partBlur->getAttachment(QStringLiteral("TagFilter")) != QStringLiteral("warm"))
            return ::testing::AssertionFailure() << "clip " << index << "'s blur lost its settings";
        if (partMask->getMaskInfo().type != 3 || partMask->getMaskInfo().width != 0.5f)
            return ::testing::AssertionFailure() << "clip " << index << "'s mask lost its description";
        if (part->getAttachment(QStringLiteral("AutoCaptionlist")) != QStringLiteral("1,0"))
            return ::testing::AssertionFailure() << "clip " << index << " lost its attachment";
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(carriesTheEffects(1));
    EXPECT_TRUE(carriesTheEffects(2));

    const QByteArray form = track->toXml();
    track->reloadFromXml(form);
    EXPECT_TRUE(agreesWithSdkTrack(*track));
    for (const int index : { 1, 2 }) {
        const CVxProjVideoClip& sdk = sdkClipOf(*track->getClipByIndex(index));
        // One effect of each kind makes 3. An effect that came back with the clip and was then
        // added once more would raise the sum to 4 or above.
        EXPECT_EQ(sdk.getFxCount() + sdk.getRawFxCount() + sdk.getAudioFxCount(), 3) << index;
    }
    EXPECT_EQ(track->toXml(), form);
}

TEST_F(CTNElementCodecTest, APlacedClipsTransformBackgroundAndVolumeGoToItsPiecesAndPastes)
{
    CTNVideoClip* middle = videoClip(1);
    // With true the clip's own crop is switched off as well, which placed() checks through
    // isDisableAmbiguousCrop() on the pieces.
    CTNVideoClipFilter* placement = CTNEngineManager::getClipPropertyFx(middle, true);
    ASSERT_NE(placement, nullptr);
    placement->setFloatVal("Scale X", 0.5);
    placement->setMenuVal("Background Mode", 1);
    placement->setFloatVal("Background Blur Radius", 30.0);
    placement->setStringVal("Package Id", QStringLiteral("IN-1"));
    middle->getAudioVolumeFx()->setFloatVal("Left Gain", 0.25);
    const auto placed = [this](int index) -> ::testing::AssertionResult {
        CTNVideoClip* part = videoClip(index);
        if (!part->isDisableAmbiguousCrop())
            return ::testing::AssertionFailure() << "clip " << index << " crops itself again";
        CTNVideoClipFilter* fx = part->getPropertyVideoFx();
        if (fx->getFloatVal("Scale X") != 0.5 || fx->getIntVal("Background Mode") != 1
            || fx->getFloatVal("Background Blur Radius") != 30.0 || fx->getStringVal("Package Id") != "IN-1")
            return ::testing::AssertionFailure() << "clip " << index << " lost its placement";
        if (part->getAudioVolumeFx()->getFloatVal("Left Gain") != 0.25)
            return ::testing::AssertionFailure() << "clip " << index << " lost its volume";
        return ::testing::AssertionSuccess();
    };

    ASSERT_TRUE(track->splitClip(1, middle->getInPoint() + 80000));
    EXPECT_TRUE(placed(1));
    EXPECT_TRUE(placed(2));
    ASSERT_TRUE(track->insertFreezeFrame(2, videoClip(2)->getInPoint() + 40000));
    // The split gives a b b c, and the freeze of clip 2 gives a b b b b c with the still at index
    // 3. Its volume effect has to read 0.25 even though a frozen clip is mute: the muting shows in
    // getVolumeGain(), not in this effect.
    EXPECT_TRUE(placed(3));
    EXPECT_EQ(names(), QStringLiteral("a b b b b c"));

    STNCopyData copied;
    copied.kind = STNCopyData::kVideoClip;
    // Clip 1 is a piece of the placed clip, while clip 5 is "c", which has had no placement, so
    // what placed(5) finds there can only have come with the paste.
    ASSERT_TRUE(bridge()->writeCopyData(&copied, track, 1));
    bridge()->applyClipCopyData(&copied, videoClip(5));
    EXPECT_TRUE(placed(5));
}

// The snapshot behind the undo of a keyframe edit and behind copy and paste: the property effect's
// keyframes come back with their values, and keyframes the snapshot does not hold go, whether or
// not the clip's own crop is switched off.
TEST_F(CTNElementCodecTest, ASnapshotGivesBackThePropertyEffectsKeyframes)
{
    // Both passes work on clip 0. The first one ends with allGone applied to it, so the second
    // starts without keyframes left over from the first.
    for (const bool placed : { false, true }) {
        SCOPED_TRACE(placed ? "placed" : "own crop");
        CTNVideoClipFilter* fx = CTNEngineManager::getClipPropertyFx(videoClip(0), placed);
        ASSERT_NE(fx, nullptr);
        ASSERT_EQ(videoClip(0)->isDisableAmbiguousCrop(), placed);
        const std::map<std::int64_t, double> opacity { { 0, 0.25 }, { 500000, 0.5 }, { 1500000, 0.75 } };
        for (const auto& [time, value] : opacity)
            fx->setFloatValAtTime("Opacity", value, time);
        fx->setFloatValAtTime("Scale X", 2.0, 250000);
        const auto keyframes = [](CTNVideoClipFilter& owner, const char* name) {
            VxFxKeyframeMap found;
            owner.getParamKeyframes(name, &found);
            std::map<std::int64_t, double> values;
            for (const auto& [time, value] : found)
                values[time] = value.value.floatValue;
            return values;
        };
        STNCopyData before;
        before.kind = STNCopyData::kVideoClip;
        ASSERT_TRUE(bridge()->writeCopyData(&before, track, 0));

        ASSERT_TRUE(fx->removeParamKeyframeAtTime("Opacity", 500000));
        ASSERT_TRUE(fx->removeAllKeyframes("Scale X"));
        // The record starts as a filled copy of before, its kind included, so writeCopyData() has
        // to replace the keyframes it holds, not add to them.
        STNCopyData oneGone = before;
        ASSERT_TRUE(bridge()->writeCopyData(&oneGone, track, 0));
        ASSERT_TRUE(fx->removeAllKeyframes("Opacity"));
        STNCopyData allGone = before;
        ASSERT_TRUE(bridge()->writeCopyData(&allGone, track, 0));

        // A round takes the opacity from no keyframes to three, then two, then none. The second
        // round shows that a snapshot can be applied again after the others, as repeated undo and
        // redo would do.
        for (int round = 0; round < 2; ++round) {
            bridge()->applyClipCopyData(&before, videoClip(0));
            fx = videoClip(0)->getPropertyVideoFx();
            EXPECT_EQ(keyframes(*fx, "Opacity"), opacity);
            EXPECT_EQ(keyframes(*fx, "Scale X"), (std::map<std::int64_t, double> { { 250000, 2.0 } }));
            bridge()->applyClipCopyData(&oneGone, videoClip(0));
            EXPECT_EQ(keyframes(*fx, "Opacity"), (std::map<std::int64_t, double> { { 0, 0.25 }, { 1500000, 0.75 } }));
            EXPECT_FALSE(fx->hasKeyframes("Scale X"));
            bridge()->applyClipCopyData(&allGone, videoClip(0));
            EXPECT_FALSE(fx->hasKeyframes("Opacity"));
        }
        EXPECT_EQ(videoClip(0)->isDisableAmbiguousCrop(), placed);

        // A paste gives another clip the keyframes, in place of its own.
        CTNVideoClipFilter* other = CTNEngineManager::getClipPropertyFx(videoClip(2), false);
        ASSERT_NE(other, nullptr);
        // 40000 is none of the snapshot's times, so a paste that merged would leave four keyframes
        // here instead of three.
        other->setFloatValAtTime("Opacity", 0.1, 40000);
        bridge()->applyClipCopyData(&before, videoClip(2));
        EXPECT_EQ(keyframes(*videoClip(2)->getPropertyVideoFx(), "Opacity"), opacity);
        bridge()->applyClipCopyData(&allGone, videoClip(2));
        EXPECT_FALSE(videoClip(2)->getPropertyVideoFx()->hasKeyframes("Opacity"));
    }
}

// The same for the volume effect's gain keyframes, as the undo and redo of deleting keyframes
// apply the snapshots taken around the deletion.
TEST_F(CTNElementCodecTest, ASnapshotGivesBackTheVolumeKeyframes)
{
    // Each call wraps the clip's volume effect afresh.
    const auto volume = [this] { return videoClip(0)->getAudioVolumeFx(); };
    ASSERT_TRUE(volume());
    const auto gains = [&volume](const char* name) {
        VxFxKeyframeMap found;
        volume()->getParamKeyframes(name, &found);
        std::map<std::int64_t, double> values;
        for (const auto& [time, value] : found)
            values[time] = value.value.floatValue;
        return values;
    };
    const std::map<std::int64_t, double> both { { 0, 0.25 }, { 500000, 0.75 } };
    for (const auto& [time, value] : both) {
        // Left and right are separate parameters, each with keyframes of its own, so the test
        // writes, deletes and checks them in pairs.
        volume()->setFloatValAtTime("Left Gain", value, time);
        volume()->setFloatValAtTime("Right Gain", value, time);
    }
    const auto snapshot = [this] {
        STNCopyData data;
        data.kind = STNCopyData::kVideoClip;
        // EXPECT_TRUE and not ASSERT_TRUE, because a failed ASSERT returns without a value, which
        // a lambda that returns the record can't do.
        EXPECT_TRUE(bridge()->writeCopyData(&data, track, 0));
        return data;
    };
    const STNCopyData before = snapshot();
    ASSERT_TRUE(volume()->removeParamKeyframeAtTime("Left Gain", 500000));
    ASSERT_TRUE(volume()->removeParamKeyframeAtTime("Right Gain", 500000));
    const STNCopyData oneGone = snapshot();
    ASSERT_TRUE(volume()->removeAllKeyframes("Left Gain"));
    ASSERT_TRUE(volume()->removeAllKeyframes("Right Gain"));
    const STNCopyData allGone = snapshot();

    const std::map<std::int64_t, double> first { { 0, 0.25 } };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // In round 0 the last deletion has just left the clip without gain keyframes, so both of
        // them have to come out of the snapshot.
        bridge()->applyClipCopyData(&before, videoClip(0));
        EXPECT_EQ(gains("Left Gain"), both);
        EXPECT_EQ(gains("Right Gain"), both);
        bridge()->applyClipCopyData(&oneGone, videoClip(0));
        EXPECT_EQ(gains("Left Gain"), first);
        EXPECT_EQ(gains("Right Gain"), first);
        bridge()->applyClipCopyData(&allGone, videoClip(0));
        EXPECT_FALSE(volume()->hasKeyframes("Left Gain"));
        EXPECT_FALSE(volume()->hasKeyframes("Right Gain"));
    }
}

} // namespace
