/*
 * Checks a small cache of text layouts and the positioner that maps laid-out text into the scene.
 * The cache tests share one layout among several requests, so they tell entries apart by request
 * and compare layout pointers only where identity matters. The positioner test builds tracks from
 * attribute strings and compares a framed caption with a free one under the same render scale.
 */
#include "CVxStoryboardCaptionLayouts.h"
#include "TextTrackTesting.h"
#include "VxTextTrackPositioner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SVxTextLayoutRequest RequestOf(const std::string& text)
{
    SVxTextLayoutRequest request;
    request.text = CVxString::fromUtf8(text.c_str());
    request.font.family = CVxString(kLatinFamily);
    request.font.fontSize = 256;
    return request;
}

TEST(CVxStoryboardCaptionLayoutsTest, KeepsTheEightMostRecentlyAddedOrFound)
{
    const auto layout = makeTestLayout({ "A" });
    // Each round starts with a full cache. Without the lookup, "text 0" is oldest and the ninth
    // add drops it; with it, "text 0" moves to the front and "text 1" goes instead.
    for (const bool findFirst : { false, true }) {
        CVxStoryboardCaptionLayouts layouts;
        for (int i = 0; i < 8; ++i)
            layouts.Add(RequestOf("text " + std::to_string(i)), layout.get());
        if (findFirst)
            EXPECT_TRUE(layouts.Find(RequestOf("text 0")));
        layouts.Add(RequestOf("text 8"), layout.get());
        EXPECT_EQ(layouts.Size(), 8u);
        EXPECT_EQ(bool(layouts.Find(RequestOf("text 0"))), findFirst);
        EXPECT_EQ(bool(layouts.Find(RequestOf("text 1"))), !findFirst);
        EXPECT_EQ(layouts.Find(RequestOf("text 8")).get(), layout.get());
    }
}

TEST(CVxStoryboardCaptionLayoutsTest, AnEqualRequestKeepsItsFirstLayout)
{
    const auto first = makeTestLayout({ "A" });
    const auto second = makeTestLayout({ "B" });
    CVxStoryboardCaptionLayouts layouts;
    layouts.Add(RequestOf("same"), first.get());
    layouts.Add(RequestOf("same"), second.get());
    EXPECT_EQ(layouts.Size(), 1u);
    EXPECT_EQ(layouts.Find(RequestOf("same")).get(), first.get());
    // Nothing of the second stays behind to push out entries later.
    for (int i = 0; i < 7; ++i)
        layouts.Add(RequestOf("other " + std::to_string(i)), second.get());
    // "same" and the seven others make exactly eight entries, so the oldest one must still be
    // held.
    EXPECT_EQ(layouts.Find(RequestOf("same")).get(), first.get());
    layouts.Clear();
    EXPECT_EQ(layouts.Size(), 0u);
    EXPECT_FALSE(layouts.Find(RequestOf("same")));
}

TEST(VxTextTrackPositionerTest, FrameCaptionsCarryTheRenderScaleFreeCaptionsDoNot)
{
    const CTestTextTrack frame("height=\"128\" frameCaption=\"1\" frameLeft=\"-100\" frameTop=\"80\"");
    const CTestTextTrack free("height=\"128\" posX=\"30\" posY=\"-20\" alignX=\"left\" alignY=\"top\"");
    ASSERT_TRUE(frame.text() && free.text());
    ASSERT_TRUE(frame.text()->frameCaption);
    const CVxRectF box { 0, 0, 400, 100 };
    const auto framed = CreateTextTrackPositioner(*frame.text(), 256, box, 3);
    const auto anchored = CreateTextTrackPositioner(*free.text(), 256, box, 3);
    // The track height over the layout font size gives 128 / 256 = 0.5; the framed caption
    // multiplies that by the render scale 3, the free one does not.
    EXPECT_FLOAT_EQ(framed->scale(), 1.5f);
    EXPECT_FLOAT_EQ(anchored->scale(), 0.5f);
    // The layout's origin lands on the frame's top-left corner.
    const CVxPointF origin = framed->mapPoint({ 0, 0 });
    EXPECT_FLOAT_EQ(origin.x, -100);
    EXPECT_FLOAT_EQ(origin.y, 80);
}

} // namespace
