#include "CTestPackageHome.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"
#include "VxAssetType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <tuple>
#include <vector>

namespace {

const char kStickerId[] = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";
const char kCompoundId[] = "7D1B2C3D-0000-4E5F-8A9B-0123456789AB";

CVxString text(const char* value)
{
    return CVxString::fromLatin1(value);
}

// A timeline of 4 s with an installed sticker package (with sound) and a compound caption package
// of two captions.
struct ProjStickerAddersTest : ProjClipFixture {
    void SetUp() override
    {
        ProjClipFixture::SetUp();
        context.packages = &packages.manager();
        clip = addStill(0, 4000000);
        const std::string sticker = packages.makePackageFolder(VxAssetTypeAnimatedSticker, kStickerId);
        std::ofstream(sticker + "/info.json") << "{\"uuid\": \"" << kStickerId
                                              << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
                                              << "\"supportedAspectRatio\": \"16v9\"}";
        CVxAnimatedStickerAssetPackage* package = packages.manager().getAnimatedStickerPackage(text(kStickerId));
        ASSERT_TRUE(package);
        ASSERT_EQ(std::system(("cp '" + media.wav(2000, 8000, 1) + "' '" + sticker + "/pop.wav'").c_str()), 0);
        std::ofstream(package->stickerFilePath(timeline->aspectRatioCode()).toStdString())
            << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.caf\" width=\"200\" "
               "height=\"100\"/><audioTrack source=\"pop.wav\" repeat=\"1\"/></storyboard>";
        const std::string compound = packages.makePackageFolder(VxAssetTypeCompoundCaption, kCompoundId);
        std::ofstream(compound + "/info.json")
            << "{\"uuid\": \"" << kCompoundId << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
            << "\"supportedAspectRatio\": \"16v9\", \"captions\": ["
            << "{\"captionStyleFileBaseName\": \"title\", \"placeholderText\": \"Title\", \"renderOrder\": 2}, "
            << "{\"captionStyleFileBaseName\": \"sub\", \"placeholderText\": \"Sub\", \"renderOrder\": 1}]}";
        for (const char* stem : { "title", "sub" })
            std::ofstream(compound + "/" + stem + ".xml")
                << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
                   "clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";
    }

    void TearDown() override
    {
        ProjClipFixture::TearDown();
        context.packages = nullptr;
    }

    CTestPackageHome packages;
    CVxProjVideoClip* clip = nullptr;
};

TEST_F(ProjStickerAddersTest, TimelineStickerComesFromItsPackageWithItsSound)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    ASSERT_TRUE(timeline->addAnimatedSticker(1000000, 5000000, text(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_TRUE(sticker);
    EXPECT_EQ(timeline->stickerLane().first(), sticker.get());
    EXPECT_EQ(sticker->getOutPoint(), 6000000);
    EXPECT_EQ(sticker->getPackageId(), text(kStickerId));
    CVxAppFxInstance* effect = sticker->effectInstance();
    EXPECT_TRUE(effect->getBoolParam("Is Animated Sticker"));
    EXPECT_EQ(effect->getStringParam("Resource Dir"),
        packages.manager().getAnimatedStickerPackage(text(kStickerId))->folder());
    const std::string sound = sticker->stickerInfo().audioSourcePath.toStdString();
    EXPECT_NE(sound.find(std::string(kStickerId) + "/pop.wav"), std::string::npos) << sound;
    EXPECT_TRUE(sticker->stickerInfo().audioRepeat);
}

TEST_F(ProjStickerAddersTest, StickerAddersRefuseWhatTheyCannotPlace)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    EXPECT_EQ(debugOutputOf([&] {
        EXPECT_FALSE(timeline->addAnimatedSticker(0, 1000, CVxString(), false, false, CVxString(), &sticker));
    }),
        "");
    std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(timeline->addAnimatedSticker(0, 1000, text("nowhere"), false, false, CVxString())); });
    EXPECT_NE(log.find("Invalid animated sticer package id nowhere"), std::string::npos) << log;
    log = debugOutputOf([&] {
        EXPECT_FALSE(timeline->addAnimatedSticker(
            timeline->getDuration(), 1000, text(kStickerId), false, false, CVxString(), &sticker));
    });
    EXPECT_NE(log.find("Animated sticker go beyond timeline duration!"), std::string::npos) << log;
    EXPECT_FALSE(sticker);
    log = debugOutputOf([&] {
        EXPECT_FALSE(timeline->createAnimatedSticker(
            0, 1000, text("x"), text("<notAStoryboard/>"), CVxString(), false, false, CVxString()));
    });
    EXPECT_NE(log.find("Failed to read animated sticker information!"), std::string::npos) << log;
    EXPECT_EQ(timeline->stickerLane().first(), nullptr);
}

