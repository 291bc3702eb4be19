// What the cutting commands do to an item's keyframes and to its clip's in and out animations:
// the marks follow the pieces, the model's keyframes follow a trim, and undo gives back both.
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TimelineEditorTesting.h"

namespace {

class KeyframesAndAnimationsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    }
    CTNClipData& mainView(int index) const { return *list->mainTrackWidget()->getClipDataByIndex(index); }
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
    QString modelOpacityTimes(int index) const
    {
        VxFxKeyframeMap found;
        propertyFx(index).getParamKeyframes("Opacity", &found);
        QStringList parts;
        for (const auto& entry : found)
            parts << QString::number(entry.first);
        return parts.join(' ');
    }
    void undo() { ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr); }
    void redo() { ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr); }
};

TEST_F(KeyframesAndAnimationsTest, MarksFollowTheTailOfASplitAndATrimMovesTheModelsKeyframes)
{
    for (const std::int64_t time : { 0, 500000, 1500000 })
        propertyFx(1).setFloatValAtTime("Opacity", 0.5, time);
    mainView(1).refreshKeyframes();
    ASSERT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000 1500000"));

    ASSERT_TRUE(split(mainRow(), 1, mainView(1).inPoint + 1000));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000"));
        EXPECT_EQ(times(mainView(2).keyframes), QStringLiteral("500000"));
        ASSERT_NO_FATAL_FAILURE(undo());
        EXPECT_EQ(times(mainView(1).keyframes), QStringLiteral("0 500000 1500000"));
        EXPECT_EQ(modelOpacityTimes(1), QStringLiteral("0 500000 1500000"));
        EXPECT_EQ(times(list->frozenTrackWidget()->getClipDataByIndex(1)->keyframes), times(mainView(1).keyframes));
        ASSERT_NO_FATAL_FAILURE(redo());
    }
    ASSERT_NO_FATAL_FAILURE(undo());

    // 400 ms off the left edge: the keyframes keep their places on the timeline, the first is cut off.
    ASSERT_TRUE(trim(mainRow(), 1, true, 400));
    for (int round = 0; round < 3; ++round) {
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
        fx.setStringVal("Package Id", animations.in > 0 ? QStringLiteral("in-package") : QString());
        fx.setFloatVal("Package Effect In", 0.0);
        fx.setFloatVal("Package Effect Out", animations.in);
        fx.setStringVal("Package2 Id", animations.out > 0 ? QStringLiteral("out-package") : QString());
        fx.setFloatVal("Package2 Effect In", 2000000 - animations.out);
        fx.setFloatVal("Package2 Effect Out", 2000000);
        ASSERT_TRUE(trim(mainRow(), 0, false, -800));
        for (int round = 0; round < 3; ++round) {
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
        ASSERT_NO_FATAL_FAILURE(undo());
    }
}

} // namespace
