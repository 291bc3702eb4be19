// The clip edit panel's commands over the rows of a real timeline, with a panel that records
// what they ask of it: each undone and made again against the model, the panel back on the page
// of the edit and told what changed.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdAddDelClipFx.h"
#include "CTNCmdApplyClipAnimation.h"
#include "CTNCmdClipAnimation.h"
#include "CTNCmdClipEdit.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "RecordingPanels.h"
#include "STNCopyData.h"
#include "TimelineEditorTesting.h"

namespace {

// The tests change the model through edit(), hand the resulting record to a command, and then read
// panel.calls to see what undo and redo asked of the panel.
class ClipPropertyCommandsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        list->setFrozenShown(true);
    }

    CTNClipData* viewAt(int row, int index) const { return list->trackWidgetAt(row)->getClipDataByIndex(index); }
    // The view must exist, so the index has to be valid for the row. Looking the clip up on each
    // call matters here, because undo and redo can make the model clip again and leave an older
    // pointer behind.
    CTNVideoClip* clipAt(int row, int index) const
    {
        return qobject_cast<CTNVideoClip*>(viewAt(row, index)->getModelClip());
    }
    CTNVideoClipFilter* propertyOf(int row, int index) const { return clipAt(row, index)->getPropertyVideoFx(); }

    // The snapshots around a change that the panel makes, on the page and sub-page of the panel.
    STNPanelEdit edit(int row, int index, const QString& page, const QString& subPage, const std::function<void()>& change)
    {
        // The change is made by the callback between two snapshots, not by a command. A command
        // given this record therefore finds the model already changed in its first run.
        STNPanelEdit record;
        record.row = row;
        record.index = index;
        record.page = panel.page(page);
        // An empty name means the page has no sub-page, which the record holds as null.
        record.subPage = subPage.isEmpty() ? nullptr : panel.page(subPage);
        CTNTrackWidget* widget = list->trackWidgetAt(row);
        // The fatal ASSERT macros cannot be used in a function that returns a value, so a failed
        // copy is reported and the record is still returned.
        EXPECT_TRUE(list->copy(widget, *viewAt(row, index), &record.before));
        change();
        EXPECT_TRUE(list->copy(widget, *viewAt(row, index), &record.after));
        return record;
    }

    CRecordingClipEditPanel panel;
};

TEST_F(ClipPropertyCommandsTest, AnEditOnEachPageIsUndoneAndTheRecordedPageIsShownAndTold)
{
    // Puts a transition next to the edited clip, so the state comparison below also notices if
    // making the clip again loses it.
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 600));
    struct SCase {
        const char* page;
        const char* subPage;
        QStringList told;
    };
    // The last column holds the calls expected after the page is shown. The 3 in "bounding clip 3"
    // is the number passed to the command below.
    const SCase cases[] = {
        { "pageFrame", "pageFrame_Base", { "refresh pageFrame_Base", "bounding clip 3" } },
        { "pageFrame", "pageFrame_Matting", { "refresh pageFrame_Matting", "base" } },
        { "pageFrame", "pageFrame_Background", { "refresh pageFrame_Background", "base" } },
        { "pageAudio", "", { "refresh pageAudio", "audio", "speed" } },
        { "pageSpeed", "", { "refresh pageSpeed", "speed" } },
        { "pageFace", "", { "refresh pageFace", "face" } },
        { "pageAdjust", "", { "refresh pageAdjust", "adjust" } },
    };
    // Goes down by 0.1 per case, from 0.8 to 0.2, so each edit really changes the value. The steps
    // add up in float, hence the tolerance in the comparisons.
    float opacity = 0.9f;
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.subPage[0] ? test.subPage : test.page);
        panel.calls.clear();
        const double old = propertyOf(mainRow(), 1)->getFloatVal("Opacity");
        opacity -= 0.1f;
        const STNPanelEdit record
            = edit(mainRow(), 1, test.page, test.subPage, [&] { propertyOf(mainRow(), 1)->setFloatVal("Opacity", opacity); });
        // Taken with the edit in force, as the state that each redo has to reach again.
        const QString state = modelState();
        ASSERT_TRUE(execute(QSharedPointer<CTNCmdClipEdit>::create(list.get(), &panel, record, 3, 0, 0)));
        // The first run tells the panel nothing, since the panel made the change itself.
        EXPECT_TRUE(panel.calls.isEmpty());
        // A dash marks a page without a sub-page: "show pageFrame pageFrame_Base" but "show
        // pageAudio -".
        const QString shown = QStringLiteral("show %1 %2").arg(test.page, test.subPage[0] ? test.subPage : "-");
        for (int round = 0; round < 3; ++round) {
            // The user went to another page meanwhile.
            panel.shownPage = panel.page("pageAnimation");
            panel.calls.clear();
            CTNCommandManager::instance()->undo();
            EXPECT_NEAR(propertyOf(mainRow(), 1)->getFloatVal("Opacity"), old, 1e-6);
            // The order counts: the page has to be shown before it is told to refresh.
            EXPECT_EQ(panel.calls, QStringList { shown } + test.told);
            // Cleared between the two steps so that the calls of undo are not taken for those of
            // redo.
            panel.calls.clear();
            CTNCommandManager::instance()->redo();
            EXPECT_NEAR(propertyOf(mainRow(), 1)->getFloatVal("Opacity"), opacity, 1e-6);
            // Already on the page: it is not shown again.
            EXPECT_EQ(panel.calls, test.told);
            // The clip made again keeps its place and the transition beside it.
            EXPECT_EQ(modelState(), state);
            ASSERT_TRUE(rowsAgreeWithModel());
        }
        EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->isClipSelected(viewAt(mainRow(), 1)));
    }
}

