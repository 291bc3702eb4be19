// The relay's keyframe bridge over a real clip's transform effect: values written as keyframes
// when the parameter has keyframes and as plain values when not, pairs written and removed
// together, and the keyframe buttons lit where the needle meets a keyframe.
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNKeyFrameButton.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TimelineEditorTesting.h"

#include <QSignalSpy>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The relay and the timeline state are reached through getInstance() and are not members, so what
// a test sets on them would carry over; SetUp gives them known values and TearDown puts the
// relay's back. Every test starts from the loaded starting timeline, with the first main-row
// clip's transform effect in hand.
class EditPanelKeyframeBridgeTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        // The base creates the track list that loadStartingTimeline() fills, so it has to run
        // first.
        TimelineEditorTest::SetUp();
        // A fatal assertion inside the helper only leaves the helper; the wrapper makes SetUp stop
        // as well, before the clip is looked up.
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        // With the object starting at 0, a needle time is a keyframe time as well, apart from the
        // unit: needle 500 (ms) means keyframe 500000 (µs).
        relay()->setObjectStart(0);
        relay()->setUseNeedleTime(true);
        state()->setScale(1.0);
        effect = clip()->getPropertyVideoFx();
        ASSERT_NE(effect, nullptr);
    }
    void TearDown() override
    {
        // The needle is reset through the state's instance, which the base TearDown destroys, so
        // these lines come before it.
        relay()->setUseNeedleTime(false);
        relay()->setSelectedKeyframeTime(-1);
        relay()->setObjectStart(-1);
        state()->m_needleTime = 0;
        TimelineEditorTest::TearDown();
    }

    static CTNEditPanelWidgetManager* relay() { return CTNEditPanelWidgetManager::getInstance(); }
    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
    CTNVideoClip* clip() const
    {
        // Looked up through the view at each call. The cast gives null when the model clip is no
        // video clip.
        return qobject_cast<CTNVideoClip*>(list->trackWidgetAt(mainRow())->getClipDataByIndex(0)->getModelClip());
    }
    // Keyframes at the times (microseconds) holding the value.
    void keyframeAt(const char* name, std::initializer_list<std::int64_t> times, double value)
    {
        for (std::int64_t time : times)
            effect->setFloatValAtTime(name, value, time);
    }
    // Counts what the effect itself holds, so a test sees the model and not what the relay or a
    // view remembers.
    int keyframeCount(const char* name) const
    {
        VxFxKeyframeMap keyframes;
        effect->getParamKeyframes(name, &keyframes);
        return int(keyframes.size());
    }

    // Borrowed from the clip: the fixture does not delete it, and it is good only while that clip
    // exists.
    CTNFilter* effect = nullptr;
};

TEST_F(EditPanelKeyframeBridgeTest, PlainValuesWriteTheirPartners)
{
    // The first scale axis carries the second: 1.5 written to X is read back from Y. The write of
    // 0.7 to Y below changes nothing, so Y stays at 1.5.
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::floatParam(1.5), "Scale X");
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Scale Y"), 1.5);
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::floatParam(0.7), "Scale Y");
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Scale Y"), 1.5) << "the second axis follows the first";

    // A position value holds both axes and sets both, whichever of the two names it is written
    // under. The plain number written to X afterwards leaves Y at -0.5.
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::positionParam(0.25f, -0.5f), "Trans Y");
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Trans X"), 0.25);
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Trans Y"), -0.5);
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::floatParam(0.1), "Trans X");
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Trans X"), 0.1);
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Trans Y"), -0.5);

    // Rotation has no partner. A plain write must not create a keyframe either, or later edits
    // would go to keyframes.
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::floatParam(30), "Rotation");
    EXPECT_DOUBLE_EQ(effect->getFloatVal("Rotation"), 30);
    EXPECT_FALSE(effect->hasKeyframes("Rotation"));
}

TEST_F(EditPanelKeyframeBridgeTest, KeyframedValuesLandAtTheNeedleAndPairsComeAndGoTogether)
{
    // The needle is in milliseconds and the effect's keyframes in microseconds, hence 500 here and
    // 500000 in the reads below.
    state()->m_needleTime = 500;
    // Only the X names are given; the one keyframe counted on each Y name comes from the pairing.
    relay()->addFilterKeyFrame(effect, "Scale X");
    relay()->addFilterKeyFrame(effect, "Trans X");
    EXPECT_EQ(keyframeCount("Scale Y"), 1);
    EXPECT_EQ(keyframeCount("Trans Y"), 1);

    // The parameter has a keyframe now, so the same call that wrote a plain value in the test
    // above writes at the needle, for both axes.
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::floatParam(2.0), "Scale X");
    EXPECT_DOUBLE_EQ(effect->getFloatValAtTime("Scale X", 500000), 2.0);
    EXPECT_DOUBLE_EQ(effect->getFloatValAtTime("Scale Y", 500000), 2.0);
    EXPECT_DOUBLE_EQ(CTNEditPanelWidgetManager::getParamValue(effect, "Scale X"), 2.0);

    // Removal works from either end of a pair: here the second name is given, for the scale below
    // the first.
    relay()->removeFilterKeyFrame(effect, "Trans Y");
    EXPECT_EQ(keyframeCount("Trans X"), 0);
    EXPECT_EQ(keyframeCount("Trans Y"), 0);
    relay()->removeFilterKeyFrame(effect, "Scale X");
    EXPECT_EQ(keyframeCount("Scale X"), 0);
    EXPECT_EQ(keyframeCount("Scale Y"), 0);
}

