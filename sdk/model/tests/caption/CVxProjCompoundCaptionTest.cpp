/*
 * Tests captions made of several text items that move, turn and scale as one group. Most cases
 * write item descriptions to disk, build a caption from them on a timeline or a clip, and check
 * both the caption's getters and the parameters left on the items' effects. Positions and outline
 * widths go in and come out in canvas units but are stored divided by the scale factor, so some
 * cases compare the two sides. A case that needs a larger canvas sets it before building the
 * caption, except where the change of shape is itself tested; there the caption is told through
 * onAspectRatioChanged.
 */
#include "CTemporaryFolder.h"
#include "CTestPackageHome.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "ProjStoryboardFixture.h"
#include "VxAssetPackageType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

CVxString name(const char* text)
{
    return CVxString::fromLatin1(text);
}

// The scene measures 1280 by 720, so a canvas of 2560 by 1440 gives a scale factor of 2. The
// clipDuration of 4000 is the value that the caption's own duration later replaces.
const char kItem[] = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
                     "clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";

// Adds only the inherited constructors, so that a test can build a caption from a list of items it
// wrote itself.
class CTimelineCompound : public CVxProjTimelineCompoundCaption {
public:
    using CVxProjTimelineCompoundCaption::CVxProjTimelineCompoundCaption;
};

struct ProjCompoundCaptionTest : ProjStoryboardFixture {
    // Item files written into the test's folder; a name without a file stays missing.
    SVxCompoundCaptionItemDesc item(const char* file, const char* text, int order, const char* description = kItem)
    {
        const std::string path = folder.bytesOf(file);
        if (description)
            std::ofstream(path) << description;
        // The last field becomes the item id of the item's effect, so order 0 gives id 40 and
        // order 1 gives 41.
        return SVxCompoundCaptionItemDesc { CVxString::fromUtf8(path.c_str()), name(text), order, 40 + order };
    }

    CVxRefPtr<CTimelineCompound> compound(const std::vector<SVxCompoundCaptionItemDesc>& items,
        const char* frameBounding = "", const std::vector<SVxFrameBoundingAlternative>& alternatives = {})
    {
        CVxRefPtr<CVxAppFxInstance> own = storyboard();
        CVxRefPtr<CTimelineCompound> made(new CTimelineCompound(timeline.get(), own.get(), name("P"),
            name("/r/compoundcaption/P"), name(frameBounding), items, alternatives, &context));
        // The item effects come into being while the caption is constructed, so they can join the
        // fixture's list only afterwards.
        for (const SVxCompoundCaptionItem& entry : made->items())
            effects.push_back(entry.effect);
        return made;
    }

    // The render orders run against the list, 2 before 1. The caption keeps the order of the list,
    // so index 0 is Title and index 1 is Subtitle.
    std::vector<SVxCompoundCaptionItemDesc> two()
    {
        return { item("title16v9.xml", "Title", 2), item("sub16v9.xml", "Subtitle", 1) };
    }

    CTemporaryFolder folder;
};

// Loading ends at the first file that cannot be opened. The item before it stays, but the one
// after it is left out even though its file is there, so three entries give one item.
TEST_F(ProjCompoundCaptionTest, ItemsComeFromTheirFilesUntilOneIsMissing)
{
    std::string log;
    CVxRefPtr<CTimelineCompound> caption;
    log = debugOutputOf([&] {
        caption
            = compound({ item("a.xml", "One", 0), item("missing.xml", "Two", 1, nullptr), item("c.xml", "Three", 2) });
    });
    ASSERT_EQ(caption->getCaptionCount(), 1);
    EXPECT_NE(log.find("Failed to open caption style file: "), std::string::npos) << log;
    const SVxCompoundCaptionItem& first = caption->items().front();
    EXPECT_EQ(caption->getItemText(0).toStdString(), "One");
    EXPECT_EQ(first.effect->itemId(), 40);
    EXPECT_TRUE(first.effect->getBoolParam("Is Caption"));
    EXPECT_EQ(first.effect->getStringParam("Resource Dir").toStdString(), "/r/compoundcaption/P");
    EXPECT_NE(
        first.effect->getStringParam("Description String").toStdString().find("source=\"One\""), std::string::npos);
    // The text is measured during construction already; nothing else has been called on the
    // caption that could have filled in the bounds.
    EXPECT_GT(first.bounds[VxCaptionBoundsText].right, first.bounds[VxCaptionBoundsText].left);
}

