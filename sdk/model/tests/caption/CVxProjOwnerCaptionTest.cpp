/*
 * Tests what a caption takes from the timeline or clip that owns it, such as its duration, its
 * scale and the resolving of its style. Each case builds the caption directly on a storyboard
 * effect and reads the result from the caption or from the effect's parameters. Ranges are set in
 * microseconds, while the duration is kept and written in milliseconds. Cases that look for
 * clipDuration set the range before applying the style.
 */
#include "CTestPackageHome.h"
#include "CVxProjClipCaption.h"
#include "CVxProjTimelineCaption.h"
#include "ProjStoryboardFixture.h"
#include "VxAssetPackageType.h"
#include "VxTextTrackStyle.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The owners' durations are what the mixin asks for; the tests read them directly.
class CTimelineCaption : public CVxProjTimelineCaption {
public:
    using CVxProjTimelineCaption::CVxProjTimelineCaption;
    using CVxProjTimelineCaption::getDurationMs;
};

// Opens the duration of the clip's side, where an out point of -1 stands for the end of the clip.
class CClipCaption : public CVxProjClipCaption {
public:
    using CVxProjClipCaption::CVxProjClipCaption;
    using CVxProjClipCaption::getDurationMs;
};

struct ProjOwnerCaptionTest : ProjStoryboardFixture {
    // The owner may be null, which gives a caption outside any timeline.
    CVxRefPtr<CTimelineCaption> timelineCaption(CVxProjTimeline* owner)
    {
        CVxRefPtr<CVxAppFxInstance> effect = storyboard();
        return CVxRefPtr<CTimelineCaption>(
            new CTimelineCaption(owner, effect.get(), CVxString::fromLatin1("Hello"), false, false, &context));
    }
};

TEST_F(ProjOwnerCaptionTest, TimelineCaptionTakesTheDefaultStyleForNoPackage)
{
    CVxRefPtr<CTimelineCaption> caption = timelineCaption(timeline.get());
    caption->setRange(0, 2000000);
    for (const char* id : { "", "theme" }) {
        // The name theme is not treated as a package id. It selects the default style, so the kind
        // is 0 and the caption reports no package.
        ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromLatin1(id), false)) << id;
        EXPECT_EQ(caption->getStyleKind(), 0) << id;
        EXPECT_TRUE(caption->getCaptionStylePackageId().isEmpty()) << id;
        const CVxString description = caption->captionEffect()->getStringParam("Description String");
        EXPECT_EQ(getTextTrackSource(description), CVxString::fromLatin1("Hello"));
        EXPECT_NE(description.toStdString().find("clipDuration=\"2000\""), std::string::npos) << description.toStdString();
        EXPECT_EQ(caption->getTextColor().alpha, 1);
    }
}

TEST_F(ProjOwnerCaptionTest, StylesThatCannotBeResolvedAreRefused)
{
    CVxRefPtr<CTimelineCaption> caption = timelineCaption(timeline.get());
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString(), false));
    const CVxString before = caption->captionEffect()->getStringParam("Description String");
    // Starts as true, so the check below passes only if the call really ran and returned false.
    bool applied = true;
    const std::string log
        = debugOutputOf([&] { applied = caption->applyCaptionStyle(CVxString::fromLatin1("no-such-style"), true); });
    EXPECT_FALSE(applied);
    EXPECT_NE(log.find("Invalid caption style package id no-such-style"), std::string::npos) << log;
    EXPECT_EQ(caption->captionEffect()->getStringParam("Description String"), before);

    // Outside a timeline nothing resolves, not even the default.
    CVxRefPtr<CTimelineCaption> loose = timelineCaption(nullptr);
    EXPECT_FALSE(loose->applyCaptionStyle(CVxString(), false));
}

TEST_F(ProjOwnerCaptionTest, TimelineCaptionDurationIsRoundedAndAtLeastOne)
{
    CVxRefPtr<CTimelineCaption> caption = timelineCaption(timeline.get());
    struct SCase {
        std::int64_t in, out;
        std::int32_t ms;
    };
    // The length is rounded to the nearest millisecond and then raised to at least 1. So 400
    // rounds to 0 and becomes 1, 1500 gives 2, 1500499 gives 1500, and a range that ends before it
    // starts gives 1.
    const SCase cases[] = { { 0, 400, 1 }, { 0, 1500, 2 }, { 1000000, 2500499, 1500 }, { 3000, 1000, 1 } };
    for (const SCase& c : cases) {
        caption->setRange(c.in, c.out);
        EXPECT_EQ(caption->getDurationMs(), c.ms) << c.in << " " << c.out;
    }
}

