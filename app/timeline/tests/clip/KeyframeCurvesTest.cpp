// The keyframe nodes an item's view makes at each refresh, the pair of them a time falls between,
// and the control points an easing curve writes into the effect that holds the keyframes.
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TimelineEditorTesting.h"

namespace {

class KeyframeCurvesTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        // A fatal failure inside a helper returns from that helper alone. The macro makes SetUp()
        // stop as well, so that the tests don't look for clips that were not loaded.
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    }
    CTNClipData& view() const { return *list->mainTrackWidget()->getClipDataByIndex(1); }
    // The cast gives null for a model clip that is not a video clip, so this is for the main
    // track's second item, which view() picks.
    CTNVideoClipFilter& fx() const
    {
        return *qobject_cast<CTNVideoClip*>(view().getModelClip())->getPropertyVideoFx();
    }
    void keyOpacity(std::int64_t time, double value) { fx().setFloatValAtTime("Opacity", value, time); }
    // The first point belongs to the side before the keyframe, the second to the side after it. A
    // forward handle therefore shows up in the second and a backward handle in the first.
    std::pair<QPointF, QPointF> controls(const char* name, std::int64_t time) const
    {
        QPointF first;
        QPointF second;
        EXPECT_TRUE(fx().getKeyFrameControlPoint(name, time, &first, &second)) << name << " " << time;
        return { first, second };
    }
    // -1 stands for a missing node, which lets the table below write an empty pair as -1, -1.
    static std::int64_t timeOf(const CTNTimelineKeyframeNode* node) { return node ? node->time : -1; }
};

TEST_F(KeyframeCurvesTest, NodesFollowTheTableAndAPairIsTheSegmentTheTimeLiesOn)
{
    view().refreshKeyframes();
    EXPECT_TRUE(view().curveHandles.empty());
    EXPECT_EQ(view().getCurveKeyframePair(0), CTNClipData::TNKeyframePair());

    // Setting a value changes the effect alone. The view's nodes know of it after the next
    // refreshKeyframes().
    keyOpacity(500000, 0.5);
    view().refreshKeyframes();
    // One keyframe makes no segment.
    EXPECT_EQ(view().getCurveKeyframePair(500000), CTNClipData::TNKeyframePair());

    // The keyframes are set out of time order, 500000 before 0, while the chain checked below has
    // to run by time.
    keyOpacity(0, 1.0);
    keyOpacity(1000000, 0.0);
    view().refreshKeyframes();
    ASSERT_EQ(view().curveHandles.size(), 3u);
    // The node belongs to curveHandles, and a refresh makes the nodes anew, so a raw pointer like
    // this one is good only until the next refresh.
    const CTNTimelineKeyframeNode* first = view().curveHandles.at(0).get();
    EXPECT_EQ(timeOf(first->next), 500000);
    EXPECT_EQ(timeOf(first->next->next), 1000000);
    EXPECT_EQ(first->next->next->previous, first->next);
    EXPECT_EQ(first->object, view().getModelClip());

    const struct {
        std::int64_t time;
        std::int64_t from;
        std::int64_t to;
    } cases[] = {
        { 0, 0, 500000 },          // on the first keyframe: the segment after it
        { 200000, 0, 500000 },     // between two
        { 500000, 0, 500000 },     // on a later keyframe: the segment ending there
        { 700000, 500000, 1000000 },
        { 1000000, 500000, 1000000 },
        { 1200000, -1, -1 },       // after the last
    };
    for (const auto& test : cases) {
        const CTNClipData::TNKeyframePair pair = view().getCurveKeyframePair(test.time);
        EXPECT_EQ(timeOf(pair.first), test.from) << test.time;
        EXPECT_EQ(timeOf(pair.second), test.to) << test.time;
    }
}