TEST_F(ProjCompoundCaptionTest, TheGroupMovesAsOneInCanvasUnits)
{
    ASSERT_TRUE(timeline->changeVideoSize(2560, 1440, false));
    CVxRefPtr<CTimelineCompound> caption = compound(two());
    ASSERT_EQ(caption->getCaptionCount(), 2);
    EXPECT_FLOAT_EQ(caption->scaleFactor(), 2.0f);
    // At a scale factor of 2 each item stores half: 100 becomes 50 and 40 becomes 20. The getter
    // multiplies back, so the caller sees the numbers it set.
    caption->setCaptionTranslation(100, 40);
    for (const SVxCompoundCaptionItem& entry : caption->items()) {
        EXPECT_DOUBLE_EQ(entry.effect->getFloatParam("Caption TransX"), 50);
        EXPECT_DOUBLE_EQ(entry.effect->getFloatParam("Caption TransY"), 20);
    }
    float x = 0;
    float y = 0;
    caption->getCaptionTranslation(&x, &y);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 40);
    caption->setAnchorPoint(10, 10);
    caption->getAnchorPoint(&x, &y);
    EXPECT_FLOAT_EQ(x, 10);

    // Once a key frame time is set, the rotation is written as a key at 2 s on each item, which is
    // why it is read back with the time given.
    caption->setCurrentKeyFrameTime(2000000);
    EXPECT_FLOAT_EQ(caption->getRotationZ(), 0);
    caption->setRotationZ(30);
    for (const SVxCompoundCaptionItem& entry : caption->items())
        EXPECT_DOUBLE_EQ(entry.effect->getFloatParamAtTime("Caption RotZ", 2000000), 30);
    EXPECT_FLOAT_EQ(caption->getRotationZ(), 30);
    // With its key gone from the last item, the removal below returns false, yet the front item
    // still loses its key. A false result therefore does not mean that nothing was changed.
    caption->items().back().effect->removeAllKeyframes("Caption RotZ");
    EXPECT_FALSE(caption->removeParamKeyframeAtTime("Caption RotZ", 2000000));
    EXPECT_FALSE(caption->items().front().effect->hasKeyframes("Caption RotZ"));
}

TEST_F(ProjCompoundCaptionTest, RotatingAndScalingKeepThePivotInPlace)
{
    CVxRefPtr<CTimelineCompound> caption = compound(two());
    caption->setAnchorPoint(30, -20);
    caption->setCaptionTranslation(15, 5);
    // Read from the last step to the first: the point is shifted so that the anchor is the origin,
    // then scaled, then turned, and finally set down at translation plus anchor. The steps do not
    // commute, so this order must match the one the caption uses when it works out a new
    // translation for a pivot.
    const auto placeOf = [&](const CVxPointF& local) {
        // Where a point of the group's own frame lies on the canvas now.
        SVxCaptionTransform transform;
        caption->getAnchorPoint(&transform.anchorX, &transform.anchorY);
        caption->getCaptionTranslation(&transform.translationX, &transform.translationY);
        CVxTransform group = CVxTransform::fromTranslate(
            transform.translationX + transform.anchorX, transform.translationY + transform.anchorY);
        group.rotate(caption->getRotationZ());
        group.scale(caption->getScaleX(), caption->getScaleY());
        group.translate(-transform.anchorX, -transform.anchorY);
        return group.map(local);
    };
    const CVxPointF anchor { 45, -15 }; // anchor plus translation
    // Turning about the anchor's own place moves that point nowhere, so the translation must come
    // out as it was, at 15 and 5.
    caption->rotateCaption(90, anchor);
    EXPECT_FLOAT_EQ(caption->getRotationZ(), 90);
    float x = 0;
    float y = 0;
    caption->getCaptionTranslation(&x, &y);
    EXPECT_NEAR(x, 15, 1e-3);
    EXPECT_NEAR(y, 5, 1e-3);

    const CVxPointF pivot { 200, 100 };
    // Must be taken before scaleCaption, since it is used to find which point of the group lies
    // under the pivot. That same point has to land on the pivot again afterwards, which only a new
    // translation can bring about: the anchor's place (45, -15) lies (-155, -115) from the pivot,
    // this doubles to (-310, -230), and the anchor ends up at (-110, -130).
    const CVxTransform before = [&] {
        CVxTransform group = CVxTransform::fromTranslate(x + 30, y - 20);
        group.rotate(caption->getRotationZ());
        group.scale(caption->getScaleX(), caption->getScaleY());
        group.translate(-30, 20);
        return group;
    }();
    const CVxPointF inside = before.inverted().map(pivot);
    caption->scaleCaption(2, pivot);
    EXPECT_FLOAT_EQ(caption->getScaleX(), 2);
    const CVxPointF after = placeOf(inside);
    EXPECT_NEAR(after.x, pivot.x, 1e-2);
    EXPECT_NEAR(after.y, pivot.y, 1e-2);
}

