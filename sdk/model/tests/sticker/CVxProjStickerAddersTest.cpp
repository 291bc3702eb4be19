/*
 * Adds stickers and compound captions to a timeline, its video track and a clip, then checks them
 * from both sides: through the owner's own lookups and through the callbacks the engine uses. The
 * fixture installs one package of each kind on disk, and the adders reach them by id through the
 * context's package manager. Effect item ids tie the two sides together, as render lists and item
 * queries speak in ids while the owners hand out objects. Sounds are followed further, into the
 * pieces that a timeline builder collects. One test reads through the callbacks from a second
 * thread while the owners are being edited.
 */
#include "CTestPackageHome.h"
#include "CVxAnimatedStickerAssetPackage.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"
#include "SVxTrackCallback.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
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
    // The base set-up comes first because the clip and the aspect ratio code both need its
    // timeline. The 4 s clip gives the timeline its length, which is why the tests use 4000000 as
    // the first refused in point.
    void SetUp() override
    {
        ProjClipFixture::SetUp();
        context.packages = &packages.manager();
        clip = addStill(0, 4000000);
        const std::string sticker = packages.makePackageFolder(VxAssetTypeAnimatedSticker, kStickerId);
        std::ofstream(sticker + "/info.json") << "{\"uuid\": \"" << kStickerId
                                              << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
                                              << "\"supportedAspectRatio\": \"16v9\"}";
        // The package is looked up only after its info.json exists, and it is needed here because
        // it names the storyboard file for the timeline's aspect ratio.
        CVxAnimatedStickerAssetPackage* package = packages.manager().getAnimatedStickerPackage(text(kStickerId));
        ASSERT_TRUE(package);
        // The storyboard names the sound without a folder, so the copy must lie in the package
        // folder itself.
        ASSERT_EQ(std::system(("cp '" + media.wav(2000, 8000, 1) + "' '" + sticker + "/pop.wav'").c_str()), 0);
        // The repeat attribute on the audio track is what later shows up as audioRepeat in the
        // sticker's info, and makes the sound fill the whole sticker.
        std::ofstream(package->stickerFilePath(timeline->aspectRatioCode()).toStdString())
            << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><track source=\"a.caf\" width=\"200\" "
               "height=\"100\"/><audioTrack source=\"pop.wav\" repeat=\"1\"/></storyboard>";
        const std::string compound = packages.makePackageFolder(VxAssetTypeCompoundCaption, kCompoundId);
        // The render orders run against the list order: the title is item 0 but is drawn after the
        // sub. Tests can thus tell an item's index from its place in the render list.
        std::ofstream(compound + "/info.json")
            << "{\"uuid\": \"" << kCompoundId << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
            << "\"supportedAspectRatio\": \"16v9\", \"captions\": ["
            << "{\"captionStyleFileBaseName\": \"title\", \"placeholderText\": \"Title\", \"renderOrder\": 2}, "
            << "{\"captionStyleFileBaseName\": \"sub\", \"placeholderText\": \"Sub\", \"renderOrder\": 1}]}";
        // The file stems must match the captionStyleFileBaseName values above, since those name
        // the style file of each caption.
        for (const char* stem : { "title", "sub" })
            std::ofstream(compound + "/" + stem + ".xml")
                << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
                   "clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";
    }

    void TearDown() override
    {
        // The base tear-down runs while the packages are still there. The pointer is cleared
        // afterwards because this struct's members are destroyed before those of its base, so the
        // context would otherwise outlive what it points to.
        ProjClipFixture::TearDown();
        context.packages = nullptr;
    }

    // What the engine sees of one owner's filters: its render items, and whether it finds an id.
    struct SEngineView {
        // Used as the trace label, so that a failure inside a loop over the owners says which one
        // it came from.
        const char* name;
        std::function<std::vector<std::int64_t>()> renderItems;
        std::function<bool(std::int64_t)> finds;
    };
    // The timeline's, the video track's and the clip's views, in that order.
    std::vector<SEngineView> engineViews()
    {
        // The lambdas capture the fixture and ask for the callback at each call, so a view shows
        // the present state and may be built before any filter is added. Callers pair these
        // entries with their own lists by index, so the order matters.
        return {
            { "timeline",
                [this] {
                    std::vector<std::int64_t> ids;
                    timeline->timelineCallback()->collectRenderItems(&ids);
                    return ids;
                },
                [this](std::int64_t id) {
                    SVxEffectQueryInfo info;
                    return timeline->timelineCallback()->getItemInfo(id, &info);
                } },
            { "track",
                [this] {
                    std::vector<std::int64_t> ids;
                    videoTrack->trackCallback()->collectRenderItems(&ids);
                    return ids;
                },
                [this](std::int64_t id) {
                    SVxEffectQueryInfo info;
                    return videoTrack->trackCallback()->getItemInfo(id, &info);
                } },
            { "clip",
                [this] {
                    std::vector<std::int64_t> ids;
                    clip->clipCallback()->getFilterIds(&ids, true);
                    return ids;
                },
                [this](std::int64_t id) {
                    SVxEffectQueryInfo info;
                    return clip->clipCallback()->getFilterInfo(id, &info, true);
                } },
        };
    }

    CTestPackageHome packages;
    // Not owned here: the test keeps only the plain pointer that addStill returned.
    CVxProjVideoClip* clip = nullptr;
};

