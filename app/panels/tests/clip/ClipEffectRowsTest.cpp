// The Base sub-page's effect and filter rows: shown for the clip's tagged effect and filter, and
// their delete buttons one step each.
#include "ClipEditPanelTesting.h"

#include <QLabel>

namespace {

// Puts a tagged filter and a tagged effect on the clip, then deletes each through its row's
// button. The tag attachments on the raw effects and the two flags on the timeline item have to
// agree, so the checks read both, along with the rows themselves. SetUp adds everything outside
// the command manager, which leaves the two deletes as the only steps to undo.
class ClipEffectRowsTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        CTNClipEditPanelTest::SetUp();
        // A filter and an effect as the browser's drops tag them.
        clip()->appendRawBuiltinFx("Sharpen")->setAttachment("TagFilter", "Crisp");
        clip()->appendRawBuiltinFx("Tint")->setAttachment("TagEffect", "Glow");
        view()->hasTaggedFilter = true;
        view()->hasTaggedEffect = true;
        // The base SetUp selected the clip before it had tags, so it is selected again for the
        // rows to appear.
        select();
    }
    // isHidden tells whether the row itself was hidden, whatever the state of the pages around it.
    bool shown(const char* name) const { return !control<QWidget>(name)->isHidden(); }
    int tagged(const char* tag) const
    {
        int count = 0;
        // The bool adds 1 for each raw effect whose attachment under the tag isn't empty.
        for (int index = 0; index < clip()->getRawFxCount(); ++index)
            count += !clip()->getRawFxByIndex(index)->getAttachment(tag).isEmpty();
        return count;
    }
};

TEST_F(ClipEffectRowsTest, EachDeleteIsOneStepAndTheRowsFollowTheClip)
{
    EXPECT_TRUE(shown("widget_Filter"));
    EXPECT_TRUE(shown("widget_effect"));
    EXPECT_TRUE(shown("edit_line_top"));
    EXPECT_EQ(control<QLabel>("lable_filterName")->text(), "Crisp");
    EXPECT_FALSE(saveScreenshot(host.get(), "effect-and-filter").isEmpty());
    int keyframeNotices = 0;
    QObject::connect(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::signalKeyFrameChange,
        panel(), [&keyframeNotices] { ++keyframeNotices; });
    const SGesture gestures[] = {
        { "filter", [&] { clickAsUser(control<QPushButton>("btnFilterDelete")); },
            [&] {
                EXPECT_EQ(tagged("TagFilter"), 0);
                EXPECT_EQ(tagged("TagEffect"), 1);
                EXPECT_FALSE(shown("widget_Filter"));
                EXPECT_FALSE(shown("slider_filterStrength"));
                EXPECT_FALSE(shown("edit_line_top"));
                EXPECT_FALSE(view()->hasTaggedFilter);
                EXPECT_TRUE(view()->hasTaggedEffect);
                // Deleting the filter must also send the keyframe notice; how many times is left
                // open.
                EXPECT_GT(keyframeNotices, 0);
            } },
        { "effect", [&] { clickAsUser(control<QPushButton>("btnEffectDelete")); },
            [&] {
                EXPECT_EQ(tagged("TagEffect"), 0);
                EXPECT_FALSE(shown("widget_effect"));
                EXPECT_FALSE(view()->hasTaggedEffect);
            } },
    };
    runThrough(gestures, std::size(gestures));
    // runThrough ends with every step undone, so both the flag and the row must be back.
    EXPECT_TRUE(view()->hasTaggedFilter) << "undo marks the item again";
    EXPECT_TRUE(shown("widget_Filter"));
}

} // namespace