TEST_F(ProjCompoundCaptionTest, ItemPropertiesAreWrittenIntoTheirDescriptions)
{
    ASSERT_TRUE(timeline->changeVideoSize(2560, 1440, false));
    CVxRefPtr<CTimelineCompound> caption = compound(two());
    // The width follows the same rule as positions: 4 canvas units at a factor of 2 are stored as
    // 2 and read back as 4.
    caption->setItemOutlineWidth(1, 4);
    EXPECT_FLOAT_EQ(caption->items()[1].outlineWidth, 2);
    EXPECT_FLOAT_EQ(caption->getItemOutlineWidth(1), 4);
    // The mask holds the outline bit and no other, so building the caption does not count as a
    // change by the user.
    const std::uint32_t mask = caption->items()[1].changeMask;
    EXPECT_EQ(mask, std::uint32_t(VxCompoundItemChangedOutlineWidth));

    // Setting the text an item already has still succeeds. False is the answer for an index
    // outside 0 to 1.
    EXPECT_TRUE(caption->setItemText(0, name("Title")));
    EXPECT_FALSE(caption->setItemText(-1, name("x")));
    EXPECT_FALSE(caption->setItemText(2, name("x")));
    // Kept from before the longer text, to show that setItemText measures the item anew rather
    // than leaving the old bounds.
    const float before = caption->items()[0].bounds[VxCaptionBoundsText].right;
    EXPECT_TRUE(caption->setItemText(0, name("A much longer title")));
    EXPECT_GT(caption->items()[0].bounds[VxCaptionBoundsText].right, before);
    ASSERT_TRUE(caption->setItemTextColor(0, SVxColor { 1, 0, 0, 1 }));
    EXPECT_FLOAT_EQ(caption->getItemTextColor(0).green, 0);
    // An index past the last item does not fail but reads a default colour with green at 1, unlike
    // the red just given to item 0.
    EXPECT_FLOAT_EQ(caption->getItemTextColor(5).green, 1);

    // The duration comes in microseconds and is written in milliseconds to each item, 2500000 as
    // 2500. Zero is raised to 1, so an item is never written with an empty duration here.
    caption->setDuration(2500000);
    for (const SVxCompoundCaptionItem& entry : caption->items())
        EXPECT_NE(entry.effect->getStringParam("Description String").toStdString().find("clipDuration=\"2500\""),
            std::string::npos);
    caption->setDuration(0);
    EXPECT_NE(caption->items()[0].effect->getStringParam("Description String").toStdString().find("clipDuration=\"1\""),
        std::string::npos);
}

TEST_F(ProjCompoundCaptionTest, FrameBoundingDerivesTheGroupsFrame)
{
    // The four parts set the left, right, bottom and top edges as offsets from the group's text
    // rectangle. The top has the larger y, so -10 on cb and +10 on ct both push the frame
    // outwards.
    CVxRefPtr<CTimelineCompound> caption = compound(two(), "cl-10:cr+10:cb-10:ct+10");
    const SVxRectF text = caption->getCompoundBoundingRect(VxCaptionBoundsText);
    const SVxRectF frame = caption->getCompoundBoundingRect(VxCaptionBoundsFrame);
    EXPECT_FLOAT_EQ(frame.left, text.left - 10);
    EXPECT_FLOAT_EQ(frame.right, text.right + 10);
    EXPECT_FLOAT_EQ(frame.bottom, text.bottom - 10);
    EXPECT_FLOAT_EQ(frame.top, text.top + 10);

    // The alternative of the items' shape is read in place of the text; one of three parts is not taken.
    CVxRefPtr<CTimelineCompound> other = compound(two(), "cl:cr:cb:ct", { { name("cl:cr:cb"), 1 } });
    // A rejected alternative does not bring back the caption's own text; the bounding text ends up
    // empty.
    EXPECT_TRUE(other->frameBoundingText().isEmpty());
    // The 1 is the code for 16v9, the shape named in the items' files, and this text has all four
    // parts, so it replaces the caption's own.
    CVxRefPtr<CTimelineCompound> alternative = compound(two(), "cl:cr:cb:ct", { { name("cl-1:cr:cb:ct"), 1 } });
    EXPECT_EQ(alternative->frameBoundingText().toStdString(), "cl-1:cr:cb:ct");

    std::vector<CVxPointF> corners;
    caption->getCompoundBoundingVertices(4, nullptr, corners);
    // Asserted rather than expected, because corners[2] is read next.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[2].x, 0);
    caption->getItemBoundingVertices(2, 0, nullptr, corners);
    EXPECT_EQ(corners[0].y, 0);
}