TEST_F(ProjStickerAddersTest, TimelineStickerComesFromItsPackageWithItsSound)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    // The sticker runs from 1 s for 5 s and so ends at 6 s, past the 4 s timeline. That is
    // accepted and not cut: the adder's bound is on the in point.
    ASSERT_TRUE(timeline->addAnimatedSticker(1000000, 5000000, text(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_TRUE(sticker);
    EXPECT_EQ(timeline->stickerLane().first(), sticker.get());
    EXPECT_EQ(sticker->getOutPoint(), 6000000);
    EXPECT_EQ(sticker->getPackageId(), text(kStickerId));
    CVxAppFxInstance* effect = sticker->effectInstance();
    EXPECT_TRUE(effect->getBoolParam("Is Animated Sticker"));
    // The resource folder must be the package's own, as the storyboard's sources are written
    // relative to it.
    EXPECT_EQ(effect->getStringParam("Resource Dir"),
        packages.manager().getAnimatedStickerPackage(text(kStickerId))->folder());
    const std::string sound = sticker->stickerInfo().audioSourcePath.toStdString();
    EXPECT_NE(sound.find(std::string(kStickerId) + "/pop.wav"), std::string::npos) << sound;
    // Comes from repeat="1" in the package's storyboard. The builder tests rely on it when they
    // expect several pieces of one sound.
    EXPECT_TRUE(sticker->stickerInfo().audioRepeat);
}

TEST_F(ProjStickerAddersTest, StickerAddersRefuseWhatTheyCannotPlace)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    EXPECT_EQ(debugOutputOf([&] {
        EXPECT_FALSE(timeline->addAnimatedSticker(0, 1000, CVxString(), false, false, CVxString(), &sticker));
    }),
        "");
    // The optional output argument is left out here, so a caller that doesn't want the sticker
    // back need not pass one.
    std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(timeline->addAnimatedSticker(0, 1000, text("nowhere"), false, false, CVxString())); });
    EXPECT_NE(log.find("Invalid animated sticer package id nowhere"), std::string::npos) << log;
    // The bound is exclusive: an in point equal to the duration is already too late, though the
    // package itself is fine.
    log = debugOutputOf([&] {
        EXPECT_FALSE(timeline->addAnimatedSticker(
            timeline->getDuration(), 1000, text(kStickerId), false, false, CVxString(), &sticker));
    });
    EXPECT_NE(log.find("Animated sticker go beyond timeline duration!"), std::string::npos) << log;
    // None of the refusals above may write to the output, so the reference is still null after all
    // of them.
    EXPECT_FALSE(sticker);
    // This call is handed the description text itself in place of an installed package. The id "x"
    // therefore doesn't stop it, and it fails only when the text can't be read as a storyboard.
    log = debugOutputOf([&] {
        EXPECT_FALSE(timeline->createAnimatedSticker(
            0, 1000, text("x"), text("<notAStoryboard/>"), CVxString(), false, false, CVxString()));
    });
    EXPECT_NE(log.find("Failed to read animated sticker information!"), std::string::npos) << log;
    // A refused sticker must not stay in the lane, whichever step turned it down.
    EXPECT_EQ(timeline->stickerLane().first(), nullptr);
}

TEST_F(ProjStickerAddersTest, CustomStickerTakesThePicturesShape)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sticker;
    const CVxString picture = still(200, 100);
    // The last flag asks for a custom sticker that shows the given picture. At 200 by 100 the
    // picture is twice as wide as high, so the height must come out as half the width, whatever
    // width is chosen.
    ASSERT_TRUE(timeline->addAnimatedSticker(0, 1000000, text(kStickerId), false, true, picture, &sticker));
    EXPECT_FLOAT_EQ(sticker->stickerInfo().stickerHeight, sticker->stickerInfo().stickerWidth / 2);
    EXPECT_EQ(sticker->effectInstance()->getStringParam("Ext Image1"), picture);
}

TEST_F(ProjStickerAddersTest, ClipStickerMayRunToTheClipsEnd)
{
    CVxRefPtr<CVxProjClipAnimatedSticker> sticker;
    // A clip sticker accepts -1 as a duration but not 0, and its in point may not be negative.
    EXPECT_FALSE(clip->addAnimatedSticker(0, 0, text(kStickerId), false, false, CVxString(), &sticker));
    EXPECT_FALSE(clip->addAnimatedSticker(-1, 1000, text(kStickerId), false, false, CVxString(), &sticker));
    ASSERT_TRUE(clip->addAnimatedSticker(500000, -1, text(kStickerId), false, false, CVxString(), &sticker));
    EXPECT_EQ(clip->getFirstAnimatedSticker(), sticker.get());
    // The open end is kept as -1 and not turned into the clip's present length, so the sticker can
    // follow the clip when its length changes.
    EXPECT_EQ(sticker->getOutPoint(), -1);
    EXPECT_FALSE(sticker->stickerInfo().audioSourcePath.isEmpty());
}