TEST_F(EditPanelKeyframeBridgeTest, ButtonsLightOnTheKeyframeTheNeedleSnapsTo)
{
    CTNKeyFrameButton rotation;
    relay()->registerKeyFrameButton("Rotation", &rotation);
    // The two keyframes are 10 ms apart, so a needle between or near them can have both in reach
    // and the choice shows.
    const TNKeyframeTable table { { 1000000, { { "Rotation", CTNEditPanelWidgetManager::floatParam(10) } } },
        { 1010000, { { "Rotation", CTNEditPanelWidgetManager::floatParam(20) } } } };
    // At one pixel per millisecond (and a ten times finer zoom) 14 ms snaps, 15 ms only when the
    // two times share a pixel column.
    const struct {
        // Pixels per millisecond: the larger it is, the fewer milliseconds share a pixel column.
        // At 0.001, needle 1060 lies at 1.06 and the keyframe at 1000 ms at 1.0, both in column 1.
        double scale;
        qint64 needle;
        // The keyframe time in microseconds that the relay should select, or -1 for none. At
        // needle 1014 the second keyframe is only 4 ms away, yet the first is expected: the
        // earliest in reach wins, not the nearest.
        std::int64_t selected;
    } cases[] = {
        { 1.0, 1000, 1000000 }, // on the keyframe; the later one in reach loses
        { 1.0, 1014, 1000000 }, { 1.0, 985, -1 }, // 15 ms before, on another column
        { 10.0, 1015, 1010000 }, // 15 ms past the first: the second, 5 ms away, is taken
        { 10.0, 1039, -1 }, // 39 and 29 ms away at a fine zoom
        { 0.001, 1060, 1000000 }, // 60 ms away, but on the same column at a coarse zoom
    };
    // Nothing is reset between the rows, so the rows expecting -1 also show that an earlier
    // selection is dropped and the button goes off again.
    for (const auto& row : cases) {
        state()->setScale(row.scale);
        state()->m_needleTime = row.needle;
        relay()->updateKeyFrameButtons(table, 0);
        EXPECT_EQ(relay()->selectedKeyframeTime(), row.selected) << row.scale << " " << row.needle;
        EXPECT_EQ(rotation.state(), row.selected != -1) << row.scale << " " << row.needle;
    }
}

TEST_F(EditPanelKeyframeBridgeTest, AnEditNearASnappedKeyframeOverwritesIt)
{
    // The relay snaps by the table it is handed and writes into the effect, so the keyframe at
    // 1000000 has to be in both. The one at 1500000 is in the effect alone, to show that it is
    // left in place.
    keyframeAt("Rotation", { 1000000, 1500000 }, 10);
    state()->m_needleTime = 1006;
    relay()->updateKeyFrameButtons(
        TNKeyframeTable { { 1000000, { { "Rotation", CTNEditPanelWidgetManager::floatParam(10) } } } }, 0);
    // Fatal, since the write below is aimed by this time: needle 1006 is 6 ms past the keyframe
    // and must give 1000000, not 1006000.
    ASSERT_EQ(relay()->keyFrameTime(), 1000000);
    relay()->setParamValue(effect, CTNEditPanelWidgetManager::floatParam(45), "Rotation");
    // A write at the needle's own time would have made a third keyframe; a count of two means that
    // the snapped one was overwritten.
    EXPECT_EQ(keyframeCount("Rotation"), 2);
    EXPECT_DOUBLE_EQ(effect->getFloatValAtTime("Rotation", 1000000), 45);
}

