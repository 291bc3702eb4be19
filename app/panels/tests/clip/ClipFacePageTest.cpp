// The clip panel's Face page: switching the face on puts the face effect on the clip, and a clip
// with no face in it goes on showing in the timeline's picture as it did without it.
#include "ClipEditPanelTesting.h"

#include "CTNEngineManager.h"
#include "VxImageDifference.h"

#include <QToolButton>

namespace {

class ClipFacePageTest : public CTNClipEditPanelTest { };

TEST_F(ClipFacePageTest, SwitchingTheFaceOnLeavesTheClipShowing)
{
    // The main row's first clip, after the overlay clip has ended above it.
    onMainRow = true;
    select();
    constexpr std::int64_t kTime = 1750000;
    const QImage before = CTNEngineManager::instance()->grabImageFromTimeline(timeline.data(), kTime, 1, 1, 0);
    ASSERT_FALSE(before.isNull());
    ASSERT_GT(VxMeanColourLevel(before), 20.0);
    clickAsUser(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(5));
    clickAsUser(control<QPushButton>("btn_switch"));
    ASSERT_EQ(clip()->getFxCount(), 1);
    EXPECT_EQ(clip()->getFxByIndex(0)->getAttachment(QStringLiteral("default_face")), QLatin1String("true"));
    const QImage after = CTNEngineManager::instance()->grabImageFromTimeline(timeline.data(), kTime, 1, 1, 0);
    EXPECT_FALSE(saveScreenshot(host.get(), "face-on").isEmpty());
    EXPECT_FALSE(saveScreenshot(before, "picture-before").isEmpty());
    EXPECT_FALSE(saveScreenshot(after, "picture-face-on").isEmpty());
    EXPECT_LT(VxMeanColourDifference(after, before), 2.0);
}

} // namespace