TEST_F(ProjStickerAddersTest, CompoundCaptionsGetOneItemPerPackageCaption)
{
    CVxRefPtr<CVxProjTimelineCompoundCaption> onTimeline;
    ASSERT_TRUE(timeline->addCompoundCaption(0, 2000000, text(kCompoundId), &onTimeline));
    ASSERT_EQ(onTimeline->getCaptionCount(), 2);
    EXPECT_EQ(onTimeline->getItemText(0), text("Title"));
    // Each caption of the package gets its own effect instance with its own id. The engine looks
    // items up by id, so sharing one would make the two captions impossible to tell apart.
    EXPECT_NE(onTimeline->items()[0].effect->itemId(), onTimeline->items()[1].effect->itemId());
    EXPECT_EQ(timeline->compoundCaptionLane().first(), onTimeline.get());

    CVxRefPtr<CVxProjClipCompoundCaption> onClip;
    ASSERT_TRUE(clip->addCompoundCaption(0, 1000000, text(kCompoundId), &onClip));
    EXPECT_EQ(onClip->getCaptionCount(), 2);
    EXPECT_EQ(clip->getFirstCompoundCaption(), onClip.get());

    // The rows run against both the timeline and the clip. The last one works for both because the
    // clip fills the timeline from 0 to 4 s, so 4000000 is the end of each, and both log the same
    // words.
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
    // The compound caption was added before the sticker, and the plain caption comes last, so the
    // expected list can't arise from the order of adding.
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
    // Item 1 has render order 1 and item 0 has 2, so sub stands before title at the end of the
    // list.
    EXPECT_EQ(ids, (std::vector<std::int64_t> { stickerId, captionId, sub, title }));

    SVxEffectQueryInfo info;
    // A sticker answers with kind 256 and a compound caption item with kind 1. The range is the
    // sticker's own: in at 0.5 s, out at 0.5 + 1 = 1.5 s.
    ASSERT_TRUE(callback->getItemInfo(stickerId, &info));
    EXPECT_EQ(info.itemKind, 256);
    EXPECT_EQ(info.inPoint, 500000);
    EXPECT_EQ(info.outPoint, 1500000);
    ASSERT_TRUE(callback->getItemInfo(title, &info));
    EXPECT_EQ(info.itemKind, 1);
    // Items have no range of their own here: the engine gets the range of the compound caption
    // they belong to.
    EXPECT_EQ(info.outPoint, 2000000);
    EXPECT_EQ(info.instance.get(), compound->items()[0].effect.get());

    CVxRefPtr<CVxProjClipAnimatedSticker> clipSticker;
    ASSERT_TRUE(clip->addAnimatedSticker(0, -1, text(kStickerId), false, false, CVxString(), &clipSticker));
    CVxRefPtr<CVxProjClipCompoundCaption> clipCompound;
    ASSERT_TRUE(clip->addCompoundCaption(0, 1000000, text(kCompoundId), &clipCompound));
    ASSERT_TRUE(clip->addModularCaption(text("D"), 0, 1000000));
    // A high zValue moves a sticker only among stickers. It must still come first, before captions
    // whose zValue nobody raised.
    clipSticker->setZValue(5.0f);
    ids.clear();
    clip->clipCallback()->getFilterIds(&ids, true);
    const std::int64_t clipStickerId = clipSticker->effectInstance()->itemId();
    // One sticker, one modular caption and two compound items make four. Index 1 is the place left
    // for the modular caption.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], clipStickerId);
    EXPECT_EQ(ids[2], clipCompound->items()[1].effect->itemId());
    EXPECT_EQ(ids[3], clipCompound->items()[0].effect->itemId());
    SVxEffectQueryInfo clipInfo;
    // The clip's query tells the kinds apart by flags, not by the kind number that the timeline's
    // query gives. A compound caption item counts as a caption.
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
    // The storyboard passed here has no repeat attribute. The sticker is open from 1 s to the
    // clip's end at 4 s, but the 2 s sound is placed just once, from 1 s to 3 s.
    ASSERT_TRUE(clip->createAnimatedSticker(1000000, -1, text(kStickerId),
        text("<storyboard><audioTrack source=\"pop.wav\"/></storyboard>"), package->folder(), false, false,
        CVxString()));
    // Without sound: no piece.
    ASSERT_TRUE(clip->createAnimatedSticker(
        0, 1000000, text("x"), text("<storyboard/>"), package->folder(), false, false, CVxString()));
    CVxEngineTimelineBuilder builder(
        SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
    // The builder only collects tracks and clips, so the test can read the layout back from it
    // without playing anything.
    timeline->buildEngineTimeline(&builder);
    // (track, in, out, file out) of every piece of the sound.
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::int64_t, std::int64_t>> pieces;
    std::vector<std::uint32_t> tracks;
    for (const SVxBuilderTrack& track : builder.audioTracks()) {
        for (const auto& entry : track.clips) {
            const SVxBuilderClip& piece = entry.second;
            // Other audio clips may share the builder's list, so only pieces of the packaged sound
            // are kept.
            if (piece.filePath.toStdString().find("pop.wav") == std::string::npos)
                continue;
            // Every repetition starts at the beginning of the file. Only the end is trimmed, and
            // only on a piece that the sticker cuts short.
            EXPECT_EQ(piece.trimIn, 0);
            EXPECT_TRUE(piece.clipCallback);
            pieces.emplace_back(track.index, piece.sequenceIn, piece.sequenceOut, piece.trimOut);
        }
    }
    // One piece comes from the clip's sticker and three from the timeline's. The sticker without
    // an audioTrack adds none.
    ASSERT_EQ(pieces.size(), 4u);
    // The checks below count on the clip's sound track being listed before the timeline's. The two
    // must differ because both sounds play between 1 s and 3 s.
    const std::uint32_t clipTrack = std::get<0>(pieces[0]);
    const std::uint32_t timelineTrack = std::get<0>(pieces[1]);
    EXPECT_NE(clipTrack, timelineTrack);
    EXPECT_EQ(pieces[0], std::make_tuple(clipTrack, std::int64_t(1000000), std::int64_t(3000000), std::int64_t(2000000)));
    EXPECT_EQ(pieces[1], std::make_tuple(timelineTrack, std::int64_t(0), std::int64_t(2000000), std::int64_t(2000000)));
    EXPECT_EQ(pieces[2], std::make_tuple(timelineTrack, std::int64_t(2000000), std::int64_t(4000000), std::int64_t(2000000)));
    // Two full rounds of 2 s end at 4 s, leaving 1 s of the 5 s sticker. The last piece therefore
    // stops 1 s into the file.
    EXPECT_EQ(pieces[3], std::make_tuple(timelineTrack, std::int64_t(4000000), std::int64_t(5000000), std::int64_t(1000000)));
}

// A video track carries stickers and compound captions of its own: drawn after its video fx, kind
// by kind like the timeline's, found by the engine with their ranges, and with the timeline's
// bounds on the adders.
TEST_F(ProjStickerAddersTest, TrackStickersAndCompoundCaptionsAreTrackRenderItems)
{
    CVxRefPtr<CVxProjTrackCompoundCaption> compound;
    ASSERT_TRUE(videoTrack->addCompoundCaption(0, 2000000, text(kCompoundId), &compound));
    ASSERT_EQ(compound->getCaptionCount(), 2);
    EXPECT_EQ(compound->getItemText(0), text("Title"));
    CVxRefPtr<CVxProjTrackAnimatedSticker> sticker;
    ASSERT_TRUE(videoTrack->addAnimatedSticker(500000, 1000000, text(kStickerId), false, false, CVxString(), &sticker));
    EXPECT_EQ(sticker->getOutPoint(), 1500000);
    EXPECT_TRUE(sticker->effectInstance()->getBoolParam("Is Animated Sticker"));
    EXPECT_FALSE(sticker->stickerInfo().audioSourcePath.isEmpty());
    ASSERT_TRUE(videoTrack->addModularCaption(text("C"), 0, 1000000));
    EXPECT_EQ(videoTrack->getFirstTrackAnimatedSticker(), sticker.get());
    // The end of the lane is shown by a null pointer, which is what stops a walk with first and
    // next.
    EXPECT_EQ(videoTrack->getNextTrackAnimatedSticker(sticker.get()), nullptr);
    EXPECT_EQ(videoTrack->getFirstTrackCompoundCaption(), compound.get());

    const std::int64_t stickerId = sticker->effectInstance()->itemId();
    const std::int64_t captionId = videoTrack->getFirstTrackCaption()->effectInstance()->itemId();
    const std::int64_t title = compound->items()[0].effect->itemId();
    const std::int64_t sub = compound->items()[1].effect->itemId();
    SVxTrackCallback* callback = videoTrack->trackCallback();
    std::vector<std::int64_t> ids;
    callback->collectRenderItems(&ids);
    // The same order as on the timeline, again with filters added in a different order: compound
    // caption, sticker, caption.
    EXPECT_EQ(ids, (std::vector<std::int64_t> { stickerId, captionId, sub, title }));

    // Both items of the compound caption carry its 2 s end but their own instances, so a query
    // that mixed them up would fail on the instance alone.
    const struct {
        std::int64_t itemId;
        std::int32_t kind;
        std::int64_t outPoint;
        CVxAppFxInstance* instance;
    } found[] = {
        { stickerId, 256, 1500000, sticker->effectInstance() },
        { title, 1, 2000000, compound->items()[0].effect.get() },
        { sub, 1, 2000000, compound->items()[1].effect.get() },
    };
    for (const auto& c : found) {
        SVxEffectQueryInfo info;
        ASSERT_TRUE(callback->getItemInfo(c.itemId, &info)) << c.itemId;
        EXPECT_EQ(info.itemKind, c.kind) << c.itemId;
        EXPECT_EQ(info.outPoint, c.outPoint) << c.itemId;
        EXPECT_EQ(info.instance.get(), c.instance) << c.itemId;
    }

    std::vector<CVxProjTrackAnimatedSticker*> stickersAt;
    // The in point belongs to the range and the out point doesn't: the sticker is missing at 0.4 s
    // and found at exactly 0.5 s, while the compound caption ending at 2 s is no longer found at 2
    // s.
    videoTrack->getAnimatedStickersByTimelinePosition(400000, &stickersAt);
    EXPECT_TRUE(stickersAt.empty());
    videoTrack->getAnimatedStickersByTimelinePosition(500000, &stickersAt);
    EXPECT_EQ(stickersAt, (std::vector<CVxProjTrackAnimatedSticker*> { sticker.get() }));
    std::vector<CVxProjTrackCompoundCaption*> captionsAt;
    videoTrack->getCompoundCaptionsByTimelinePosition(2000000, &captionsAt);
    EXPECT_TRUE(captionsAt.empty());

    const struct {
        std::int64_t inPoint;
        const char* id;
        const char* log;
    } refused[] = {
        { 0, "", "" },
        { 0, "nowhere", "nowhere" },
        { 4000000, kStickerId, "Animated sticker go beyond timeline duration!" },
    };
    // The output reference is new for each row, so a sticker left over from an earlier row can't
    // hide in it.
    for (const auto& c : refused) {
        CVxRefPtr<CVxProjTrackAnimatedSticker> none;
        const std::string log = debugOutputOf(
            [&] { EXPECT_FALSE(videoTrack->addAnimatedSticker(c.inPoint, 1000, text(c.id), false, false, CVxString(), &none)); });
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_FALSE(none);
    }
    const std::string log
        = debugOutputOf([&] { EXPECT_FALSE(videoTrack->addCompoundCaption(4000000, 1000, text(kCompoundId))); });
    EXPECT_NE(log.find("Timeline compound caption go beyond timeline duration!"), std::string::npos) << log;
}

// A new frame shape reloads the compound captions and re-lays the stickers of the timeline and its
// tracks; the engine goes on finding them all by the same ids.
TEST_F(ProjStickerAddersTest, ItemsKeepTheirIdsThroughAVideoSizeChange)
{
    ASSERT_TRUE(videoTrack->addCompoundCaption(0, 2000000, text(kCompoundId)));
    ASSERT_TRUE(videoTrack->addAnimatedSticker(0, 1000000, text(kStickerId), false, false, CVxString()));
    ASSERT_TRUE(timeline->addAnimatedSticker(0, 1000000, text(kStickerId), false, false, CVxString()));
    ASSERT_TRUE(timeline->addCompoundCaption(0, 2000000, text(kCompoundId)));
    // The clip carries nothing here.
    std::vector<SEngineView> owners = engineViews();
    // The clip's view is the last entry, so this drops it and keeps the timeline and track at
    // indexes 0 and 1.
    owners.pop_back();
    std::vector<std::vector<std::int64_t>> before;
    for (const auto& owner : owners) {
        before.push_back(owner.renderItems());
        // One sticker and the two items of the compound caption.
        EXPECT_EQ(before.back().size(), 3u) << owner.name;
    }
    const std::uint32_t width = timeline->videoSettings().width;
    const std::uint32_t height = timeline->videoSettings().height;
    ASSERT_TRUE(timeline->changeVideoSize(width / 2, height / 2, false));
    for (std::size_t i = 0; i < std::size(owners); ++i) {
        SCOPED_TRACE(owners[i].name);
        // Comparing whole lists checks the drawing order along with the ids, so a reload that
        // swapped the two compound items would show up here.
        EXPECT_EQ(owners[i].renderItems(), before[i]);
        for (std::int64_t id : before[i])
            EXPECT_TRUE(owners[i].finds(id)) << id;
    }
}

// After a removal the owner's lane goes on with the next filter, and the engine finds nothing of
// the removed one: no render item and no item by any of its ids, at every level.
TEST_F(ProjStickerAddersTest, RemovedStickersAndCompoundCaptionsLeaveNoItems)
{
    // Each level adds a sticker at the time and a compound caption, and removes the first of each.
    struct SLevel {
        std::function<void(std::int64_t)> add;
        std::function<void()> removeFirst;
    };
    // These references keep the filters alive after their owner lets go of them. The checks at the
    // end read removed filters, which would otherwise be gone.
    std::vector<CVxRefPtr<CVxProjTimelineAnimatedSticker>> timelineStickers;
    std::vector<CVxRefPtr<CVxProjTimelineCompoundCaption>> timelineCompounds;
    std::vector<CVxRefPtr<CVxProjTrackAnimatedSticker>> trackStickers;
    std::vector<CVxRefPtr<CVxProjTrackCompoundCaption>> trackCompounds;
    std::vector<CVxRefPtr<CVxProjClipAnimatedSticker>> clipStickers;
    std::vector<CVxRefPtr<CVxProjClipCompoundCaption>> clipCompounds;
    const SLevel levels[] = {
        {
            [&](std::int64_t at) {
                // The empty reference is added first so that the adder can fill it in place. The
                // pointer to back() stays good during the call because the vector doesn't grow
                // again before the next add.
                timelineStickers.emplace_back();
                ASSERT_TRUE(timeline->addAnimatedSticker(
                    at, 1000000, text(kStickerId), false, false, CVxString(), &timelineStickers.back()));
                timelineCompounds.emplace_back();
                ASSERT_TRUE(timeline->addCompoundCaption(at, 1000000, text(kCompoundId), &timelineCompounds.back()));
            },
            [&] {
                // Removal returns the filter that followed in the lane, here the one added at 2 s.
                // Removing the same filter again finds nothing in the lane and returns null.
                EXPECT_EQ(timeline->removeAnimatedSticker(timelineStickers[0].get()), timelineStickers[1].get());
                EXPECT_EQ(timeline->removeCompoundCaption(timelineCompounds[0].get()), timelineCompounds[1].get());
                EXPECT_EQ(timeline->removeAnimatedSticker(timelineStickers[0].get()), nullptr);
            } },
        {
            [&](std::int64_t at) {
                trackStickers.emplace_back();
                ASSERT_TRUE(videoTrack->addAnimatedSticker(
                    at, 1000000, text(kStickerId), false, false, CVxString(), &trackStickers.back()));
                trackCompounds.emplace_back();
                ASSERT_TRUE(videoTrack->addCompoundCaption(at, 1000000, text(kCompoundId), &trackCompounds.back()));
            },
            [&] {
                EXPECT_EQ(videoTrack->removeTrackAnimatedSticker(trackStickers[0].get()), trackStickers[1].get());
                EXPECT_EQ(videoTrack->removeTrackCompoundCaption(trackCompounds[0].get()), trackCompounds[1].get());
                EXPECT_EQ(videoTrack->removeTrackAnimatedSticker(trackStickers[0].get()), nullptr);
            } },
        {
            [&](std::int64_t at) {
                clipStickers.emplace_back();
                ASSERT_TRUE(
                    clip->addAnimatedSticker(at, 1000000, text(kStickerId), false, false, CVxString(), &clipStickers.back()));
                clipCompounds.emplace_back();
                ASSERT_TRUE(clip->addCompoundCaption(at, 1000000, text(kCompoundId), &clipCompounds.back()));
            },
            [&] {
                EXPECT_EQ(clip->removeAnimatedSticker(clipStickers[0].get()), clipStickers[1].get());
                EXPECT_EQ(clip->removeCompoundCaption(clipCompounds[0].get()), clipCompounds[1].get());
                EXPECT_EQ(clip->removeAnimatedSticker(clipStickers[0].get()), nullptr);
            } },
    };
    // Views and levels are matched by index, so both lists must keep the order timeline, track,
    // clip.
    const std::vector<SEngineView> views = engineViews();
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        SCOPED_TRACE(views[i].name);
        // The two times are far enough apart that the lane order equals the order of adding. Entry
        // 0 of each vector is thus the one with the other behind it.
        levels[i].add(0);
        levels[i].add(2000000);
        // Two stickers and two compound captions of two items each make 2 + 2 * 2 = 6. An
        // assertion that fails inside an add lambda leaves only that lambda, so this count is what
        // stops the test itself.
        ASSERT_EQ(views[i].renderItems().size(), 6u);
    }
    // The ids of the first sticker and compound caption of each level, before they go.
    const std::vector<std::vector<std::int64_t>> removedIds = {
        { timelineStickers[0]->effectInstance()->itemId(), timelineCompounds[0]->items()[0].effect->itemId(),
            timelineCompounds[0]->items()[1].effect->itemId() },
        { trackStickers[0]->effectInstance()->itemId(), trackCompounds[0]->items()[0].effect->itemId(),
            trackCompounds[0]->items()[1].effect->itemId() },
        { clipStickers[0]->effectInstance()->itemId(), clipCompounds[0]->items()[0].effect->itemId(),
            clipCompounds[0]->items()[1].effect->itemId() },
    };
    // The track's sticker forwards its transform like the timeline's, until it goes; the opacity is
    // answered after that too.
    trackStickers[0]->setScale(2);
    EXPECT_FLOAT_EQ(trackStickers[0]->getScale(), 2);
    // Set before the removal so that the values read afterwards can be told from the default scale
    // of 1.
    trackStickers[0]->setOpacity(0.5f);
    clipStickers[0]->setOpacity(0.25f);
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const SEngineView& view = views[i];
        SCOPED_TRACE(view.name);
        // Each id is found just before the removal, so not finding it afterwards is due to the
        // removal and not to a wrong id.
        for (std::int64_t id : removedIds[i])
            EXPECT_TRUE(view.finds(id)) << id;
        levels[i].removeFirst();
        const std::vector<std::int64_t> left = view.renderItems();
        // Of the six, the removed sticker and its caption's two items are gone, and the second
        // sticker with two items remains.
        EXPECT_EQ(left.size(), 3u);
        for (std::int64_t id : removedIds[i]) {
            EXPECT_FALSE(view.finds(id)) << id;
            EXPECT_EQ(std::count(left.begin(), left.end(), id), 0) << id;
        }
        // Removing one filter must not disturb its neighbour: what is still listed must still be
        // found.
        for (std::int64_t id : left)
            EXPECT_TRUE(view.finds(id)) << id;
    }
    EXPECT_TRUE(timelineStickers[0]->isDetached());
    // Scale is read from the effect and falls back to 1 once the sticker is detached, while
    // opacity is held by the sticker and keeps its value.
    EXPECT_FLOAT_EQ(trackStickers[0]->getScale(), 1);
    EXPECT_FLOAT_EQ(trackStickers[0]->getOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(clipStickers[0]->getOpacity(), 0.25f);
    EXPECT_TRUE(trackCompounds[0]->isDetached());
    // Detaching empties the caption's items, so code that keeps a removed caption must check the
    // count before it uses an index.
    EXPECT_EQ(trackCompounds[0]->getCaptionCount(), 0);
    EXPECT_TRUE(clipStickers[0]->isDetached());
    EXPECT_EQ(clip->getFirstAnimatedSticker(), clipStickers[1].get());
    EXPECT_EQ(timeline->compoundCaptionLane().first(), timelineCompounds[1].get());
}