TEST_F(EditPanelKeyframeBridgeTest, FilterStrengthReachesTheButtonOfTheItemKind)
{
    CTNKeyFrameButton clipPanels;
    // Both buttons are registered under one name, and this property is what tells them apart.
    clipPanels.setProperty("cliptype", 0);
    CTNKeyFrameButton filterPanels;
    filterPanels.setProperty("cliptype", 11);
    relay()->registerKeyFrameButton("Filter Intensity", &clipPanels);
    relay()->registerKeyFrameButton("Filter Intensity", &filterPanels);
    const struct {
        int kind;
        bool clipLit;
        // Kinds 10 and 11 both reach the button marked 11, so the match is not plain equality of
        // kind and property.
        bool filterLit;
    } cases[] = { { 0, true, false }, { 10, false, true }, { 11, false, true } };
    for (const auto& row : cases) {
        // Both go off before each row. The last two rows expect the same button lit, so without
        // this the third would pass even if its call did nothing.
        clipPanels.setState(false);
        filterPanels.setState(false);
        relay()->setKeyFrameButtonState(true, "Filter Intensity", row.kind);
        EXPECT_EQ(clipPanels.state(), row.clipLit) << row.kind;
        EXPECT_EQ(filterPanels.state(), row.filterLit) << row.kind;
    }
}

// From step to step the refresh lights exactly the buttons the keyframe at the needle reaches,
// as setKeyFrameButtonState would: the latest button of a name, and the filter strength button of
// the item's kind; every other one goes off.
TEST_F(EditPanelKeyframeBridgeTest, EachNeedleStepLightsTheButtonsOfItsKeyframeAlone)
{
    // Two buttons share the name Opacity. The older one is in no step's list, so it must stay off
    // throughout.
    CTNKeyFrameButton olderOpacity, opacity, rotation, clipStrength, filterStrength;
    clipStrength.setProperty("cliptype", 0);
    filterStrength.setProperty("cliptype", 11);
    relay()->registerKeyFrameButton("Opacity", &olderOpacity);
    relay()->registerKeyFrameButton("Opacity", &opacity);
    relay()->registerKeyFrameButton("Rotation", &rotation);
    relay()->registerKeyFrameButton("Filter Intensity", &clipStrength);
    relay()->registerKeyFrameButton("Filter Intensity", &filterStrength);
    const SVxFxParamVal one = CTNEditPanelWidgetManager::floatParam(1);
    // Filter strength is in both keyframes, so which of its two buttons lights depends on the
    // step's kind alone.
    const TNKeyframeTable table { { 1000000, { { "Opacity", one }, { "Filter Intensity", one } } },
        { 2000000, { { "Rotation", one }, { "Filter Intensity", one } } } };
    CTNKeyFrameButton* const buttons[] = { &olderOpacity, &opacity, &rotation, &clipStrength, &filterStrength };
    const struct {
        qint64 needle;
        int kind;
        // The buttons expected on; all the others in the array must be off. An empty list is a
        // needle away from both keyframes.
        std::vector<CTNKeyFrameButton*> lit;
    } steps[] = {
        { 1000, 0, { &opacity, &clipStrength } },
        { 1005, 0, { &opacity, &clipStrength } },
        { 2000, 11, { &rotation, &filterStrength } },
        { 2000, 10, { &rotation, &filterStrength } },
        { 1500, 0, {} },
        { 1000, 11, { &opacity, &filterStrength } },
    };
    // The buttons keep their state from step to step on purpose: going from 1005 to 2000 the
    // refresh has to put opacity off as well as light rotation.
    for (const auto& step : steps) {
        state()->m_needleTime = step.needle;
        relay()->updateKeyFrameButtons(table, step.kind);
        for (CTNKeyFrameButton* button : buttons) {
            const bool lit = std::find(step.lit.begin(), step.lit.end(), button) != step.lit.end();
            // The pointer difference gives the button's index in the array, so a failure on
            // opacity reads "button 1".
            EXPECT_EQ(button->state(), lit) << step.needle << " " << step.kind << " button "
                                            << std::find(std::begin(buttons), std::end(buttons), button) - buttons;
        }
    }
}

TEST_F(EditPanelKeyframeBridgeTest, ADestroyedButtonLeavesTheRegistry)
{
    CTNKeyFrameButton kept;
    relay()->registerKeyFrameButton("Opacity", &kept);
    {
        // Registered last, so it is the latest of its name until the block ends and destroys it.
        CTNKeyFrameButton gone;
        relay()->registerKeyFrameButton("Opacity", &gone);
        EXPECT_EQ(relay()->keyFrameButtons("Opacity").size(), 2);
    }
    // Fatal, because the calls below would otherwise go on with a registry that still holds the
    // destroyed button.
    ASSERT_EQ(relay()->keyFrameButtons("Opacity").size(), 1);
    // With the later one gone, the earlier is the latest of its name again.
    relay()->setKeyFrameButtonState(true, "Opacity", 0);
    EXPECT_TRUE(kept.state());
    // The refresh sets every registered button: none may be left dangling.
    relay()->updateKeyFrameButtons(
        TNKeyframeTable { { 0, { { "Opacity", CTNEditPanelWidgetManager::floatParam(1) } } } }, 0);
    EXPECT_TRUE(kept.state());
}

