/*
 * Exercises captions and video effects laid on a video track, from both sides that use them: the
 * project calls that add, move and remove them, and the track callback through which the engine
 * lists and queries them. The fixture's helpers add a filter and return a counted reference, which
 * lets a test look at the filter after its track has let go of it. The engine side knows filters
 * by the item id of their effect instance, so tests translate with idOf before comparing. Times
 * are in microseconds.
 */
#include "CProjPackageHome.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxVideoFxAssetPackage.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTrackCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The first video track runs 4 s; a second one makes the timeline 6 s long, so that the bounds of
// the track's own duration and of the timeline's differ.
struct ProjTrackFiltersTest : ProjClipFixture {
    ProjTrackFiltersTest()
    {
        addStill(0, 4000000);
        timeline->appendVideoTrack(&longer);
        longer->appendClipTrimmed(still(), 0, 6000000);
    }

    CVxRefPtr<CVxProjTrackCaption> caption(std::int64_t in, std::int64_t duration = 1000000)
    {
        CVxRefPtr<CVxProjTrackCaption> made;
        EXPECT_TRUE(videoTrack->addCaption(CVxString::fromLatin1("Hello"), in, duration, false, CVxString(), &made));
        return made;
    }
    CVxRefPtr<CVxProjTrackVideoFx> videoFx(std::int64_t in, float zValue = 0.0f)
    {
        CVxRefPtr<CVxProjTrackVideoFx> made;
        EXPECT_TRUE(videoTrack->addBuiltinTrackVideoFx(in, 1000000, "Box Blur", &made));
        // A failed EXPECT doesn't stop the helper, so a refused add still reaches this line with
        // an empty pointer.
        if (made)
            made->setZValue(zValue);
        return made;
    }
    // Walks the lane by the first and next calls, so it checks the links as well as the order.
    std::vector<CVxProjTrackCaption*> captionsInLaneOrder() const
    {
        std::vector<CVxProjTrackCaption*> order;
        for (auto* c = videoTrack->getFirstTrackCaption(); c; c = videoTrack->getNextTrackCaption(c))
            order.push_back(c);
        return order;
    }
    // Asks the callback as the engine does; the ids come in stacking order, bottom first.
    std::vector<std::int64_t> renderOrder() const
    {
        std::vector<std::int64_t> ids;
        videoTrack->trackCallback()->collectRenderItems(&ids);
        return ids;
    }
    static std::int64_t idOf(const CVxProjAppFx& filter) { return filter.effectInstance()->itemId(); }

    CVxRefPtr<CVxProjVideoTrack> longer;
};

// Each kind has its own upper bound for the in-point: an fx has to start before the track's end at
// 4000000, a caption before the timeline's end at 6000000, and a modular caption is accepted even
// at 9000000. A negative start is refused for fx and modular captions, and an empty duration for
// captions.
TEST_F(ProjTrackFiltersTest, AddersBoundTheirInPointByTheTrackOrTheTimeline)
{
    struct SCase {
        const char* kind;
        std::int64_t in;
        std::int64_t duration;
        bool added;
        const char* message;
    };
    // The first row starts on the track's last microsecond and runs far past its end: the start is
    // bounded, the end is not.
    const SCase cases[] = {
        { "fx", 3999999, 10000000, true, nullptr },
        { "fx", 4000000, 1000, false, "Track video Fx go beyond timeline duration!" },
        { "fx", -1, 1000, false, nullptr },
        { "caption", 4000000, 1000, true, nullptr },
        { "caption", 6000000, 1000, false, "Timeline caption go beyond timeline duration!" },
        { "caption", 0, 0, false, nullptr },
        { "modular", 9000000, 1000, true, nullptr },
        { "modular", -1, 1000, false, nullptr },
    };
    for (const SCase& c : cases) {
        bool added = false;
        bool handed = false;
        const std::string kind = c.kind;
        const std::string log = debugOutputOf([&] {
            // The reference is created anew for each case, so handed tells whether this very call
            // filled it.
            if (kind == "fx") {
                CVxRefPtr<CVxProjTrackVideoFx> fx;
                added = videoTrack->addBuiltinTrackVideoFx(c.in, c.duration, "Box Blur", &fx);
                handed = bool(fx);
            } else {
                CVxRefPtr<CVxProjTrackCaption> made;
                const CVxString text = CVxString::fromLatin1("Hi");
                added = kind == "caption"
                    ? videoTrack->addCaption(text, c.in, c.duration, false, CVxString(), &made)
                    : videoTrack->addModularCaption(text, c.in, c.duration, &made);
                handed = bool(made);
            }
        });
        EXPECT_EQ(added, c.added) << c.kind << " " << c.in;
        EXPECT_EQ(handed, c.added) << c.kind << " " << c.in;
        // A null message means that the log is not looked at, not that it has to be empty.
        if (c.message) {
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
        }
    }
}

