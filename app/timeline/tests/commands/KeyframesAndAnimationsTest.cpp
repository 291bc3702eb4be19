// What the cutting commands do to an item's keyframes, its bound captions and its clip's in and
// out animations: the keyframes and captions are shared out between the pieces (the values at the
// cut joining both sides or filling a freeze frame), the model's keyframes follow a trim, and undo
// gives back all of it.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TimelineEditorTesting.h"

namespace {

// Sets opacity keyframes, animations or bound captions straight on the model of the starting
// timeline's clips, cuts or trims the clip with a command, and compares both the view's table and
// the model with times worked out by hand. Values written to the model reach a view's table
// through refreshKeyframes(), so the set-up steps call it before a command runs. Positions passed
// to split, trim and freeze are milliseconds, while keyframe, animation and caption times are
// microseconds. Undo and redo go through the one shared command manager, so each test has to keep
// track of whether its last command is done or undone.
class KeyframesAndAnimationsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since loading works on what it prepares. A fatal
        // failure in either step keeps the test body from running on a half-built timeline.
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    }
    // Looks the item up by index at each call and does not check that it exists. The same index
    // can therefore mean another piece: after a split of clip 1, index 1 is the head and 2 the
    // tail, and after the undo 1 is the whole clip again.
    CTNClipData& mainView(int index) const { return *list->mainTrackWidget()->getClipDataByIndex(index); }
    // Works for video clips alone: for another kind of clip the cast gives null, which is
    // dereferenced here.
    CTNVideoClipFilter& propertyFx(int index) const
    {
        return *qobject_cast<CTNVideoClip*>(mainView(index).getModelClip())->getPropertyVideoFx();
    }
    // The view's mark times and the model's opacity keyframe times, in microseconds.
    static QString times(const TNKeyframeTable& table)
    {
        QStringList parts;
        for (auto at = table.cbegin(); at != table.cend(); ++at)
            parts << QString::number(at.key());
        return parts.join(' ');
    }
    // Reads the times from the model's effect, not from the view, and in the same text form as
    // times(), so that a command which updates one side and forgets the other shows up.
    QString modelOpacityTimes(int index) const
    {
        VxFxKeyframeMap found;
        propertyFx(index).getParamKeyframes("Opacity", &found);
        QStringList parts;
        for (const auto& entry : found)
            parts << QString::number(entry.first);
        return parts.join(' ');
    }
    // Clip b, from 2 s to 4 s, fades from 0.2 at 0.5 s to 0.6 at 1.5 s of its own time.
    void animateB(const QList<std::int64_t>& keys)
    {
        // The values climb by 0.4 per key, which gives 0.2 and 0.6 for two keys. Keys already on
        // the clip are not removed first.
        for (int at = 0; at < keys.size(); ++at)
            propertyFx(1).setFloatValAtTime("Opacity", 0.2 + 0.4 * at, keys.at(at));
        mainView(1).refreshKeyframes();
    }
    // Its callers check the list of keys before they ask for a value, so that a missing key is
    // reported as such and not as a wrong opacity.
    static double opacityAt(const CTNClipData& view, std::int64_t key)
    {
        return view.keyframes.value(key).value(QStringLiteral("Opacity")).value.floatValue;
    }
    // A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void undo() { ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr); }
    void redo() { ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr); }
};

