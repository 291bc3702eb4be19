// The editor's rows numbered afresh after a timeline was built or reshaped wholesale, and a draft's
// tracks of captions and stickers taken up to the timeline.
#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"

#include <QStringList>
#include <QVariant>

#include <tuple>
#include <vector>

namespace {

struct SEffect {
    int zValue;
    std::int64_t inPoint;
    const char* group;
    const char* adjust;
};

class CTNEngineManagerLayersTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
    }
    std::vector<CTNTimelineFilter*> addEffects(const std::vector<SEffect>& effects)
    {
        std::vector<CTNTimelineFilter*> added;
        for (const SEffect& effect : effects) {
            CTNTimelineFilter* fx
                = main->addBuiltinTimelineVideoFx(effect.inPoint, 1000000, QStringLiteral("Box Blur"));
            EXPECT_NE(fx, nullptr);
            if (!fx)
                return added;
            fx->setZValue(effect.zValue);
            if (*effect.group)
                fx->setAttachment(QStringLiteral("ZVTemplate-FxGroup"), QLatin1String(effect.group));
            if (*effect.adjust)
                fx->setAttachment(QStringLiteral("Adjust"), QLatin1String(effect.adjust));
            added.push_back(fx);
        }
        return added;
    }
    // A video track whose clip carries the kind (0 for a media clip); no clip for -1.
    CTNVideoTrack* appendTrackCarrying(int kind)
    {
        CTNVideoTrack* track = main->appendVideoTrack();
        EXPECT_NE(track, nullptr);
        if (track && kind >= 0) {
            auto* carrier = qobject_cast<CTNVideoClip*>(track->appendClip(clipPath()));
            EXPECT_NE(carrier, nullptr);
            if (carrier)
                carrier->setClipType(kind);
        }
        return track;
    }
    static std::vector<int> rowsOf(const std::vector<CTNTimelineFilter*>& fxs)
    {
        std::vector<int> rows;
        for (const CTNTimelineFilter* fx : fxs)
            rows.push_back(fx->getUiIndex());
        return rows;
    }
    CVxRefPtr<CVxProjTimeline> sdkTimeline() const
    {
        CVxRefPtr<CVxProjTimeline> held;
        main->getVxsTimeline(&held);
        return held;
    }

    QSharedPointer<CTNTimeline> main;
};

TEST_F(CTNEngineManagerLayersTest, EffectsOfOneZValueShareARowTheHighestOnTop)
{
    const std::vector<CTNTimelineFilter*> fxs
        = addEffects({ { 5, 0, "", "" }, { 3, 400000, "", "" }, { 5, 800000, "", "" } });
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), true));
    EXPECT_EQ(rowsOf(fxs), (std::vector<int> { 1, 2, 1 }));

    // By in point the z value still decides the sharing: the latest in point takes the first row.
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), false));
    EXPECT_EQ(rowsOf(fxs), (std::vector<int> { 1, 2, 1 }));
    fxs[1]->setZValue(7);
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), false));
    EXPECT_EQ(rowsOf(fxs), (std::vector<int> { 1, 2, 1 }));
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), true));
    EXPECT_EQ(rowsOf(fxs), (std::vector<int> { 2, 1, 2 }));
    EXPECT_FALSE(bridge()->resetTimelineUiIndex(nullptr, true));
}

TEST_F(CTNEngineManagerLayersTest, CaptionsShareRowsWithEffectsByZValueOrByTheTrackTheyCameFrom)
{
    std::vector<CTNTimelineCaption*> captions;
    for (const auto& [zValue, inPoint, track] : { std::tuple { 5, 0, 1 }, { 3, 300000, 1 }, { 5, 600000, 6 } }) {
        CTNTimelineCaption* caption = main->addModularCaption(QStringLiteral("text"), inPoint, 500000);
        ASSERT_NE(caption, nullptr);
        caption->setZValue(zValue);
        caption->setProperty("track-index", track);
        captions.push_back(caption);
    }
    const std::vector<CTNTimelineFilter*> fxs = addEffects({ { 3, 900000, "", "" }, { 4, 100000, "", "" } });
    const auto rows = [&captions, &fxs] {
        std::vector<int> all;
        for (const CTNTimelineCaption* caption : captions)
            all.push_back(caption->uiIndex);
        for (const CTNTimelineFilter* fx : fxs)
            all.push_back(fx->getUiIndex());
        return all;
    };
    // By z value: 5 on top, then the effect of z 4, then the caption and the effect of z 3.
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), true));
    EXPECT_EQ(rows(), (std::vector<int> { 1, 3, 1, 3, 2 }));
    // By in point the objects of one track share a row, the track of the latest object on top;
    // the effects still share by z value.
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), false));
    EXPECT_EQ(rows(), (std::vector<int> { 3, 3, 2, 1, 4 }));
}