TEST_F(ProjTrackFiltersTest, CaptionsTakeTheirStyleAndKeepLaneOrder)
{
    // Made out of time order on purpose: the one at 0 has to move to the front, and the two that
    // share 2000000 keep the order in which they were made.
    CVxRefPtr<CVxProjTrackCaption> second = caption(2000000);
    CVxRefPtr<CVxProjTrackCaption> first = caption(0, 3000000);
    CVxRefPtr<CVxProjTrackCaption> third = caption(2000000);
    EXPECT_EQ(captionsInLaneOrder(),
        (std::vector<CVxProjTrackCaption*> { first.get(), second.get(), third.get() }));
    EXPECT_EQ(first->getStyleKind(), 0);
    EXPECT_TRUE(first->effectInstance()->getBoolParam("Is Caption"));
    // The description counts in milliseconds, so 3000000 becomes 3000.
    EXPECT_NE(first->effectInstance()->getStringParam("Description String").toStdString().find("clipDuration=\"3000\""),
        std::string::npos);

    std::vector<CVxProjTrackCaption*> at;
    videoTrack->getCaptionsByTimelinePosition(2500000, &at);
    EXPECT_EQ(at, (std::vector<CVxProjTrackCaption*> { first.get(), second.get(), third.get() }));
    at.clear();
    // All three end at 3000000, and the out-point no longer belongs to the caption.
    videoTrack->getCaptionsByTimelinePosition(3000000, &at);
    EXPECT_TRUE(at.empty());

    // Removing the middle one hands back the one after it and detaches it.
    EXPECT_EQ(videoTrack->removeTrackCaption(second.get()), third.get());
    EXPECT_TRUE(second->isDetached());
    EXPECT_EQ(videoTrack->removeTrackCaption(third.get()), nullptr);
    // Null comes back both for removing the last caption and for removing one that is already
    // gone, so the result doesn't tell the two apart.
    EXPECT_EQ(videoTrack->removeTrackCaption(third.get()), nullptr);
    EXPECT_EQ(captionsInLaneOrder(), (std::vector<CVxProjTrackCaption*> { first.get() }));
}

TEST_F(ProjTrackFiltersTest, MovingStopsAtZeroAndDetachedFiltersIgnoreChanges)
{
    CVxRefPtr<CVxProjTrackCaption> early = caption(200);
    CVxRefPtr<CVxProjTrackCaption> later = caption(100000);
    // 200 + 300000 = 300200 passes the other caption at 100000, so the lane has to reorder.
    early->movePosition(300000);
    EXPECT_EQ(captionsInLaneOrder(), (std::vector<CVxProjTrackCaption*> { later.get(), early.get() }));
    // 300200 - 500000 would be -199800. The move stops at 0 and the length of 1000000 is kept,
    // instead of the start being cut off.
    early->movePosition(-500000);
    EXPECT_EQ(early->getInPoint(), 0);
    EXPECT_EQ(early->getOutPoint(), 1000000);
    EXPECT_EQ(captionsInLaneOrder(), (std::vector<CVxProjTrackCaption*> { early.get(), later.get() }));

    videoTrack->removeTrackCaption(later.get());
    // Once detached, the setters leave the values as they were: zValue at 0 and the in-point at
    // 100000.
    later->setZValue(3.0f);
    later->movePosition(1000);
    EXPECT_EQ(later->getZValue(), 0.0f);
    EXPECT_EQ(later->getInPoint(), 100000);
}