TEST_F(EditPanelKeyframeBridgeTest, ClearingTheSelectedClipsKeyframesTellsTheTimeline)
{
    CTNClipData* view = list->trackWidgetAt(mainRow())->getClipDataByIndex(0);
    keyframeAt("Opacity", { 0, 500000 }, 0.5);
    // The view keeps its own keyframes beside the effect's. Filling them first gives the empty
    // check below something to prove.
    view->refreshKeyframes();
    // The relay's clear takes no clip as an argument; it works on the selection.
    state()->addSelectedClipData(view);
    QSignalSpy changed(relay(), &CTNEditPanelWidgetManager::signalKeyFrameChange);
    relay()->clearClipKeyFrames();
    EXPECT_EQ(keyframeCount("Opacity"), 0);
    EXPECT_TRUE(view->keyframes.isEmpty());
    relay()->clearClipKeyFrames();
    // One signal for two calls: the first clear removes two keyframes, the second finds none and
    // stays silent.
    EXPECT_EQ(changed.count(), 1) << "nothing to clear tells nobody";
    // The selected view belongs to the list, which the base TearDown destroys before the state, so
    // the selection is emptied while the view still exists.
    state()->clearSelection();
}

TEST_F(EditPanelKeyframeBridgeTest, CaptionValuesGoToItsLookOrItsKeyframes)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("title"), 0, 1000000, false, QString());
    ASSERT_NE(caption, nullptr);
    // The caption has no keyframes yet, so these values go to its own scale and translation. As
    // with the effect, a position given under the Y name sets both axes.
    relay()->setCaptionParamValue(caption, CTNEditPanelWidgetManager::floatParam(1.5), "Caption ScaleX");
    relay()->setCaptionParamValue(caption, CTNEditPanelWidgetManager::positionParam(0.25, -0.5), "Caption TransY");
    EXPECT_FLOAT_EQ(caption->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(caption->getCaptionTranslation().x, 0.25f);
    EXPECT_FLOAT_EQ(caption->getCaptionTranslation().y, -0.5f);
    EXPECT_FALSE(caption->hasKeyframes("Caption ScaleX"));

    // A whole keyframe at 0.4 s: the translation pair as one position, the second scale skipped.
    relay()->setObjKeyFrameValues(caption,
        { { "Caption TransX", CTNEditPanelWidgetManager::floatParam(0.1) },
            { "Caption TransY", CTNEditPanelWidgetManager::floatParam(0.2) },
            { "Caption ScaleY", CTNEditPanelWidgetManager::floatParam(9) } },
        400000, 4);
    EXPECT_TRUE(caption->hasKeyframes("Caption TransX"));
    // The 9 given for the second scale must leave no trace, not even an empty keyframe.
    VxFxKeyframeMap scaleKeyframes;
    caption->getParamKeyframes("Caption ScaleY", &scaleKeyframes);
    EXPECT_TRUE(scaleKeyframes.empty());

    // 400 ms is the 400000 µs of the keyframe just written.
    state()->m_needleTime = 400;
    float scale = 0;
    float negRotation = 1;
    QPointF at;
    caption->setRotationZ(30);
    ASSERT_TRUE(relay()->getObjTransform(4, caption, scale, negRotation, at));
    // 0.1 and 0.2 are the keyframe's values; the caption's own translation, set above, is 0.25 and
    // -0.5. Reading the latter would mean that the keyframe was passed over.
    EXPECT_NEAR(at.x(), 0.1, 1e-6);
    EXPECT_NEAR(at.y(), 0.2, 1e-6);
    EXPECT_FALSE(relay()->getObjTranslation(9, caption, at)) << "a caption is no sticker";

    // The keyframe at the needle goes, the partner with it.
    relay()->removeObjKeyFrame(caption, "Caption TransY", 4);
    // It was the only keyframe of the pair, so both names are without any afterwards, though only
    // the Y name was given.
    EXPECT_FALSE(caption->hasKeyframes("Caption TransX"));
    EXPECT_FALSE(caption->hasKeyframes("Caption TransY"));
}

// Needs no timeline, as both functions are static; hence a plain test without the fixture.
TEST(EditPanelKeyframeCurves, NamesMapToTheirCurveTypes)
{
    const QStringList names = CTNEditPanelWidgetManager::getKeyFrameCurveNames();
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names.first(), "line");
    EXPECT_EQ(names.last(), "quick in");
    // A curve's type is its place in the list counted from one: "line" is first and gives 1,
    // "quick in" is last of eight and gives 8. A name that is not in the list gives 0.
    const struct {
        const char* name;
        int type;
    } cases[] = { { "line", 1 }, { "slowly inOut1", 6 }, { "quick in", 8 }, { "langsam", 0 }, { "", 0 } };
    for (const auto& row : cases)
        EXPECT_EQ(CTNEditPanelWidgetManager::getKeyFrameCurveType(row.name), row.type) << row.name;
}

} // namespace