// Item 0 carries a constraint, so the width written into its description is that of the whole
// group's text and not of its own short word. A longer text in item 1 must therefore rewrite item
// 0 as well, although item 0 itself was not touched.
TEST_F(ProjCompoundCaptionTest, ConstrainedItemsFrameTheWholeGroup)
{
    const char* constrained
        = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"\" height=\"72\" "
          "hasConstraint=\"1\"/><track captionConstraint=\"ccl:ccr:ccb:cct\"/></storyboard>";
    CVxRefPtr<CTimelineCompound> caption
        = compound({ item("frame.xml", "Hi", 0, constrained), item("long.xml", "Subtitle", 1) });
    // Finds the first width attribute; sceneWidth does not match because of its capital W. The 7
    // skips the searched text itself, and stof stops at the closing quote. Without the attribute
    // the result is -1, which makes the comparison with the group's width fail.
    const auto width = [&] {
        const std::string text = caption->items()[0].effect->getStringParam("Description String").toStdString();
        const std::size_t at = text.find("width=\"");
        return at == std::string::npos ? -1.0f : std::stof(text.substr(at + 7));
    };
    const SVxRectF group = caption->getCompoundBoundingRect(VxCaptionBoundsText);
    EXPECT_NEAR(width(), group.right - group.left, 0.01);
    ASSERT_TRUE(caption->setItemText(1, name("A far longer subtitle than before")));
    const SVxRectF grown = caption->getCompoundBoundingRect(VxCaptionBoundsText);
    EXPECT_GT(grown.right - grown.left, group.right - group.left);
    EXPECT_NEAR(width(), grown.right - grown.left, 0.01);
}

// A new shape makes the caption load each item again from the file for that aspect ratio. The
// user's text and colour and the caption's duration have to be put back on top, or the fresh file
// would overwrite them.
TEST_F(ProjCompoundCaptionTest, ANewShapeReloadsTheItemsKeepingTheUsersChanges)
{
    CTestPackageHome packages;
    // The manager lives only inside this test, so the fixture's pointer to it is cleared again at
    // the end.
    context.packages = &packages.manager();
    const std::string id = "7C1B2C3D-0000-4E5F-8A9B-0123456789AB";
    const std::string root = packages.makePackageFolder(VxAssetTypeCompoundCaption, id);
    ASSERT_FALSE(root.empty());
    std::ofstream(root + "/info.json") << "{\"uuid\": \"" << id << "\", \"version\": 1, \"minSdkVersion\": \"1.0.0\", "
                                       << "\"supportedAspectRatio\": \"16v9|9v16\", \"captions\": ["
                                       << "{\"captionStyleFileBaseName\": \"title\", \"placeholderText\": \"Title\", "
                                       << "\"renderOrder\": 2}, {\"captionStyleFileBaseName\": \"sub\", "
                                       << "\"placeholderText\": \"Sub\", \"renderOrder\": 1}]}";
    const std::string portrait = "<storyboard sceneWidth=\"720\" sceneHeight=\"1280\"><textTrack source=\"\" "
                                 "height=\"72\" clipStart=\"0\" clipDuration=\"4000\"/></storyboard>";
    // The plain name holds the landscape description and the 9v16 name the portrait one. A
    // sceneWidth of 720 in the result later shows that the second was read.
    for (const char* stem : { "title", "sub" }) {
        std::ofstream(root + "/" + stem + ".xml") << kItem;
        std::ofstream(root + "/" + stem + "9v16.xml") << portrait;
    }
    CVxCompoundCaptionAssetPackage* package
        = packages.manager().getCompoundCaptionPackage(CVxString::fromUtf8(id.c_str()));
    ASSERT_TRUE(package);
    std::vector<SVxCompoundCaptionItemDesc> descs;
    // The item ids are the list indexes here, so the check at the end can tell that the item at
    // index 1 kept its id of 1 through the reload.
    for (int i = 0; i < package->getCaptionCount(); ++i)
        descs.push_back({ package->captionStyleFilePath(i, 1), package->getCaptionPlaceholderText(i),
            package->getCaptionRenderOrder(i), i });
    CVxRefPtr<CVxAppFxInstance> own = storyboard();
    CVxRefPtr<CTimelineCompound> caption(new CTimelineCompound(timeline.get(), own.get(),
        CVxString::fromUtf8(id.c_str()), package->folder(), CVxString(), descs, {}, &context));
    for (const SVxCompoundCaptionItem& entry : caption->items())
        effects.push_back(entry.effect);
    ASSERT_EQ(caption->getCaptionCount(), 2);
    caption->setRange(0, 3000000);
    ASSERT_TRUE(caption->setItemText(0, name("Mine")));
    ASSERT_TRUE(caption->setItemTextColor(0, SVxColor { 1, 0, 0, 1 }));

    // The canvas takes its new size first and the caption is told afterwards. The factor then
    // follows from the portrait scene: 1080 / 720 = 1.5.
    ASSERT_TRUE(timeline->changeVideoSize(1080, 1920, false));
    caption->onAspectRatioChanged(timeline->aspectRatioCode());
    const std::string written = caption->items()[0].effect->getStringParam("Description String").toStdString();
    EXPECT_NE(written.find("sceneWidth=\"720\""), std::string::npos) << written;
    EXPECT_NE(written.find("source=\"Mine\""), std::string::npos) << written;
    EXPECT_NE(written.find("clipDuration=\"3000\""), std::string::npos) << written;
    EXPECT_FLOAT_EQ(caption->getItemTextColor(0).green, 0);
    EXPECT_FLOAT_EQ(caption->scaleFactor(), 1.5f);
    EXPECT_EQ(caption->items()[1].effect->itemId(), 1);
    context.packages = nullptr;
}

