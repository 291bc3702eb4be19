/*
 * Checks the watermark, a single effect described by a storyboard text that setWatermark builds
 * from its arguments. The effect can be read back at once, but it joins the render items only when
 * the engine takes a copy of the timeline. From then on it is found by item id and spans the whole
 * 3 s. An empty source leaves the previous watermark in place, and detaching the timeline drops
 * it.
 */
#include "CVxEngineTimelineBuilder.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"
#include "SVxTimelineCallback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A timeline 3 s long.
struct ProjTimelineWatermarkTest : ProjClipFixture {
    ProjTimelineWatermarkTest() { addStill(0, 3000000); }
};

TEST_F(ProjTimelineWatermarkTest, WatermarkTakesItsNameAsTextAndDrawsOverTheNextCopy)
{
    const CVxString name = CVxString::fromUtf8("mark %4 \"<b>\".png");
    // The name holds what could break the text: a placeholder-like "%4", quotes and angle
    // brackets. The two offsets cover a whole number, written as -540 with no decimals, and a
    // fraction, 310.5.
    ASSERT_TRUE(timeline->setWatermark(1280, 720, name, 200, 100, -540.0f, 310.5f, CVxString("/assets"), 0.5f));
    CVxRefPtr<CVxAppFxInstance> watermark = timeline->getWatermarkEffect();
    ASSERT_TRUE(watermark);
    const std::string description = watermark->getStringParam("Description String").toStdString();
    EXPECT_NE(description.find("<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">"), std::string::npos);
    // Filled in one pass: the "%4" in the name is not the width, and the quotes stay inside it.
    EXPECT_NE(description.find("source=\"mark %4 &quot;&lt;b&gt;&quot;.png\" width=\"200\" height=\"100\""),
        std::string::npos)
        << description;
    EXPECT_NE(description.find("value=\"-540\""), std::string::npos);
    EXPECT_NE(description.find("value=\"310.5\""), std::string::npos);
    EXPECT_DOUBLE_EQ(watermark->getFloatParam("Track Opacity"), 0.5);
    EXPECT_EQ(watermark->getStringParam("Resource Dir"), CVxString("/assets"));

    // Until the engine copies the timeline again the watermark is not drawn.
    std::vector<std::int64_t> ids;
    timeline->timelineCallback()->collectRenderItems(&ids);
    EXPECT_TRUE(ids.empty());
    // Taking the copy is what puts the watermark among the render items, so the lookup by id below
    // has to come after it.
    ASSERT_EQ(renderItemsOfACopy(), std::vector<std::int64_t> { watermark->itemId() });
    SVxEffectQueryInfo info;
    ASSERT_TRUE(timeline->timelineCallback()->getItemInfo(watermark->itemId(), &info));
    EXPECT_EQ(info.itemKind, 0);
    EXPECT_EQ(info.inPoint, 0);
    EXPECT_EQ(info.outPoint, 3000000);
    EXPECT_EQ(info.instance.get(), watermark.get());
}

TEST_F(ProjTimelineWatermarkTest, EmptySourceIsRefusedAndKeepsTheWatermark)
{
    ASSERT_TRUE(timeline->setWatermark(1280, 720, CVxString("a.png"), 10, 10, 0, 0, CVxString(), 1.0f));
    CVxRefPtr<CVxAppFxInstance> kept = timeline->getWatermarkEffect();
    // Starts as true so that only the call itself can turn it false.
    bool set = true;
    const std::string log = debugOutputOf(
        [&] { set = timeline->setWatermark(1280, 720, CVxString(), 10, 10, 0, 0, CVxString(), 1.0f); });
    EXPECT_FALSE(set);
    EXPECT_NE(log.find("watermark desc string is empty"), std::string::npos) << log;
    // The same instance must still be there, not an equal one built anew.
    EXPECT_EQ(timeline->getWatermarkEffect().get(), kept.get());
    timeline->detach(&context);
    EXPECT_FALSE(timeline->getWatermarkEffect());
    EXPECT_FALSE(timeline->setWatermark(1280, 720, CVxString("a.png"), 10, 10, 0, 0, CVxString(), 1.0f));
}

} // namespace
