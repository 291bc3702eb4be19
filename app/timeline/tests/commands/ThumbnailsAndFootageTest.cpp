// What the edit commands keep for the views they put on the timeline and take off it: a
// reference on a still's thumbnail for each view of it, and the template footage groups.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNCommandManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TimelineEditorTesting.h"

#include <QTest>

namespace {

// Follows what the shared widget manager keeps while clips are added, split, deleted and marked.
// The first test reads the reference count of one picture's thumbnail after each edit, undo and
// redo. The group tests set a ratio on the bridge, put a footage id on clips of the main track and
// register it with the manager under that ratio, then check which clips and lists still hold it.
// The last test checks that a mark set on one selected clip reaches the other.
class ThumbnailsAndFootageTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    }
    CTNTimelineWidgetManager* manager() const { return CTNTimelineWidgetManager::getInstance(); }
    int references() const { return manager()->imageThumbnailReferences(picturePath()); }
    // A failed assertion only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void undo() { ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr); }
    void redo() { ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr); }
};

TEST_F(ThumbnailsAndFootageTest, AStillsThumbnailIsHeldOnceForEachOfItsViewsOnTheTimeline)
{
    auto still = QSharedPointer<CTNClipData>::create();
    still->filePath = picturePath();
    still->isImage = CTNClipData::isPictureFile(still->filePath);
    ASSERT_TRUE(still->isImage);
    still->trimOut = 1000;
    still->mediaLength = 1000;
    // The range is 1000 long, the same as trimOut and mediaLength.
    still->setTimeRange(300, 1300, false);
    const int row = firstRowOfKind(CTNTrackWidget::kVideoRow);
    const auto add = QSharedPointer<CTNCmdAddClip>::create(list.get(), still, row, 0, false);
    // Has to be set before execute(), which carries the command out.
    add->setNewRow(0);
    ASSERT_TRUE(execute(add));
    EXPECT_EQ(references(), 1);
    // Loaded on a worker.
    QTRY_COMPARE_WITH_TIMEOUT(manager()->getImageThumbnail(picturePath()).size(), QSize(60, 34), 20000);
    ASSERT_NO_FATAL_FAILURE(undo());
    EXPECT_EQ(references(), 0);
    // With the last reference gone the picture itself is dropped, not just the count.
    EXPECT_TRUE(manager()->getImageThumbnail(picturePath()).isNull());
    ASSERT_NO_FATAL_FAILURE(redo());
    EXPECT_EQ(references(), 1);

    // The still's new row sits where the drop asked for one.
    ASSERT_EQ(list->trackWidgetAt(row)->getClipDataByIndex(0), still.data());
    // The split leaves two views of one picture, and each holds a reference of its own.
    ASSERT_TRUE(split(row, 0, 800));
    EXPECT_EQ(references(), 2);
    ASSERT_NO_FATAL_FAILURE(undo());
    EXPECT_EQ(references(), 1);
    ASSERT_NO_FATAL_FAILURE(redo());
    EXPECT_EQ(references(), 2);
    // Back to a single view, so that the delete below takes the last one and the count falls to 0.
    ASSERT_NO_FATAL_FAILURE(undo());

    ASSERT_TRUE(deleteItem(row, 0));
    EXPECT_EQ(references(), 0);
    ASSERT_NO_FATAL_FAILURE(undo());
    EXPECT_EQ(references(), 1);
}