TEST_F(CTNEngineManagerLayersTest, AnEffectGroupSharesOneRowAndAFreshAdjustmentGroupIsNamed)
{
    const std::vector<CTNTimelineFilter*> fxs = addEffects({
        { 1, 0, "", "" },
        { 2, 0, "fxgroup_adjust_7", "" },
        { 3, 0, "fxgroup_adjust_7", "" },
        { 4, 0, "fxgroup_adjust_7", "" },
        { 5, 0, "fxgroup_look", "filterA" },
        { 6, 0, "fxgroup_look", "filterA" },
        { 7, 0, "", "" },
    });
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), true));
    // From the top: z 7, the group of two, the fresh group of three, z 1.
    EXPECT_EQ(rowsOf(fxs), (std::vector<int> { 4, 3, 3, 3, 2, 2, 1 }));
    QStringList names;
    for (int index = 1; index <= 3; ++index)
        names.append(fxs[std::size_t(index)]->getAttachment(QStringLiteral("Adjust")));
    EXPECT_EQ(names, (QStringList { "filter2", "filter1", "filter0" })) << "named in walk order, the highest first";
}

TEST_F(CTNEngineManagerLayersTest, TracksAreNumberedFromTheTopCarriersFirstThenTheSound)
{
    addEffects({ { 0, 0, "", "" } });
    CTNVideoTrack* mainTrack = appendTrackCarrying(0);
    CTNVideoTrack* caption = appendTrackCarrying(4);
    CTNVideoTrack* empty = appendTrackCarrying(-1);
    CTNVideoTrack* overlay = appendTrackCarrying(0);
    CTNVideoTrack* sticker = appendTrackCarrying(1);
    CTNAudioTrack* firstSound = main->appendAudioTrack();
    CTNAudioTrack* secondSound = main->appendAudioTrack();
    ASSERT_NE(secondSound, nullptr);

    ASSERT_TRUE(bridge()->resetTimelineUiIndex(main.data(), true));
    EXPECT_EQ(sticker->getUiIndex(), 2);
    EXPECT_EQ(caption->getUiIndex(), 3);
    EXPECT_EQ(overlay->getUiIndex(), 4);
    EXPECT_EQ(mainTrack->getUiIndex(), 5);
    EXPECT_EQ(empty->getUiIndex(), -1);
    EXPECT_EQ(firstSound->getUiIndex(), 6);
    EXPECT_EQ(secondSound->getUiIndex(), 7);
    EXPECT_EQ(main->getVideoTrackByIndex(0)->getUiIndex(), -1) << "the background has no row";
}

TEST_F(CTNEngineManagerLayersTest, WithoutTracksOfCaptionsOnlyTheEffectsGoUpInZAndNothingChanged)
{
    appendTrackCarrying(0);
    const std::vector<CTNTimelineFilter*> fxs = addEffects({ { 9, 0, "", "" }, { 9, 0, "", "" }, { 9, 0, "", "" } });
    sdkTimeline()->setEnableZOrder(false);
    bool changed = true;
    ASSERT_TRUE(bridge()->changeTrackEffectToTimelineEffect(main.data(), &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(sdkTimeline()->isZOrderEnabled());
    EXPECT_EQ(fxs[0]->getZValue(), 0);
    EXPECT_EQ(fxs[1]->getZValue(), 1);
    EXPECT_EQ(fxs[2]->getZValue(), 2);
    EXPECT_EQ(main->getVideoTrackCount(), 2);
    EXPECT_FALSE(bridge()->changeTrackEffectToTimelineEffect(nullptr, &changed));
}

// Tracks of the older form (captions over their placeholders) go; a track whose placeholder carries
// nothing is a user's row whatever kind its clip says, and stays.
TEST_F(CTNEngineManagerLayersTest, TracksOfCaptionsAndStickersGoTheLastFirstAndTheRowsAreNumberedAgain)
{
    ASSERT_TRUE(appendTrackCarrying(4)->addModularCaption(QStringLiteral("First"), 0, 400000));
    CTNVideoTrack* ordinary = appendTrackCarrying(0);
    ASSERT_TRUE(appendTrackCarrying(1)->addModularCaption(QStringLiteral("Second"), 0, 400000));
    CTNVideoTrack* carryingNothing = appendTrackCarrying(4);
    CTNAudioTrack* sound = main->appendAudioTrack();
    ASSERT_NE(sound, nullptr);
    const std::vector<CTNTimelineFilter*> fxs = addEffects({ { 0, 0, "", "" }, { 0, 400000, "", "" } });
    bool changed = false;
    ASSERT_TRUE(bridge()->changeTrackEffectToTimelineEffect(main.data(), &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(fxs[0]->getZValue(), 2);
    EXPECT_EQ(fxs[1]->getZValue(), 3);
    ASSERT_EQ(main->getVideoTrackCount(), 3);
    EXPECT_EQ(main->getVideoTrackByIndex(1), ordinary);
    EXPECT_EQ(main->getVideoTrackByIndex(2), carryingNothing);
    EXPECT_EQ(int(sdkTimeline()->videoTrackCount()), 3);
    // Rows by in point: the later effect on top, then the captions, then the tracks, the one that
    // carries a kind first.
    EXPECT_EQ(fxs[1]->getUiIndex(), 1);
    EXPECT_EQ(fxs[0]->getUiIndex(), 2);
    EXPECT_EQ(carryingNothing->getUiIndex(), 4);
    EXPECT_EQ(ordinary->getUiIndex(), 5);
    EXPECT_EQ(sound->getUiIndex(), 6);
}

} // namespace