TEST_F(KeyframesAndAnimationsTest, MarksFollowTheTailOfASplitAndATrimMovesTheModelsKeyframes)
{
    // All three keys have the same opacity, so this test is about times; the values at a cut are
    // checked further down.
    for (const std::int64_t time : { 0, 500000, 1500000 })
        propertyFx(1).setFloatValAtTime("Opacity", 0.5, time);
    mainView(1).refreshKeyframes();
    ASSERT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000 1500000"));

    // The cut falls 1000000 us into the clip. The head ends with a new key one microsecond
    // earlier, at 999999, and the tail starts with one at 0, its old key at 1500000 becoming
    // 1500000 - 1000000 = 500000.
    ASSERT_TRUE(split(mainRow(), 1, mainView(1).inPoint + 1000));
    // A round starts with the split done and ends by redoing it, so what undo restores is itself
    // split again, and the extra undo after the loop is needed to get the whole clip back for the
    // trim.
    for (int round = 0; round < 3; ++round) {
        // The cut between keyframes joins both pieces with the values it falls on.
        EXPECT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000 999999"));
        EXPECT_EQ(times(mainView(2).keyframes), QStringLiteral("0 500000"));
        // The tail's model clip, made with the head's whole look, holds its share alone.
        EXPECT_EQ(modelOpacityTimes(2), QStringLiteral("0 500000"));
        ASSERT_NO_FATAL_FAILURE(undo());
        EXPECT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000 1500000"));
        EXPECT_EQ(modelOpacityTimes(1), QStringLiteral("0 500000 1500000"));
        // The frozen track widget has a view of its own for the same clip, and its table has to
        // follow the undo too.
        EXPECT_EQ(times(list->frozenTrackWidget()->getClipDataByIndex(1)->keyframes), times(mainView(1).keyframes));
        ASSERT_NO_FATAL_FAILURE(redo());
    }
    ASSERT_NO_FATAL_FAILURE(undo());

    // 400 ms off the left edge: the keyframes keep their places on the timeline, the first is cut off.
    ASSERT_TRUE(trim(mainRow(), 1, true, 400));
    for (int round = 0; round < 3; ++round) {
        // The clip's start moves 400000 us later, so times counted from it shrink by that much:
        // 500000 becomes 100000, 1500000 becomes 1100000, and 0 would be -400000 and is dropped.
        EXPECT_EQ(times(mainView(1).keyframes), QStringLiteral("100000 1100000"));
        EXPECT_EQ(modelOpacityTimes(1), QStringLiteral("100000 1100000"));
        ASSERT_NO_FATAL_FAILURE(undo());
        EXPECT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000 1500000"));
        EXPECT_EQ(modelOpacityTimes(1), QStringLiteral("0 500000 1500000"));
        ASSERT_NO_FATAL_FAILURE(redo());
    }
}

TEST_F(KeyframesAndAnimationsTest, AnimationsThatOutlastATrimmedClipShareItsLength)
{
    // Lengths in microseconds, where 0 stands for no animation on that side. Two animations of
    // 1000000 filled the whole 2000000 and get 600000 each; a lone one of 1800000 is held to the
    // clip's 1200000; one of 500000 still fits and keeps its length.
    struct Case {
        double in;
        double out;
        double fittedIn;
        double fittedOut;
    };
    // The two-second clip is trimmed to 1.2 seconds.
    const Case cases[] = {
        { 1000000, 1000000, 600000, 600000 },
        { 1800000, 0, 1200000, 0 },
        { 0, 500000, 0, 500000 },
    };
    for (const Case& animations : cases) {
        SCOPED_TRACE(animations.in);
        CTNVideoClipFilter& fx = propertyFx(0);
        // These values are written to the model without a command, so no undo takes them back, and
        // each case has to overwrite all six.
        fx.setStringVal("Package Id", animations.in > 0 ? QStringLiteral("in-package") : QString());
        fx.setFloatVal("Package Effect In", 0.0);
        fx.setFloatVal("Package Effect Out", animations.in);
        fx.setStringVal("Package2 Id", animations.out > 0 ? QStringLiteral("out-package") : QString());
        // The out animation is placed by its start and ends with the clip: 500000 long, it runs
        // from 1500000 to 2000000 and, after the trim, from 700000 to 1200000.
        fx.setFloatVal("Package2 Effect In", 2000000 - animations.out);
        fx.setFloatVal("Package2 Effect Out", 2000000);
        ASSERT_TRUE(trim(mainRow(), 0, false, -800));
        for (int round = 0; round < 3; ++round) {
            // Fetched anew in each round, so that the check does not depend on an object from
            // before an undo or redo.
            CTNVideoClipFilter& trimmed = propertyFx(0);
            if (animations.fittedIn > 0)
                EXPECT_DOUBLE_EQ(trimmed.getFloatVal("Package Effect Out"), animations.fittedIn);
            if (animations.fittedOut > 0) {
                EXPECT_DOUBLE_EQ(trimmed.getFloatVal("Package2 Effect In"), 1200000 - animations.fittedOut);
                EXPECT_DOUBLE_EQ(trimmed.getFloatVal("Package2 Effect Out"), 1200000);
            }
            ASSERT_NO_FATAL_FAILURE(undo());
            CTNVideoClipFilter& whole = propertyFx(0);
            if (animations.in > 0)
                EXPECT_DOUBLE_EQ(whole.getFloatVal("Package Effect Out"), animations.in);
            if (animations.out > 0)
                EXPECT_DOUBLE_EQ(whole.getFloatVal("Package2 Effect In"), 2000000 - animations.out);
            ASSERT_NO_FATAL_FAILURE(redo());
        }
        // The rounds end with the trim redone; this brings the clip back to two seconds for the
        // next case.
        ASSERT_NO_FATAL_FAILURE(undo());
    }
}