TEST_F(KeyframeCurvesTest, HandlesBecomeControlPointsInTheParametersOwnUnits)
{
    keyOpacity(0, 1.0);
    keyOpacity(1000000, 0.0);
    // Only the earlier keyframe holds a rotation: it gets no control point.
    fx().setFloatValAtTime("Rotation", 45, 0);
    view().refreshKeyframes();
    // Read before any handle is set, so that the side a handle does not touch can be compared with
    // what it was.
    const auto firstBefore = controls("Opacity", 0);
    const auto rotationBefore = controls("Rotation", 0);
    const auto secondBefore = controls("Opacity", 1000000);

    CTNTimelineKeyframeNode* a = view().curveHandles.at(0).get();
    CTNTimelineKeyframeNode* b = view().curveHandles.at(1000000).get();
    // The handle is a fraction of the segment. In time 0 + 0.25 * 1000000 = 250000, and in value
    // 1.0 + 0.5 * (0.0 - 1.0) = 0.5.
    a->setCurveHandle(b, QPointF(0.25, 0.5), true);
    EXPECT_EQ(controls("Opacity", 0), std::make_pair(firstBefore.first, QPointF(250000, 0.5)));
    EXPECT_EQ(controls("Rotation", 0), rotationBefore);
    EXPECT_FALSE(a->forwardControls.contains(QStringLiteral("Rotation")));

    // The backward handle is measured from the earlier keyframe's time and value.
    b->setCurveHandle(a, QPointF(0.75, 0.5), false);
    // 0 + 0.75 * 1000000 = 750000 in time and 1.0 + 0.5 * (0.0 - 1.0) = 0.5 in value. The point
    // after the keyframe stays as it was.
    EXPECT_EQ(controls("Opacity", 1000000), std::make_pair(QPointF(750000, 0.5), secondBefore.second));
    EXPECT_EQ(b->forwardHandle, CTNTimelineKeyframeNode::kUnset);

    // A null neighbour changes nothing.
    a->setCurveHandle(nullptr, QPointF(0.9, 0.9), true);
    EXPECT_EQ(a->forwardHandle, QPointF(0.25, 0.5));
}

TEST_F(KeyframeCurvesTest, APresetWritesBothSidesOfTheSegmentAndAnEmptyPairNothing)
{
    keyOpacity(0, 1.0);
    keyOpacity(500000, 0.5);
    keyOpacity(1000000, 0.0);
    view().refreshKeyframes();
    // "slowly in": (0.5, 0) on the earlier keyframe, (1, 0.5) on the later one.
    ASSERT_TRUE(view().applyKeyframeCurve(QStringLiteral("slowly in"), view().getCurveKeyframePair(700000)));
    // The segment runs from 500000 to 1000000 and from 0.5 to 0. (0.5, 0) becomes 500000 + 0.5 *
    // 500000 = 750000 at the unchanged value 0.5.
    EXPECT_EQ(controls("Opacity", 500000).second, QPointF(750000, 0.5));
    // (1, 0.5) becomes the segment's end in time and 0.5 + 0.5 * (0 - 0.5) = 0.25 in value.
    EXPECT_EQ(controls("Opacity", 1000000).first, QPointF(1000000, 0.25));
    // The curve of the other segment is left alone.
    const auto untouched = controls("Opacity", 0);
    // 1500000 lies after the last keyframe, so the pair is empty. The call returns false and the
    // curve written above has to survive it.
    EXPECT_FALSE(view().applyKeyframeCurve(QStringLiteral("slowly in"), view().getCurveKeyframePair(1500000)));
    EXPECT_EQ(controls("Opacity", 0), untouched);
    EXPECT_EQ(controls("Opacity", 500000).second, QPointF(750000, 0.5));
}

TEST_F(KeyframeCurvesTest, ACaptionsOpacityCurveGoesIntoItsOwnEffect)
{
    CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("curved"), 1000000, 1000000);
    ASSERT_NE(caption, nullptr);
    CTNTrackWidget* row = putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
    ASSERT_NE(row, nullptr);
    CTNClipData* item = row->getClipDataByIndex(0);
    // The values are set through the caption, but the control points are read from its
    // getFilter(), the effect that holds the keyframes.
    caption->setFloatValAtTime("Track Opacity", 1.0, 0);
    caption->setFloatValAtTime("Track Opacity", 0.0, 1000000);
    item->refreshKeyframes();
    ASSERT_EQ(item->curveHandles.size(), 2u);
    // The node names the caption itself as its object, not the effect behind it.
    EXPECT_EQ(item->curveHandles.at(0)->object, caption);
    ASSERT_TRUE(item->applyKeyframeCurve(QStringLiteral("slowly in"), item->getCurveKeyframePair(500000)));
    QPointF first;
    QPointF second;
    ASSERT_TRUE(caption->getFilter()->getKeyFrameControlPoint("Track Opacity", 0, &first, &second));
    // The opacity falls from 1 to 0 over 1000000: (0.5, 0) gives 500000 at 1.0, and (1, 0.5) gives
    // 1000000 at 1.0 - 0.5 = 0.5.
    EXPECT_EQ(second, QPointF(500000, 1.0));
    ASSERT_TRUE(caption->getFilter()->getKeyFrameControlPoint("Track Opacity", 1000000, &first, &second));
    EXPECT_EQ(first, QPointF(1000000, 0.5));
}

} // namespace