TEST_F(ClipPropertyCommandsTest, AMaskEditTellsTheTypeInForce)
{
    // Collects the mask types in the order they are signalled; the signal's second argument plays
    // no part here.
    std::vector<int> told;
    QObject::connect(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::signalMaskchange,
        list.get(), [&told](int type, bool) { told.push_back(type); });
    const STNPanelEdit record = edit(firstRowOfKind(CTNTrackWidget::kVideoRow), 0, "pageFrame", "pageFrame_Mask",
        [&] { propertyOf(firstRowOfKind(CTNTrackWidget::kVideoRow), 0)->setFloatVal("Opacity", 0.5); });
    // The last two arguments are the mask types before and after the edit, 1 and 4.
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdClipEdit>::create(list.get(), &panel, record, 0, 1, 4)));
    CTNCommandManager::instance()->undo();
    CTNCommandManager::instance()->redo();
    CTNCommandManager::instance()->undo();
    // Three signals for undo, redo and undo. The first run adds none, or the list would start with
    // one more entry.
    EXPECT_EQ(told, (std::vector<int> { 1, 4, 1 }));
}

TEST_F(ClipPropertyCommandsTest, AnimationsAreTakenBackWithTheKindTheyHad)
{
    // An in animation applied to a clip that had none.
    const STNPanelEdit record = edit(mainRow(), 0, "pageAnimation", "", [&] {
        propertyOf(mainRow(), 0)->setFloatVal("Package Effect Out", 500000);
    });
    // The last two arguments are the animation kinds before and after: undo shows 4 and redo shows
    // 5.
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdApplyClipAnimation>::create(list.get(), &panel, record, 4, 5)));
    panel.shownPage = panel.page("pageAnimation");
    CTNCommandManager::instance()->undo();
    EXPECT_DOUBLE_EQ(propertyOf(mainRow(), 0)->getFloatVal("Package Effect Out"), 0);
    // The calls were not cleared after the command ran, so this also proves that its first run was
    // silent. No show call appears because the animation page is already the one shown.
    EXPECT_EQ(panel.calls, (QStringList { "animation shown 4", "animation clip 4" }));
    panel.calls.clear();
    CTNCommandManager::instance()->redo();
    EXPECT_DOUBLE_EQ(propertyOf(mainRow(), 0)->getFloatVal("Package Effect Out"), 500000);
    EXPECT_EQ(panel.calls, (QStringList { "animation shown 5", "animation clip 5" }));
    EXPECT_TRUE(rowsAgreeWithModel());

    // The length of an out animation of 1.5 s on a clip of 2 s: written by the first run.
    CTNVideoClipFilter* fx = propertyOf(mainRow(), 2);
    // An out animation ends with the clip, so it starts at 2000000 - 1500000 = 500000 and ends at
    // 2000000.
    const QJsonObject newValues = CTNCmdClipAnimation::lengthValues(6, 1.5, 2000000);
    EXPECT_EQ(newValues, (QJsonObject { { "Package2 Effect In", 500000.0 }, { "Package2 Effect Out", 2000000.0 } }));
    // Read before the command runs, because unlike the edits above its first run writes the new
    // values.
    const QJsonObject oldValues { { "Package2 Effect In", fx->getFloatVal("Package2 Effect In") },
        { "Package2 Effect Out", fx->getFloatVal("Package2 Effect Out") } };
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdClipAnimation>::create(
        list.get(), &panel, mainRow(), 2, 6, oldValues, newValues, panel.page("pageAnimation"), nullptr)));
    // The check stands at the head of the loop, so the first pass sees the result of the first run
    // and later passes that of a redo. One fx pointer serves throughout, as the values change on
    // the same effect.
    for (int round = 0; round < 3; ++round) {
        EXPECT_DOUBLE_EQ(fx->getFloatVal("Package2 Effect In"), 500000);
        EXPECT_DOUBLE_EQ(fx->getFloatVal("Package2 Effect Out"), 2000000);
        CTNCommandManager::instance()->undo();
        EXPECT_DOUBLE_EQ(fx->getFloatVal("Package2 Effect In"), oldValues["Package2 Effect In"].toDouble());
        EXPECT_DOUBLE_EQ(fx->getFloatVal("Package2 Effect Out"), oldValues["Package2 Effect Out"].toDouble());
        CTNCommandManager::instance()->redo();
    }
    // The length of an audio clip's animation is refused and not recorded.
    const int audioRow = firstRowOfKind(CTNTrackWidget::kAudioRow);
    // The new values are valid ones, so the refusal comes from the kind of clip.
    EXPECT_FALSE(execute(QSharedPointer<CTNCmdClipAnimation>::create(
        list.get(), &panel, audioRow, 0, 5, QJsonObject(), newValues, panel.page("pageAnimation"), nullptr)));
}