TEST_F(ProjCompoundCaptionTest, AspectRatioNamesAndDetaching)
{
    // A name without a ratio gives 0, a name with two of them gives 16v9 here, and the ratio is
    // found with or without a file extension after it.
    const struct {
        const char* file;
        int code;
    } cases[] = { { "title9v16.xml", 4 }, { "title.xml", 0 }, { "a16v9b9v16", 1 }, { "x3v4", 16 } };
    for (const auto& c : cases)
        EXPECT_EQ(VxAspectRatioCodeFromName(name(c.file)), c.code) << c.file;

    CVxRefPtr<CTimelineCompound> caption = compound(two());
    caption->setScaleX(2);
    // Detaching drops the items, but the caption object can still be called: getters answer with
    // defaults, so the scale reads 1 and not the 2 set above, and setItemText refuses.
    caption->detach(&context);
    EXPECT_EQ(caption->getCaptionCount(), 0);
    EXPECT_FLOAT_EQ(caption->getScaleX(), 1);
    EXPECT_FALSE(caption->setItemText(0, name("x")));
    EXPECT_FLOAT_EQ(caption->getItemTextColor(0).red, 1);
}

TEST_F(ProjCompoundCaptionTest, ClipCompoundCaptionFollowsItsClip)
{
    CVxProjVideoClip* clip = addStill(1000000, 6000000);
    CVxRefPtr<CVxAppFxInstance> own = storyboard();
    CVxRefPtr<CVxProjClipCompoundCaption> caption(new CVxProjClipCompoundCaption(
        clip, own.get(), name("P"), name("/r/compoundcaption/P"), CVxString(), two(), {}, &context));
    for (const SVxCompoundCaptionItem& entry : caption->items())
        effects.push_back(entry.effect);
    // The start counts from the beginning of the clip, not of the timeline, and -1 leaves the end
    // open.
    caption->setRange(500000, -1);
    caption->onClipChanged();
    // Worked out from the clip's own points, as the caption has to do it. A clip 6000000 long
    // would leave 5500000, written as 5500.
    const std::int64_t length = clip->getOutPoint() - clip->getInPoint() - 500000;
    const std::string expected = "clipDuration=\"" + std::to_string(length / 1000) + "\"";
    EXPECT_NE(caption->items()[0].effect->getStringParam("Description String").toStdString().find(expected),
        std::string::npos)
        << expected;
    caption->detach(&context);
}

} // namespace