TEST_F(ProjOwnerCaptionTest, ClipCaptionRunsToTheClipsEndAndFollowsIt)
{
    CVxProjVideoClip* clip = addStill(0, 10000000);
    CVxRefPtr<CVxAppFxInstance> effect = storyboard();
    CVxRefPtr<CClipCaption> caption(
        new CClipCaption(clip, effect.get(), CVxString::fromLatin1("Hello"), false, false, &context));
    caption->setRange(4000000, -1);
    // The open end is resolved against the clip: 10000000 - 4000000 leaves 6000000, which is 6000
    // ms.
    EXPECT_EQ(caption->getDurationMs(), 6000);
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString(), false));
    caption->onClipChanged();
    EXPECT_NE(effect->getStringParam("Description String").toStdString().find("clipDuration=\"6000\""),
        std::string::npos);

    // A start at the clip's very end leaves nothing to show. The duration still reads 1, but the
    // clip's change is not written into the description, which keeps its 6000.
    caption->setRange(10000000, -1);
    EXPECT_EQ(caption->getDurationMs(), 1);
    const CVxString before = effect->getStringParam("Description String");
    caption->onClipChanged();
    EXPECT_EQ(effect->getStringParam("Description String"), before);
}

TEST_F(ProjOwnerCaptionTest, NewCanvasReappliesTheStyleKeepingTheUsersChanges)
{
    CVxRefPtr<CTimelineCaption> caption = timelineCaption(timeline.get());
    caption->setRange(0, 2000000);
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString(), false));
    // Has to follow the style, so that it counts as the user's change and is put back when the
    // style is applied again.
    caption->setItalic(true);
    ASSERT_TRUE(timeline->changeVideoSize(1920, 1080, false));
    caption->onAspectRatioChanged(timeline->aspectRatioCode());
    // The factor comes from the new width over the width of the default style's scene, 1920 /
    // 1280.
    EXPECT_FLOAT_EQ(caption->scaleFactor(), 1.5f);
    EXPECT_TRUE(caption->isItalic());
    // One bit, for the italic. Applying the style again must not mark the values it brings as
    // changes by the user.
    EXPECT_EQ(caption->styleChangeMask(), 0x8u);
}

TEST_F(ProjOwnerCaptionTest, InstalledStyleGivesItsDescriptionFolderAndVariables)
{
    CTestPackageHome packages;
    // The manager is local to this test, so the context's pointer to it is cleared at the end.
    context.packages = &packages.manager();
    const std::string id = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";
    const std::string folder = packages.makePackageFolder(VxAssetTypeCaptionStyle, id);
    ASSERT_FALSE(folder.empty());
    // The uuid repeats the id used for the folder. The entry under expValue declares a variable
    // whose default of 2.5 must arrive on the effect under the name size.
    std::ofstream(folder + "/info.xml")
        << "<captionStyleInfo uuid='" << id << "' version='1' minSdkVersion='1.0.0' supportedAspectRatio='16v9'>"
        << "<expValue><entry name='size' type='float' defValue='2.5'/></expValue></captionStyleInfo>";
    std::ofstream(folder + "/style.xml")
        << "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" italic=\"1\" "
        << "clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";

    CVxRefPtr<CTimelineCaption> caption = timelineCaption(timeline.get());
    caption->setRange(0, 2000000);
    ASSERT_TRUE(caption->applyCaptionStyle(CVxString::fromUtf8(id.c_str()), false));
    EXPECT_EQ(caption->getStyleKind(), 1);
    EXPECT_EQ(caption->getCaptionStylePackageId().toStdString(), id);
    // No setter was called here, so the italic can only come from the style file.
    EXPECT_TRUE(caption->isItalic());
    EXPECT_EQ(caption->captionEffect()->getStringParam("Resource Dir").toStdString(), folder);
    EXPECT_DOUBLE_EQ(caption->captionEffect()->getExprVar("size").toDouble(), 2.5);
    context.packages = nullptr;
}

} // namespace
