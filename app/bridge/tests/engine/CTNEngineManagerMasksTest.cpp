// A clip's masks, tagged filter and property effect as the clip panel and the monitor find them,
// clips found by their place, and the mask types' template names.
#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMaskGeneratorRegionInfo.h"

#include <vector>

namespace {

// Exercises CTNEngineManager's static helpers on the clip that SetUp finds for each test. The
// helpers are handed a clip or timeline and mostly answer with pointers, which the tests compare
// with the filters and clips they added themselves. Order in the clip's raw effect list decides
// which mask is found and where a new one lands. The "default" attachment alone separates the
// default mask from the user's, both being Mask Generator effects.
class CTNEngineManagerMasksTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        main = mainTimelineWithClip();
        ASSERT_TRUE(main);
        // Index 1, since video track 0 is the background. The cast gives null for a clip of
        // another class, which the assertion below reports.
        clip = qobject_cast<CTNVideoClip*>(main->getVideoTrackByIndex(1)->getClipByIndex(0));
        ASSERT_NE(clip, nullptr);
    }
    // Raw effects of the names, a mask marked as the default one where the name says "default".
    void appendRawEffects(const std::vector<const char*>& names)
    {
        for (const char* name : names) {
            const bool isDefault = QLatin1String(name) == QLatin1String("default");
            CTNVideoClipFilter* fx
                = clip->appendRawBuiltinFx(isDefault ? QStringLiteral("Mask Generator") : QLatin1String(name));
            // A fatal assertion leaves only this helper, not the test that called it, so the
            // caller goes on after a failed append.
            ASSERT_NE(fx, nullptr) << name;
            if (isDefault)
                fx->setAttachment(QStringLiteral("default"), QStringLiteral("true"));
        }
    }
    // Gives -1 for null as well as for a filter outside the raw list, so a lookup that found
    // nothing matches the -1 in the table of cases.
    int rawIndexOf(const CTNVideoClipFilter* fx) const
    {
        for (int index = 0; index < clip->getRawFxCount(); ++index) {
            if (clip->getRawFxByIndex(index) == fx)
                return index;
        }
        return -1;
    }

    QSharedPointer<CTNTimeline> main;
    CTNVideoClip* clip = nullptr;
};

TEST_F(CTNEngineManagerMasksTest, TheUsersMaskIsFoundOrInsertedAfterThePlacementsEffects)
{
    // Positions count from 0 in the raw list. In the fourth row the new mask goes in at 5,
    // straight after the second Set Alpha at 4, and pushes the last Box Blur and Set Alpha to 6
    // and 7. With a single Set Alpha, as in the third row, it goes to the end. The last row has
    // two user's masks, and the first of them is taken.
    const struct {
        std::vector<const char*> raw;
        int userMaskAt;
        int insertedAt;
    } cases[] = {
        { {}, -1, 0 },
        { { "default" }, -1, 1 },
        { { "Box Blur", "Set Alpha", "Box Blur" }, -1, 3 },
        { { "Box Blur", "default", "Set Alpha", "Box Blur", "Set Alpha", "Box Blur", "Set Alpha" }, -1, 5 },
        { { "Box Blur", "Mask Generator", "default", "Mask Generator" }, 1, 1 },
    };
    for (const auto& raw : cases) {
        // The cases share one clip, so the effects of the case before, its inserted mask included,
        // have to go first.
        while (clip->getRawFxCount() > 0)
            ASSERT_TRUE(clip->removeRawFx(0));
        appendRawEffects(raw.raw);
        const int count = clip->getRawFxCount();
        SCOPED_TRACE(count);
        STNMaskInfo kept;
        // A marker: without a user's mask getUserMaskInfo hands back the description it was given,
        // so 77 survives, while a mask not yet drawn reads as type 0.
        kept.type = 77;
        EXPECT_EQ(rawIndexOf(CTNEngineManager::getUserMaskFilter(clip)), raw.userMaskAt);
        EXPECT_EQ(CTNEngineManager::getUserMaskInfo(kept, clip).type, raw.userMaskAt < 0 ? 77 : 0);

        CTNVideoClipFilter* mask = CTNEngineManager::getOrCreateUserMaskFilter(clip);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(rawIndexOf(mask), raw.insertedAt);
        EXPECT_EQ(clip->getRawFxCount(), raw.userMaskAt < 0 ? count + 1 : count);
        // Checked for an inserted mask only; the one found in the last row was appended without
        // this attachment.
        if (raw.userMaskAt < 0)
            EXPECT_EQ(mask->getAttachment(QStringLiteral("forMask")), QStringLiteral("true"));
        EXPECT_EQ(CTNEngineManager::getUserMaskFilter(clip), mask);
        EXPECT_EQ(CTNEngineManager::getOrCreateUserMaskFilter(clip), mask) << "made once";
    }
}