TEST_F(ThumbnailsAndFootageTest, AFootageGroupLeftWithOneClipDissolves)
{
    const QString ratio = QStringLiteral("16v9");
    bridge()->setCurrentRatio(ratio);
    CTNTrackWidget* main = list->mainTrackWidget();
    for (const int index : { 0, 1 })
        main->getClipDataByIndex(index)->setFootageId(QStringLiteral("footage0"));
    // The manager's list is separate from the ids on the clips, so the test fills both and later
    // expects both to be cleared.
    manager()->addFootageId(ratio, QStringLiteral("footage0"));
    ASSERT_EQ(manager()->footageIds(ratio).size(), 1);

    ASSERT_TRUE(deleteItem(mainRow(), 0));
    // The clip that was at index 1 has moved up to 0 after the delete.
    EXPECT_EQ(main->getClipDataByIndex(0)->getFootageId(), QString()) << "the group's last clip kept its id";
    EXPECT_TRUE(manager()->footageIds(ratio).isEmpty());
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(ThumbnailsAndFootageTest, UncheckingAClipsMarkTakesItOutOfItsGroupWhichDissolvesWhenOneIsLeft)
{
    const QString group = QStringLiteral("footage0");
    const QString ratio = QStringLiteral("16v9");
    bridge()->setCurrentRatio(ratio);
    struct SCase {
        const char* name;
        int members;
        // The clips that keep the id after the first is unchecked.
        QList<int> kept;
    };
    // Unchecking one of two leaves a single member, so no clip keeps the id; one of three leaves
    // clips 1 and 2 in the group. Both cases use the same timeline, so each sets the ids of all
    // three clips afresh.
    for (const SCase& test : { SCase { "two", 2, {} }, SCase { "three", 3, { 1, 2 } } }) {
        CTNTrackWidget* main = list->mainTrackWidget();
        for (int index = 0; index < 3; ++index)
            main->getClipDataByIndex(index)->setFootageId(index < test.members ? group : QString());
        manager()->addFootageId(ratio, group);
        // A loop of its own, run once all the ids and the manager's entry are in place.
        for (int index = 0; index < test.members; ++index)
            main->getClipDataByIndex(index)->updateTemplateGroup();

        CTNClipData* first = main->getClipDataByIndex(0);
        list->on_templateEditChecked(false, first);
        EXPECT_FALSE(first->footageReplaceable) << test.name;
        EXPECT_EQ(first->getModelClip()->getAttachment(QStringLiteral("ZVTemplate-FootageCanReplace")),
            QStringLiteral("false"));
        QList<int> kept;
        for (int index = 0; index < 3; ++index)
            if (main->getClipDataByIndex(index)->getFootageId() == group)
                kept.append(index);
        EXPECT_EQ(kept, test.kept) << test.name;
        EXPECT_TRUE(first->templateGroupLabel.isEmpty()) << test.name;
        EXPECT_TRUE(list->frozenTrackWidget()->getClipDataByIndex(0)->templateGroupLabel.isEmpty()) << test.name;
        // The manager should list the group only while clips keep the id: not for "two", but still
        // for "three".
        EXPECT_EQ(manager()->footageIds(ratio).contains(group), !test.kept.isEmpty()) << test.name;
        EXPECT_EQ(list->getClipDatasByFootageId(group).size(), test.kept.size()) << test.name;
    }
}

TEST_F(ThumbnailsAndFootageTest, CheckingOneSelectedClipMarksEverySelectedOne)
{
    CTNTrackWidget* main = list->mainTrackWidget();
    CTNClipData* overlay = list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kVideoRow))->getClipDataByIndex(0);
    // Both start unmarked, so a mark found on them later must come from the one call with true.
    for (CTNClipData* view : { main->getClipDataByIndex(0), overlay })
        list->on_templateEditChecked(false, view);
    manager()->addSelectedClipData(main->getClipDataByIndex(0));
    manager()->addSelectedClipData(overlay);
    // Only the overlay clip is passed; the main track's clip can get its mark only through the
    // selection.
    list->on_templateEditChecked(true, overlay);
    for (CTNClipData* view : { main->getClipDataByIndex(0), overlay }) {
        EXPECT_TRUE(view->footageReplaceable);
        EXPECT_EQ(view->getModelClip()->getAttachment(QStringLiteral("ZVTemplate-FootageCanReplace")),
            QStringLiteral("true"));
    }
    // The unselected clip must not read "true"; a missing attachment passes as well as "false".
    EXPECT_FALSE(
        main->getClipDataByIndex(1)->getModelClip()->getAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"))
        == QStringLiteral("true"));
}

} // namespace