// A track sticker's sound plays on an audio track of its own over the sticker's span.
TEST_F(ProjStickerAddersTest, TrackStickerSoundReachesTheEngineTimeline)
{
    // The 2 s sound repeats over the 3 s sticker: pieces of 2 s and 1 s.
    ASSERT_TRUE(videoTrack->addAnimatedSticker(500000, 3000000, text(kStickerId), false, false, CVxString()));
    CVxEngineTimelineBuilder builder(
        SVxVideoResolution(), SVxRational { 25, 1 }, 1, 48000, 2, timeline->timelineCallback(), 0);
    timeline->buildEngineTimeline(&builder);
    std::vector<std::tuple<std::uint32_t, std::int64_t, std::int64_t, std::int64_t>> pieces;
    // Points to the callback of the last piece found. It isn't owned, so it is used only while the
    // builder and the sticker are still there.
    SVxClipCallback* sound = nullptr;
    for (const SVxBuilderTrack& track : builder.audioTracks()) {
        for (const auto& entry : track.clips) {
            const SVxBuilderClip& piece = entry.second;
            if (piece.filePath.toStdString().find("pop.wav") == std::string::npos)
                continue;
            EXPECT_TRUE(piece.clipCallback);
            sound = piece.clipCallback;
            pieces.emplace_back(track.index, piece.sequenceIn, piece.sequenceOut, piece.trimOut);
        }
    }
    ASSERT_EQ(pieces.size(), 2u);
    const std::uint32_t soundTrack = std::get<0>(pieces[0]);
    // The first round runs from 0.5 s to 2.5 s and plays the whole 2 s file.
    EXPECT_EQ(pieces[0], std::make_tuple(soundTrack, std::int64_t(500000), std::int64_t(2500000), std::int64_t(2000000)));
    // The sticker ends at 0.5 + 3 = 3.5 s, so the second round gets only the first 1 s of the
    // file.
    EXPECT_EQ(pieces[1], std::make_tuple(soundTrack, std::int64_t(2500000), std::int64_t(3500000), std::int64_t(1000000)));
    // The sound's volume is the sticker's.
    videoTrack->getFirstTrackAnimatedSticker()->setVolumeGain(0.5f, 0.25f);
    float left = 0;
    float right = 0;
    // The gains were changed after the build, yet the callback gives the new ones. It reads the
    // sticker at the time of the call, so a volume change needs no rebuild of the engine timeline.
    sound->getVolumeAtTime(&left, &right, 1000000);
    EXPECT_FLOAT_EQ(left, 0.5f);
    EXPECT_FLOAT_EQ(right, 0.25f);
}