TEST_F(ProjTrackFiltersTest, TrackGoingAwayDetachesItsFilters)
{
    CVxRefPtr<CVxProjTrackCaption> made = caption(0);
    CVxRefPtr<CVxProjTrackVideoFx> fx = videoFx(0);
    // made and fx outlive the removal through their own references, which is what lets the lines
    // below inspect them.
    ASSERT_TRUE(timeline->removeVideoTrack(0));
    EXPECT_TRUE(made->isDetached());
    EXPECT_TRUE(fx->isDetached());
    EXPECT_EQ(made->ownerTrack(), nullptr);
    // Outside a timeline the caption neither follows sizes nor resolves styles.
    made->onAspectRatioChanged(4);
    EXPECT_FALSE(made->applyCaptionStyle(CVxString(), false));
}

TEST_F(ProjTrackFiltersTest, EngineStacksVideoFxThenCaptions)
{
    // The zValues differ by 0.00005. The one with the higher value is made first, so the order of
    // making and the order by zValue give opposite results.
    CVxRefPtr<CVxProjTrackVideoFx> upper = videoFx(0, 1.00005f);
    CVxRefPtr<CVxProjTrackVideoFx> lower = videoFx(0, 1.0f);
    CVxRefPtr<CVxProjTrackCaption> low = caption(0);
    low->setZValue(-5.0f);
    // Within the tolerance the order of making wins over the zValue.
    EXPECT_EQ(renderOrder(), (std::vector<std::int64_t> { idOf(*upper), idOf(*lower), idOf(*low) }));
    // With z-order on, the exact values decide across both kinds: -5 for the caption, then 1.0,
    // then 1.00005. Before this the caption came last in spite of its -5.
    timeline->setEnableZOrder(true);
    EXPECT_EQ(renderOrder(), (std::vector<std::int64_t> { idOf(*low), idOf(*lower), idOf(*upper) }));

    std::vector<std::int64_t> none;
    audioTrack->trackCallback()->collectRenderItems(&none);
    EXPECT_TRUE(none.empty());
}

TEST_F(ProjTrackFiltersTest, ItemInfoNamesTheKindAndRange)
{
    CVxRefPtr<CVxProjTrackVideoFx> fx = videoFx(1000000);
    CVxRefPtr<CVxProjTrackCaption> made = caption(2000000, 500000);
    SVxTrackCallback* callback = videoTrack->trackCallback();
    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getItemInfo(idOf(*fx), &info));
    EXPECT_EQ(info.itemKind, 0);
    EXPECT_EQ(info.instance.get(), fx->effectInstance());
    ASSERT_TRUE(callback->getItemInfo(idOf(*made), &info));
    EXPECT_EQ(info.itemKind, 1);
    EXPECT_EQ(info.inPoint, 2000000);
    EXPECT_EQ(info.outPoint, 2500000);
    EXPECT_EQ(info.effectName, made->getBuiltinEffectName());

    // Another track's ids and removed filters name nothing; the record keeps what it held.
    const std::int64_t id = idOf(*made);
    const CVxAppFxInstance* held = info.instance.get();
    videoTrack->removeTrackCaption(made.get());
    EXPECT_FALSE(callback->getItemInfo(id, &info));
    EXPECT_EQ(info.instance.get(), held);
    // fx is still on the first track, so it is the choice of track that makes these two queries
    // fail.
    EXPECT_FALSE(longer->trackCallback()->getItemInfo(idOf(*fx), &info));
    EXPECT_FALSE(audioTrack->trackCallback()->getItemInfo(idOf(*fx), &info));
}