TEST_F(CTNEngineManagerMasksTest, TheDefaultMaskIsAnotherThanTheUsersAndItsDescriptionIsTheUsers)
{
    appendRawEffects({ "Box Blur", "default" });
    CTNVideoClipFilter* defaultMask = clip->getRawFxByIndex(1);
    // The clip does hold a Mask Generator, but its "default" attachment keeps it from counting as
    // the user's.
    EXPECT_EQ(CTNEngineManager::getUserMaskFilter(clip), nullptr);
    EXPECT_EQ(CTNEngineManager::getDefaultMaskFilter(clip), defaultMask);

    CTNVideoClipFilter* userMask = CTNEngineManager::getOrCreateUserMaskFilter(clip);
    ASSERT_NE(userMask, nullptr);
    EXPECT_NE(userMask, defaultMask);
    STNMaskInfo drawn;
    drawn.type = 5;
    drawn.points = { QPointF(0.25, 0.5) };
    userMask->setMaskInfo(drawn);
    const STNMaskInfo read = CTNEngineManager::getUserMaskInfo(STNMaskInfo(), clip);
    EXPECT_TRUE(read.set);
    EXPECT_EQ(read.type, 5);
    EXPECT_EQ(read.points, drawn.points);
    EXPECT_EQ(CTNEngineManager::getDefaultMaskFilter(clip), defaultMask);
}

TEST_F(CTNEngineManagerMasksTest, TheTaggedFilterOfTheRawListComesFirst)
{
    EXPECT_EQ(CTNEngineManager::getTagFilter(clip), nullptr);
    CTNVideoClipFilter* plain = clip->appendBuiltinFx(QStringLiteral("Box Blur"));
    CTNVideoClipFilter* tagged = clip->appendBuiltinFx(QStringLiteral("Set Alpha"));
    ASSERT_NE(tagged, nullptr);
    ASSERT_NE(plain, nullptr);
    tagged->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("warm"));
    EXPECT_EQ(CTNEngineManager::getTagFilter(clip), tagged);

    appendRawEffects({ "Box Blur", "Set Alpha" });
    // The ordinary list still has its "warm" filter; the raw one wins although it was tagged
    // later.
    clip->getRawFxByIndex(1)->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("cold"));
    EXPECT_EQ(CTNEngineManager::getTagFilter(clip), clip->getRawFxByIndex(1));
}

TEST_F(CTNEngineManagerMasksTest, ThePropertyEffectIsTheClipsPositionerWithItsOwnCropSwitchedOff)
{
    // Asking with false leaves the clip's crop flag off; asking with true turns it on and returns
    // the same filter, so the lookup can also change the clip.
    CTNVideoClipFilter* kept = CTNEngineManager::getClipPropertyFx(clip, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(clip->isDisableAmbiguousCrop());
    EXPECT_EQ(CTNEngineManager::getClipPropertyFx(clip, true), kept);
    EXPECT_TRUE(clip->isDisableAmbiguousCrop());
    EXPECT_EQ(CTNEngineManager::getClipPropertyFx(nullptr, true), nullptr);
}

// Of a timeline effect and of a clip's default mask alike.
TEST_F(CTNEngineManagerMasksTest, AMaskRegionIsReadAtATimeOnlyWhereItHasKeyframes)
{
    appendRawEffects({ "default" });
    CTNFilter* const masks[] = {
        main->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Mask Generator")),
        CTNEngineManager::getDefaultMaskFilter(clip),
    };
    const auto regionOfWidth = [](float width) {
        CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo());
        SVxMaskRegion shape;
        shape.regionType = VxMaskRegionEllipse;
        shape.ellipse.a = width;
        region->regions().push_back(shape);
        return region;
    };
    const auto widthOf = [](const CVxRefPtr<CVxMaskGeneratorRegionInfo>& region) {
        // -1 stands for a null or empty region, a width that no region here has.
        return region && !region->isEmpty() ? region->regions()[0].ellipse.a : -1.0f;
    };
    const QString name = QStringLiteral("Region Info");
    for (CTNFilter* fx : masks) {
        ASSERT_NE(fx, nullptr);
        fx->setArbDataVal("Region Info", regionOfWidth(0.5f).get());
        EXPECT_EQ(widthOf(CTNEngineManager::getMaskRegionInfo(name, fx, 200000)), 0.5f) << "no keyframes";

        // From here the two values differ: 0.25 sits in a keyframe at 200000, while 0.5 remains
        // the value without a time, which -1 asks for.
        fx->setArbDataValAtTime("Region Info", regionOfWidth(0.25f).get(), 200000);
        EXPECT_EQ(widthOf(CTNEngineManager::getMaskRegionInfo(name, fx, 200000)), 0.25f);
        EXPECT_EQ(widthOf(CTNEngineManager::getMaskRegionInfo(name, fx, -1)), 0.5f) << "no time";
    }
    EXPECT_FALSE(CTNEngineManager::getMaskRegionInfo(name, nullptr, -1));
}

