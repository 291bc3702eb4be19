/*
 * Checks that captions added to a clip reach the engine with the right range and drawing order.
 * They go in through the clip and are looked up again by item id through its callback. At the end
 * the clip leaves its track and the same callback is asked once more.
 */
#include "CVxProjClipCaption.h"
#include "ProjClipFixture.h"
#include "SVxEffectQueryInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ProjClipCaptionAddTest = ProjClipFixture;

TEST_F(ProjClipCaptionAddTest, ClipCaptionsRunFromTheClipsStartAndAreDrawnOverItsEffects)
{
    CVxProjVideoClip* clip = addStill(0, 4000000);
    // Held, so that its callback outlives its removal from the track.
    clip->addRef();
    const CVxRefPtr<CVxProjVideoClip> held(clip);
    CVxRefPtr<CVxProjVideoFx> blur;
    ASSERT_TRUE(clip->appendBuiltinFx("Box Blur", &blur));
    CVxRefPtr<CVxProjClipCaption> upper;
    CVxRefPtr<CVxProjClipCaption> lower;
    ASSERT_TRUE(clip->addCaption(CVxString("A"), 0, -1, false, CVxString(), &upper));
    ASSERT_TRUE(clip->addModularCaption(CVxString("B"), 1000000, 500000, &lower));
    // The -1 given as A's length means up to the clip's end, but a start of -1 is refused, and so
    // is a length of zero.
    EXPECT_FALSE(clip->addCaption(CVxString("C"), -1, 1000, false, CVxString()));
    EXPECT_FALSE(clip->addCaption(CVxString("C"), 0, 0, false, CVxString()));
    upper->setZValue(2.0f);
    lower->setZValue(1.0f);
    // The whole clip: 4 s.
    EXPECT_NE(upper->captionEffect()->getStringParam("Description String").toStdString().find("clipDuration=\"4000\""),
        std::string::npos);

    SVxClipCallback* callback = clip->clipCallback();
    std::vector<std::int64_t> ids;
    callback->getFilterIds(&ids, true);
    const std::int64_t upperId = upper->effectInstance()->itemId();
    const std::int64_t lowerId = lower->effectInstance()->itemId();
    // The effect comes first, then the captions by rising z value: B at 1 precedes A at 2,
    // although A was added first.
    EXPECT_EQ(ids, (std::vector<std::int64_t> { blur->effectInstance()->itemId(), lowerId, upperId }));
    SVxEffectQueryInfo info;
    ASSERT_TRUE(callback->getFilterInfo(lowerId, &info, true));
    EXPECT_TRUE(info.caption);
    EXPECT_EQ(info.inPoint, 1000000);
    EXPECT_EQ(info.outPoint, 1500000);
    ASSERT_TRUE(callback->getFilterInfo(upperId, &info, true));
    // An open end is passed on as -1, not turned into the clip's 4000000.
    EXPECT_EQ(info.outPoint, -1);

    // Leaving the timeline takes the captions with the clip, and the engine no longer finds them.
    ASSERT_TRUE(videoTrack->removeClip(0, false));
    EXPECT_TRUE(upper->isDetached());
    EXPECT_FALSE(callback->getFilterInfo(upperId, &info, true));
}

} // namespace