// Follows a packaged effect as the engine reports a new picture shape: applying the settings
// replaces the description file on the instance with the package's file for that shape.
TEST_F(ProjTrackFiltersTest, PackagedFxSwitchesItsDescriptionToTheRenderedShape)
{
    CProjPackageHome packages(context);
    const std::string id = "6B2C3D4E-0000-4E5F-8A9B-0123456789AB";
    const std::string folder = packages.videoFxPackage(id);

    CVxRefPtr<CVxProjTrackVideoFx> fx;
    ASSERT_TRUE(videoTrack->addPackagedTrackVideoFx(0, 1000000, CVxString::fromUtf8(id.c_str()), &fx));
    EXPECT_EQ(fx->kind(), 1);
    EXPECT_EQ(fx->packageId().toStdString(), id);
    CVxAppFxInstance* instance = fx->effectInstance();
    const std::string wide = instance->getStringParam("Description File").toStdString();
    EXPECT_NE(wide.find(folder + "/fx"), std::string::npos) << wide;

    IVxEffectDescriptor* builtin = nullptr;
    instance->descriptor()->getBuiltinDescriptor(&builtin);
    const CVxComPtr<IVxEffectDescriptor> descriptor(builtin);
    IVxEffectSettings* raw = nullptr;
    ASSERT_EQ(descriptor->CreateEffectSettings(&raw), VxResultSuccess);
    const CVxComPtr<IVxEffectSettings> settings(raw);
    // Kind 2 in the engine's settings leads to the package file looked up with 4, so the two
    // numberings differ and mustn't be mixed.
    settings->SetAspectRatioKind(2);
    ASSERT_TRUE(videoTrack->trackCallback()->applyItemSettings(idOf(*fx), settings.get()));
    const CVxString tall = instance->getStringParam("Description File");
    EXPECT_EQ(tall, packages.manager().getVideoFxPackage(CVxString::fromUtf8(id.c_str()))->descriptionFilePath(4));
    EXPECT_NE(tall.toStdString(), wide);

    // An unknown id is named; none at all is refused the same way.
    std::string log = debugOutputOf(
        [&] { EXPECT_FALSE(videoTrack->addPackagedTrackVideoFx(0, 1000, CVxString::fromLatin1("nope"), &fx)); });
    EXPECT_NE(log.find("Invalid asset package id nope"), std::string::npos) << log;
    // fx still held the effect added above, so this also shows that a refused add empties the
    // caller's pointer.
    EXPECT_FALSE(fx);
    // 4000000 is the end of the track, and the message names the track's duration where the
    // builtin adder names the timeline's.
    log = debugOutputOf([&] { EXPECT_FALSE(videoTrack->addPackagedTrackVideoFx(4000000, 1000, CVxString(), &fx)); });
    EXPECT_NE(log.find("Track video Fx go beyond track duration!"), std::string::npos) << log;
    // packages is a local and is destroyed before the fixture's timeline, so the track and its
    // packaged fx are taken down while the package files are still there.
    timeline->removeVideoTrack(0);
}

// Runs listing and querying on one thread against adding, changing and removing on another. No
// results are compared; the test is about both sides getting through.
TEST_F(ProjTrackFiltersTest, EngineReadsWhileTheGuiThreadEditsTrackFilters)
{
    CVxRefPtr<CVxProjTrackCaption> kept = caption(0);
    SVxTrackCallback* callback = videoTrack->trackCallback();
    std::atomic<bool> done { false };
    std::thread engine([&] {
        while (!done.load()) {
            std::vector<std::int64_t> ids;
            callback->collectRenderItems(&ids);
            for (std::int64_t id : ids) {
                SVxEffectQueryInfo info;
                // The result is ignored because an id may be removed between the listing and this
                // query, which makes false a proper answer.
                callback->getItemInfo(id, &info);
            }
        }
    });
    for (int i = 0; i < 50; ++i) {
        CVxRefPtr<CVxProjTrackCaption> made = caption(10000 * i);
        kept->setZValue(float(i % 5));
        // The first round asks for -1000 and stays at 0; after that kept swings between 1000 and
        // 0, crossing no bound.
        kept->movePosition(i % 2 ? 1000 : -1000);
        videoTrack->removeTrackCaption(made.get());
    }
    // Has to come before the join, as the engine loop ends on nothing else.
    done = true;
    engine.join();
}

} // namespace