// Engine threads walk every owner's stickers and compound captions while the GUI thread adds,
// moves and removes them; the ThreadSanitizer run shows a read that misses the owners' mutexes.
TEST_F(ProjStickerAddersTest, EngineReadsWhileTheGuiThreadEditsStickersAndCompoundCaptions)
{
    std::atomic<bool> done { false };
    std::thread engine([&] {
        SVxEffectQueryInfo info;
        while (!done.load()) {
            // The list is a snapshot: a filter in it may be removed before the query reaches it.
            // The query's result is therefore not checked, as a miss is a normal outcome here.
            std::vector<std::int64_t> ids;
            timeline->timelineCallback()->collectRenderItems(&ids);
            for (std::int64_t id : ids)
                timeline->timelineCallback()->getItemInfo(id, &info);
            ids.clear();
            videoTrack->trackCallback()->collectRenderItems(&ids);
            for (std::int64_t id : ids)
                videoTrack->trackCallback()->getItemInfo(id, &info);
            ids.clear();
            clip->clipCallback()->getFilterIds(&ids, true);
            for (std::int64_t id : ids)
                clip->clipCallback()->getFilterInfo(id, &info, true);
        }
    });
    // The folder and the description are prepared once, before the editing starts, so the loop is
    // spent on edits to the owners and not on package lookups.
    const CVxString folder = packages.manager().getAnimatedStickerPackage(text(kStickerId))->folder();
    // Without an audioTrack the stickers have no sound, which keeps the sound path out of this
    // test.
    const CVxString silent = text("<storyboard><track source=\"a.caf\" width=\"20\" height=\"10\"/></storyboard>");
    for (int i = 0; i < 10; ++i) {
        // The in points run from 0 to 0.9 s in steps of 0.1 s, and with 0.5 s each the filters end
        // by 1.4 s, well inside the 4 s timeline and clip.
        const std::int64_t at = 100000 * i;
        CVxRefPtr<CVxProjTimelineAnimatedSticker> timelineSticker;
        CVxRefPtr<CVxProjTrackAnimatedSticker> trackSticker;
        CVxRefPtr<CVxProjClipAnimatedSticker> clipSticker;
        CVxRefPtr<CVxProjTimelineCompoundCaption> timelineCompound;
        CVxRefPtr<CVxProjTrackCompoundCaption> trackCompound;
        CVxRefPtr<CVxProjClipCompoundCaption> clipCompound;
        ASSERT_TRUE(timeline->createAnimatedSticker(
            at, 500000, text("s"), silent, folder, false, false, CVxString(), &timelineSticker));
        ASSERT_TRUE(videoTrack->createAnimatedSticker(
            at, 500000, text("s"), silent, folder, false, false, CVxString(), &trackSticker));
        ASSERT_TRUE(clip->createAnimatedSticker(at, 500000, text("s"), silent, folder, false, false, CVxString(), &clipSticker));
        ASSERT_TRUE(timeline->addCompoundCaption(at, 500000, text(kCompoundId), &timelineCompound));
        ASSERT_TRUE(videoTrack->addCompoundCaption(at, 500000, text(kCompoundId), &trackCompound));
        ASSERT_TRUE(clip->addCompoundCaption(at, 500000, text(kCompoundId), &clipCompound));
        // These edits change the position and drawing order that the other thread is reading at
        // that moment, so they need the same locking as adding and removing.
        trackSticker->movePosition(1000);
        trackCompound->setZValue(float(i % 3));
        clipSticker->setZValue(float(i % 3));
        // The removers take plain pointers, and the references declared in this round keep the
        // objects valid until the round ends, after their owners have dropped them.
        timeline->removeAnimatedSticker(timelineSticker.get());
        videoTrack->removeTrackAnimatedSticker(trackSticker.get());
        clip->removeAnimatedSticker(clipSticker.get());
        timeline->removeCompoundCaption(timelineCompound.get());
        videoTrack->removeTrackCompoundCaption(trackCompound.get());
        clip->removeCompoundCaption(clipCompound.get());
    }
    // The flag must be set before the join, as the thread leaves its loop only when it sees it.
    // After the join the lists can be read without a second thread around.
    done = true;
    engine.join();
    std::vector<std::int64_t> left;
    videoTrack->trackCallback()->collectRenderItems(&left);
    clip->clipCallback()->getFilterIds(&left, true);
    timeline->timelineCallback()->collectRenderItems(&left);
    EXPECT_TRUE(left.empty());
}