TEST_F(ClipPropertyCommandsTest, UndoingADroppedTaggedFilterClearsTheMarksOfBothMainRows)
{
    const STNPanelEdit record = edit(mainRow(), 1, "", "", [&] {
        CTNVideoClipFilter* fx = clipAt(mainRow(), 1)->insertRawBuiltinFx(QStringLiteral("Gaussian Blur"), 0);
        // A fatal failure here leaves only the lambda, so the test itself goes on.
        ASSERT_NE(fx, nullptr);
        fx->setAttachment(QStringLiteral("TagFilter"), QStringLiteral("blur"));
    });
    STNPanelEdit dropped = record;
    // A dropped filter comes from no panel page, yet edit() always asks the panel for one. The
    // page is therefore cleared, and the command gets a null panel as well.
    dropped.page = nullptr;
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdAddDelClipFx>::create(list.get(), nullptr, dropped)));
    // The view of the same clip in the other main row. It is fetched once, so the marks are
    // expected to change on this very view while the model clip is made again.
    CTNClipData* twin = list->otherMainTrackWidget(list->mainTrackWidget())->getClipDataByIndex(1);
    for (int round = 0; round < 3; ++round) {
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(clipAt(mainRow(), 1)->getRawFxCount(), 0);
        // Both views must follow the model; a mark left on either would announce a filter that the
        // clip no longer has.
        EXPECT_FALSE(viewAt(mainRow(), 1)->hasTaggedFilter);
        EXPECT_FALSE(twin->hasTaggedFilter);
        CTNCommandManager::instance()->redo();
        ASSERT_EQ(clipAt(mainRow(), 1)->getRawFxCount(), 1);
        EXPECT_EQ(clipAt(mainRow(), 1)->getRawFxByIndex(0)->getAttachment("TagFilter"), "blur");
        EXPECT_TRUE(viewAt(mainRow(), 1)->hasTaggedFilter);
        EXPECT_TRUE(twin->hasTaggedFilter);
        // The tag is a filter's, so the separate mark for effects has to stay off.
        EXPECT_FALSE(viewAt(mainRow(), 1)->hasTaggedEffect);
        EXPECT_TRUE(rowsAgreeWithModel());
    }
}

} // namespace