TEST_F(ProjStickerAddersTest, CustomStickerTakesThePicturesShape)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    const CVxString picture = still(200, 100);
    ASSERT_TRUE(timeline->addAnimatedSticker(0, 1000000, text(kStickerId), false, true, picture, &sticker));
    EXPECT_FLOAT_EQ(sticker->stickerInfo().stickerHeight, sticker->stickerInfo().stickerWidth / 2);
    EXPECT_EQ(sticker->effectInstance()->getStringParam("Ext Image1"), picture);
}

TEST_F(ProjStickerAddersTest, ClipStickerMayRunToTheClipsEnd)
{
    CVxRefPtr<CVxProjClipAnimatedSticker> sticker;
    EXPECT_FALSE(clip->addAnimatedSticker(0, 0, text(kStickerId), false, false, CVxString(), &sticker));
    EXPECT_FALSE(clip->addAnimatedSticker(-1, 1000, text(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_TRUE(clip->addAnimatedSticker(500000, -1, text(kStickerId), false, false, CVxString(), &sticker));
    EXPECT_EQ(clip->getFirstAnimatedSticker(), sticker.get());
    EXPECT_EQ(sticker->getOutPoint(), -1);
    EXPECT_FALSE(sticker->stickerInfo().audioSourcePath.isEmpty());
}

TEST_F(ProjStickerAddersTest, CompoundCaptionsGetOneItemPerPackageCaption)
{
    CVxRefPtr<CVxProjTimelineCompoundCaption> onTimeline;
    ASSERT_TRUE(timeline->addCompoundCaption(0, 2000000, text(kCompoundId), &onTimeline));
    ASSERT_EQ(onTimeline->getCaptionCount(), 2);
    EXPECT_EQ(onTimeline->getItemText(0), text("Title"));
    EXPECT_NE(onTimeline->items()[0].effect->itemId(), onTimeline->items()[1].effect->itemId());
    EXPECT_EQ(timeline->compoundCaptionLane().first(), onTimeline.get());

    CVxRefPtr<CVxProjClipCompoundCaption> onClip;
    ASSERT_TRUE(clip->addCompoundCaption(0, 1000000, text(kCompoundId), &onClip));
    EXPECT_EQ(onClip->getCaptionCount(), 2);
    EXPECT_EQ(clip->getFirstCompoundCaption(), onClip.get());

    const struct {
        std::int64_t inPoint;
        const char* id;
        const char* log;
    } refused[] = {
        { 0, "", "" },
        { 0, "nowhere", "Invalid compound caption package id nowhere" },
        { 4000000, kCompoundId, "Timeline compound caption go beyond timeline duration!" },
    };
    for (const auto& c : refused) {
        std::string log
            = debugOutputOf([&] { EXPECT_FALSE(timeline->addCompoundCaption(c.inPoint, 1000, text(c.id))); });
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        log = debugOutputOf([&] { EXPECT_FALSE(clip->addCompoundCaption(c.inPoint, 1000, text(c.id))); });
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
}

// The engine draws stickers, then captions, then compound caption items (by render order), each
// kind by zValue, and finds each kind with its range.
TEST_F(ProjStickerAddersTest, StickersAndCompoundCaptionItemsAreRenderItems)
{
    CVxRefPtr<CVxProjTimelineCompoundCaption> compound;
    ASSERT_TRUE(timeline->addCompoundCaption(0, 2000000, text(kCompoundId), &compound));
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    ASSERT_TRUE(timeline->addAnimatedSticker(500000, 1000000, text(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_TRUE(timeline->addModularCaption(text("C"), 0, 1000000));
    const std::int64_t captionId = timeline->getFirstCaption()->effectInstance()->itemId();
    const std::int64_t stickerId = sticker->effectInstance()->itemId();
    // Render orders 2 and 1: the second item is drawn first.
    const std::int64_t title = compound->items()[0].effect->itemId();
    const std::int64_t sub = compound->items()[1].effect->itemId();
    SVxTimelineCallback* callback = timeline->timelineCallback();
    std::vector<std::int64_t> ids;
    callback->collectRenderItems(&ids);
    EXPECT_EQ(ids, (std::vector<std::int64_t> { stickerId, captionId, sub, title }));

    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getItemInfo(stickerId, &info));
    EXPECT_EQ(info.itemKind, 256);
    EXPECT_EQ(info.inPoint, 500000);
    EXPECT_EQ(info.outPoint, 1500000);
    ASSERT_TRUE(callback->getItemInfo(title, &info));
    EXPECT_EQ(info.itemKind, 1);
    EXPECT_EQ(info.outPoint, 2000000);
    EXPECT_EQ(info.instance.get(), compound->items()[0].effect.get());

    CVxRefPtr<CVxProjClipAnimatedSticker> clipSticker;
    ASSERT_TRUE(clip->addAnimatedSticker(0, -1, text(kStickerId), false, false, CVxString(), &clipSticker));
    CVxRefPtr<CVxProjClipCompoundCaption> clipCompound;
    ASSERT_TRUE(clip->addCompoundCaption(0, 1000000, text(kCompoundId), &clipCompound));
    ASSERT_TRUE(clip->addModularCaption(text("D"), 0, 1000000));
    clipSticker->setZValue(5.0f);
    ids.clear();
    clip->clipCallback()->getFilterIds(&ids, true);
    const std::int64_t clipStickerId = clipSticker->effectInstance()->itemId();
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], clipStickerId);
    EXPECT_EQ(ids[2], clipCompound->items()[1].effect->itemId());
    EXPECT_EQ(ids[3], clipCompound->items()[0].effect->itemId());
    SVxEffectQueryInfo clipInfo;
    ASSERT_TRUE(clip->clipCallback()->getFilterInfo(clipStickerId, &clipInfo, true));
    EXPECT_TRUE(clipInfo.sticker);
    EXPECT_FALSE(clipInfo.caption);
    ASSERT_TRUE(clip->clipCallback()->getFilterInfo(ids[3], &clipInfo, true));
    EXPECT_TRUE(clipInfo.caption);
    EXPECT_EQ(clipInfo.outPoint, 1000000);
}

// Sticker sounds play on audio tracks of their own: repeated to the sticker's end, or once.
TEST_F(ProjStickerAddersTest, StickerSoundsReachTheEngineTimeline)
{
    // The sound lasts 2 s; the timeline's sticker runs 5 s and repeats it.
    ASSERT_TRUE(timeline->addAnimatedSticker(0, 5000000, text(kStickerId), false, false, CVxString()));
    // The clip's sticker plays it once from 1 s into the clip.
    CVxAnimatedStickerAssetPackage* package = packages.manager().getAnimatedStickerPackage(text(kStickerId));
    ASSERT_TRUE(clip->createAnimatedSticker(1000000, -1, text(kStickerId),
        text("<storyboard><audioTrack source=\"pop.wav\"/></storyboard>"), package->folder(), false, false,
        CVxString()));
    // Without sound: no piece.
    ASSERT_TRUE(clip->createAnimatedSticker(
        0, 1000000, text("x"), text("<storyboard/>"), package->folder(), false, false, CVxString()));
    CVxEngineTimelineBuilder builder(
        SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
    timeline->buildEngineTimeline(&builder);
    // (track, in, out, file out) of every piece of the sound.
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::int64_t, std::int64_t>> pieces;
    std::vector<std::uint32_t> tracks;
    for (const SVxBuilderTrack& track : builder.audioTracks()) {
        for (const auto& entry : track.clips) {
            const SVxBuilderClip& piece = entry.second;
            if (piece.filePath.toStdString().find("pop.wav") == std::string::npos)
                continue;
            EXPECT_EQ(piece.trimIn, 0);
            EXPECT_TRUE(piece.clipCallback);
            pieces.emplace_back(track.index, piece.sequenceIn, piece.sequenceOut, piece.trimOut);
        }
    }
    ASSERT_EQ(pieces.size(), 4u);
    const std::uint32_t clipTrack = std::get<0>(pieces[0]);
    const std::uint32_t timelineTrack = std::get<0>(pieces[1]);
    EXPECT_NE(clipTrack, timelineTrack);
    EXPECT_EQ(pieces[0], std::make_tuple(clipTrack, std::int64_t(1000000), std::int64_t(3000000), std::int64_t(2000000)));
    EXPECT_EQ(pieces[1], std::make_tuple(timelineTrack, std::int64_t(0), std::int64_t(2000000), std::int64_t(2000000)));
    EXPECT_EQ(pieces[2], std::make_tuple(timelineTrack, std::int64_t(2000000), std::int64_t(4000000), std::int64_t(2000000)));
    EXPECT_EQ(pieces[3], std::make_tuple(timelineTrack, std::int64_t(4000000), std::int64_t(5000000), std::int64_t(1000000)));
}

} // namespace

TEST_F(ProjStickerAddersTest, TimelineStickersAndCompoundCaptionsAreWalkedFoundAndRemoved)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> early, late;
    ASSERT_TRUE(timeline->addAnimatedSticker(1000000, 1000000, text(kStickerId), false, false, CVxString(), &late));
    ASSERT_TRUE(timeline->addAnimatedSticker(0, 1500000, text(kStickerId), false, false, CVxString(), &early));
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), early.get());
    EXPECT_EQ(timeline->getNextAnimatedSticker(early.get()), late.get());
    EXPECT_EQ(timeline->getNextAnimatedSticker(late.get()), nullptr);
    std::vector<CVxProjTimelineAnimatedSticker*> stickers;
    timeline->getAnimatedStickersByPosition(1200000, &stickers);
    EXPECT_EQ(stickers, (std::vector<CVxProjTimelineAnimatedSticker*> { early.get(), late.get() }));
    EXPECT_EQ(timeline->removeAnimatedSticker(early.get()), late.get());
    EXPECT_EQ(timeline->removeAnimatedSticker(early.get()), nullptr);
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), late.get());

    CVxRefPtr<CVxProjTimelineCompoundCaption> first, second;
    ASSERT_TRUE(timeline->addCompoundCaption(0, 1000000, text(kCompoundId), &first));
    ASSERT_TRUE(timeline->addCompoundCaption(2000000, 1000000, text(kCompoundId), &second));
    EXPECT_EQ(timeline->getNextCompoundCaption(timeline->getFirstCompoundCaption()), second.get());
    std::vector<CVxProjTimelineCompoundCaption*> compounds;
    timeline->getCompoundCaptionsByPosition(2500000, &compounds);
    EXPECT_EQ(compounds, (std::vector<CVxProjTimelineCompoundCaption*> { second.get() }));
    EXPECT_EQ(timeline->removeCompoundCaption(second.get()), nullptr);
    EXPECT_EQ(timeline->removeCompoundCaption(first.get()), nullptr);
    EXPECT_EQ(timeline->getFirstCompoundCaption(), nullptr);
}