TEST_F(ProjStickerAddersTest, TimelineStickersAndCompoundCaptionsAreWalkedFoundAndRemoved)
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> early, late;
    // The later sticker is added first, so finding the other one at the front shows that the lane
    // is ordered by in point and not by the order of adding.
    ASSERT_TRUE(timeline->addAnimatedSticker(1000000, 1000000, text(kStickerId), false, false, CVxString(), &late));
    ASSERT_TRUE(timeline->addAnimatedSticker(0, 1500000, text(kStickerId), false, false, CVxString(), &early));
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), early.get());
    EXPECT_EQ(timeline->getNextAnimatedSticker(early.get()), late.get());
    EXPECT_EQ(timeline->getNextAnimatedSticker(late.get()), nullptr);
    std::vector<CVxProjTimelineAnimatedSticker*> stickers;
    // At 1.2 s both are showing: one runs from 0 to 1.5 s, the other from 1 s to 2 s. They are
    // returned in lane order.
    timeline->getAnimatedStickersByPosition(1200000, &stickers);
    EXPECT_EQ(stickers, (std::vector<CVxProjTimelineAnimatedSticker*> { early.get(), late.get() }));
    EXPECT_EQ(timeline->removeAnimatedSticker(early.get()), late.get());
    // The reference still holds the removed sticker, so its pointer is good, but it is in no lane
    // any more and the second removal gives null.
    EXPECT_EQ(timeline->removeAnimatedSticker(early.get()), nullptr);
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), late.get());

    CVxRefPtr<CVxProjTimelineCompoundCaption> first, second;
    ASSERT_TRUE(timeline->addCompoundCaption(0, 1000000, text(kCompoundId), &first));
    ASSERT_TRUE(timeline->addCompoundCaption(2000000, 1000000, text(kCompoundId), &second));
    EXPECT_EQ(timeline->getNextCompoundCaption(timeline->getFirstCompoundCaption()), second.get());
    std::vector<CVxProjTimelineCompoundCaption*> compounds;
    // The captions cover 0 to 1 s and 2 s to 3 s, so only the second is showing at 2.5 s.
    timeline->getCompoundCaptionsByPosition(2500000, &compounds);
    EXPECT_EQ(compounds, (std::vector<CVxProjTimelineCompoundCaption*> { second.get() }));
    // Null here means that nothing followed the removed caption, not that the removal failed. The
    // same return value stands for both, so a caller can't tell them apart by it.
    EXPECT_EQ(timeline->removeCompoundCaption(second.get()), nullptr);
    EXPECT_EQ(timeline->removeCompoundCaption(first.get()), nullptr);
    EXPECT_EQ(timeline->getFirstCompoundCaption(), nullptr);
}

} // namespace