TEST_F(KeyframesAndAnimationsTest, ACutBetweenKeyframesJoinsBothPiecesWithTheValueAtTheCut)
{
    animateB({ 500000, 1500000 });
    // 3000 ms is 1000000 us into clip b, halfway between its keys, so the value there is 0.2 + 0.4
    // / 2 = 0.4.
    ASSERT_TRUE(split(mainRow(), 1, 3000));
    EXPECT_EQ(mainView(1).keyframes.keys(), (QList<std::int64_t> { 500000, 999999 }));
    EXPECT_EQ(mainView(2).keyframes.keys(), (QList<std::int64_t> { 0, 500000 }));
    // The curve rises 0.0000004 per microsecond, so the tolerance accepts the value of the cut
    // itself as well as that of the microsecond before it.
    EXPECT_NEAR(opacityAt(mainView(1), 999999), 0.4, 1e-6);
    EXPECT_NEAR(opacityAt(mainView(2), 0), 0.4, 1e-6);
    EXPECT_NEAR(opacityAt(mainView(2), 500000), 0.6, 1e-6);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(mainView(1).keyframes.keys(), (QList<std::int64_t> { 500000, 1500000 }));
}

TEST_F(KeyframesAndAnimationsTest, ACutAfterTheLastKeyframeLeavesTheTailItsValuesWithoutKeyframes)
{
    animateB({ 500000, 1500000 });
    // The cut is at 1700000 us of the clip's time, past the last key at 1500000. Nothing changes
    // after that key, so the head needs no joining key and the tail has the constant 0.6.
    ASSERT_TRUE(split(mainRow(), 1, 3700));
    EXPECT_EQ(mainView(1).keyframes.keys(), (QList<std::int64_t> { 500000, 1500000 }));
    EXPECT_TRUE(mainView(2).keyframes.isEmpty());
    EXPECT_NEAR(propertyFx(2).getFloatVal("Opacity"), 0.6, 1e-6);
}

TEST_F(KeyframesAndAnimationsTest, ASingleKeyframeStaysAndAFreezeFrameHoldsTheValuesAtTheCut)
{
    animateB({ 500000 });
    ASSERT_TRUE(split(mainRow(), 1, 3000));
    // A single key makes a constant value, so the head gets no extra key at 999999, unlike a cut
    // between two keys.
    EXPECT_EQ(mainView(1).keyframes.keys(), (QList<std::int64_t> { 500000 }));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);

    // Clears the key the first half of the test left behind, so that the freeze starts from
    // exactly the two keys set next.
    propertyFx(1).removeAllKeyframes("Opacity");
    animateB({ 500000, 1500000 });
    // The freeze leaves the head at index 1, the still at 2 and the rest of the clip at 3. The
    // still has the plain value 0.4 from the cut, and the rest is keyed as after a split.
    ASSERT_TRUE(freeze(mainRow(), 1, 3000));
    EXPECT_TRUE(mainView(2).keyframes.isEmpty());
    EXPECT_NEAR(propertyFx(2).getFloatVal("Opacity"), 0.4, 1e-6);
    EXPECT_EQ(mainView(3).keyframes.keys(), (QList<std::int64_t> { 0, 500000 }));
}

TEST_F(KeyframesAndAnimationsTest, BoundCaptionsGoToThePieceTheyLieInAndComeBackWithTheUndo)
{
    CTNClip* b = mainView(1).getModelClip();
    // Caption times are on the timeline, not in the clip, which is just two seconds long. One
    // caption lies a microsecond before the cut at 3000000 and one exactly on it, which pins down
    // that the cut itself belongs to the tail.
    b->setAutoCaptionList({ { 1, 2999999 }, { 2, 3000000 } });
    ASSERT_TRUE(split(mainRow(), 1, 3000));
    EXPECT_EQ(mainView(1).getModelClip()->getAutoCaptionList(), (TNAutoCaptionList { { 1, 2999999 } }));
    EXPECT_EQ(mainView(2).getModelClip()->getAutoCaptionList(), (TNAutoCaptionList { { 2, 3000000 } }));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(mainView(1).getModelClip()->getAutoCaptionList(), (TNAutoCaptionList { { 1, 2999999 }, { 2, 3000000 } }));

    // A row of captions has no bindings to share.
    CTNTrackWidget* captions = list->insertTrackForClip(1, newView(4, QString(), QStringLiteral("words"), 1000), -1);
    ASSERT_NE(captions, nullptr);
    EXPECT_TRUE(captions->splitBoundCaptions(500, 0, false).empty());
}

} // namespace