TEST_F(CTNEngineManagerMasksTest, AClipIsFoundByItsTrackKindTrackAndIndex)
{
    CTNAudioTrack* audio = main->appendAudioTrack();
    ASSERT_NE(audio, nullptr);
    CTNClip* tone = audio->appendClip(clipPath());
    ASSERT_NE(tone, nullptr);
    // Video track 1 and audio track 0 hold one clip each, so the next index up finds nothing. The
    // row of type 2 repeats the indexes of the first row, so only its type makes the lookup fail.
    const struct {
        CTNEngineManager::ClipLocation location;
        CTNClip* found;
    } cases[] = {
        { { CTNEngineManager::kVideoTrackType, 1, 0 }, clip },
        { { CTNEngineManager::kAudioTrackType, 0, 0 }, tone },
        { { CTNEngineManager::kVideoTrackType, 1, 1 }, nullptr },
        { { CTNEngineManager::kVideoTrackType, 2, 0 }, nullptr },
        { { CTNEngineManager::kAudioTrackType, 1, 0 }, nullptr },
        { { 2, 1, 0 }, nullptr },
        { { CTNEngineManager::kVideoTrackType, -1, 0 }, nullptr },
    };
    for (const auto& place : cases) {
        const CTNEngineManager::ClipLocation& at = place.location;
        EXPECT_EQ(CTNEngineManager::getClipByLocation(main.data(), at), place.found)
            << at.trackType << " " << at.trackIndex << " " << at.clipIndex;
        // This overload takes the parts in the opposite order to ClipLocation: clip, track, then
        // type.
        EXPECT_EQ(
            CTNEngineManager::getClipByLocation(main.data(), at.clipIndex, at.trackIndex, at.trackType), place.found);
    }
    EXPECT_EQ(CTNEngineManager::getClipByLocation(nullptr, { CTNEngineManager::kVideoTrackType, 1, 0 }), nullptr);
}

TEST_F(CTNEngineManagerMasksTest, MaskTypesAndTheirTemplateNamesGoBothWays)
{
    const char* const names[]
        = { "", "ZVTemplate-MaskType-Line", "ZVTemplate-MaskType-Mirror", "ZVTemplate-MaskType-Circle",
              "ZVTemplate-MaskType-Rect", "ZVTemplate-MaskType-Star", "ZVTemplate-MaskType-Heart" };
    // The position in the table is the type's code, so the names have to stay in code order.
    for (int code = 0; code < 7; ++code) {
        EXPECT_EQ(CTNEngineManager::getMaskTypeName(code), QLatin1String(names[code]));
        EXPECT_EQ(CTNEngineManager::getMaskTypeByName(QLatin1String(names[code])), code);
    }
    EXPECT_EQ(CTNEngineManager::getMaskTypeName(7), QString());
    EXPECT_EQ(CTNEngineManager::getMaskTypeName(-1), QString());
    // The match is case-sensitive: the exact spelling is code 5, while the lower-case one falls
    // back to 0.
    EXPECT_EQ(CTNEngineManager::getMaskTypeByName(QStringLiteral("zvtemplate-masktype-star")), 0);
}

} // namespace
