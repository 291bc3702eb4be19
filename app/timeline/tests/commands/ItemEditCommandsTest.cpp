// The caption, sticker and preview edits of items in the editor's rows, with panels that record
// what they hear: each undone and made again, the item's panel told.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdCaptionEdit.h"
#include "CTNCmdClipEditBaseFx.h"
#include "CTNCmdGraphicsItem.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "RecordingPanels.h"
#include "TimelineEditorTesting.h"

namespace {

// Checks that undo and redo of panel edits put an item's saved state back and tell the right
// panel. The panels are recorders that write what they are told as strings into a list, so a test
// can compare both the content and the order of the calls. The fixture lays two clips, a caption
// and a sticker in rows; edit() takes a snapshot, makes the change and takes another, and the
// command under test gets the pair. undoAndRedo() then steps the shared history back and forth
// while the test's own checks look at the item and the list.
class CRecordingItemPanels : public ITNCaptionEditPanel,
                             public ITNCompoundCaptionEditPanel,
                             public ITNStickerEditPanel,
                             public CRecordingPagedPanel {
public:
    // Gives back the page last shown or assigned, so a test can play a user who went elsewhere by
    // setting shownPage.
    void currentPages(QObject** page, QObject** subPage) const override
    {
        *page = shownPage;
        *subPage = shownSubPage;
    }
    // The page is kept as well as noted, so that currentPages agrees with it afterwards.
    void showPage(QObject* page, QObject* subPage) override
    {
        shownPage = page;
        shownSubPage = subPage;
        calls << QStringLiteral("show %1").arg(nameOf(page));
    }
    // The text is read at the moment of the call, so the noted string also shows that the caption
    // had its old or new text back before the panel was told.
    void emitCaptionChange(CTNTimelineCaption* caption, int operation) override
    {
        calls << QStringLiteral("caption %1 %2").arg(caption->getText()).arg(operation);
    }
    void emitCaptionAnimationChange(CTNTimelineCaption* caption, int kind) override
    {
        calls << QStringLiteral("caption animation %1 %2").arg(caption->getText()).arg(kind);
    }
    void emitCaptionChange(CTNTimelineCompoundCaption*, int operation) override
    {
        calls << QStringLiteral("compound %1").arg(operation);
    }
    void emitStickerChange(CTNTimelineSticker* sticker, int operation) override
    {
        // The scale is written as a double, and a test has to format its expected value the same
        // way for the strings to match.
        calls << QStringLiteral("sticker %1 %2").arg(double(sticker->getScale())).arg(operation);
    }
};

// The apply-to-all record of a bound caption's edit, heard in the panels' order.
class CRecordingSpread : public CTNSubCmdCaptionProportyApplyAll {
public:
    // Takes the panels' list instead of keeping one of its own, which puts its calls in sequence
    // with theirs.
    explicit CRecordingSpread(QStringList& calls)
        : m_calls(calls)
    {
    }
    bool redo() override
    {
        m_calls << QStringLiteral("spread redo");
        return true;
    }
    void undo() override { m_calls << QStringLiteral("spread undo"); }

private:
    // Borrowed, so the list has to outlive any command that can still call this record.
    QStringList& m_calls;
};

class ItemEditCommandsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createEmptyTimeline());
        ASSERT_TRUE(appendNamedClips(*timeline->getVideoTrackByIndex(1), videoPath(), { "a", "b" }));
        // The sticker has to be installed before addAnimatedSticker below asks for it by its id.
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        caption = timeline->addCaption(QStringLiteral("Hello"), 200000, 1000000, false, QString());
        ASSERT_NE(caption, nullptr);
        sticker = timeline->addAnimatedSticker(1500000, 1000000, kTestStickerId, false, false, QString());
        ASSERT_NE(sticker, nullptr);
        list->loadTimeline(timeline.data());
        // Their rows, each showing its item where it lies.
        putItemInNewRow(CTNTrackWidget::kStickerRow, STNClipViewFields::kSticker, *sticker);
        putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
        // The rows are numbered again, and the places read, only once both new rows are in, since
        // a row put in above another shifts it. The items' uiIndex would otherwise name the wrong
        // row.
        list->renumberRows();
        caption->uiIndex = placeOf(caption).first;
        sticker->uiIndex = placeOf(sticker).first;
        ASSERT_TRUE(rowsAgreeWithModel());
    }

    // The row and index of the view that shows the object.
    std::pair<int, int> placeOf(const QObject* object) const
    {
        // The first and the last row are passed over: of six rows, 1 to 4 are searched. An object
        // that no view shows gives -1 for both, so a test can check for row 1 or higher.
        for (int row = 1; row + 1 < list->rowCount(); ++row) {
            CTNTrackWidget* widget = list->trackWidgetAt(row);
            for (int index = 0; index < widget->getClipCount(); ++index) {
                const CTNClipData* view = widget->getClipDataByIndex(index);
                // first() must not be called on an empty list, so emptiness is tested ahead of it.
                if (!view->modelObjects.isEmpty() && view->modelObjects.first() == object)
                    return { row, index };
            }
        }
        return { -1, -1 };
    }

    // Both snapshots are taken at the same row and index, so the change has to leave the item in
    // its place. A failed snapshot fails the test but does not stop it, and the record is still
    // returned.
    STNPanelEdit edit(int row, int index, QObject* page, const std::function<void()>& change)
    {
        STNPanelEdit record;
        record.row = row;
        record.index = index;
        record.page = page;
        EXPECT_TRUE(snapshot(row, index, &record.before));
        change();
        EXPECT_TRUE(snapshot(row, index, &record.after));
        return record;
    }

    // As the item's panel takes it: a clip's through the rows, a timeline item's of its kind at
    // its place, with a caption's text.
    bool snapshot(int row, int index, STNCopyData* record)
    {
        CTNTrackWidget* widget = list->trackWidgetAt(row);
        const CTNClipData& view = *widget->getClipDataByIndex(index);
        if (view.isClip())
            return list->copy(widget, view, record);
        // Kind, position, row and text are filled in before writeCopyData gets the record. The
        // text comes from the fixture's own caption, so this path suits that caption and the
        // sticker, but not a second caption.
        record->kind = view.kind;
        record->position = view.inPoint;
        record->trackRow = row;
        record->displayText = view.kind == STNClipViewFields::kSticker ? QString() : caption->getText();
        return bridge()->writeCopyData(record, nullptr, 0);
    }

    // The list is emptied before each undo and each redo, so a check sees the calls of its own
    // step and none from the first execute. Each round ends on a redo, which leaves the edit made
    // for whatever follows.
    void undoAndRedo(const std::function<void()>& afterUndo, const std::function<void()>& afterRedo)
    {
        for (int round = 0; round < 3; ++round) {
            panels.calls.clear();
            CTNCommandManager::instance()->undo();
            afterUndo();
            panels.calls.clear();
            CTNCommandManager::instance()->redo();
            afterRedo();
        }
    }

    CTNTimelineCaption* caption = nullptr;
    CTNTimelineSticker* sticker = nullptr;
    CRecordingItemPanels panels;
    CRecordingClipEditPanel clipPanel;
};

TEST_F(ItemEditCommandsTest, ACaptionEditGivesBackTheTextAndLookAndTellsThePageOfTheEdit)
{
    const std::pair<int, int> place = placeOf(caption);
    const int row = place.first;
    const int index = place.second;
    ASSERT_GE(row, 1);
    struct SCase {
        const char* page;
        const char* told;
    };
    // The page stored with the edit decides which message the panel gets. The command is given
    // both 5 and 7 in either case, but the text page leads to the caption message with 7 and the
    // animation page to the animation message with 5.
    const SCase cases[] = {
        { "pageEdit_Text", "caption %1 7" },
        { "pageEdit_Animation", "caption animation %1 5" },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.page);
        // Read anew for each case, as the second starts from what the first left: "Hello" becomes
        // "Hello!" and then "Hello!!", and the opacity is halved twice.
        const QString oldText = caption->getText();
        const float oldOpacity = caption->getOpacity();
        const QString newText = oldText + QStringLiteral("!");
        const STNPanelEdit record = edit(row, index, panels.page(test.page), [&] {
            caption->setText(newText);
            caption->setOpacity(oldOpacity / 2);
        });
        STNItemPanels told;
        told.caption = &panels;
        panels.calls.clear();
        const QSharedPointer<CTNSubCmdCaptionProportyApplyAll> spread(new CRecordingSpread(panels.calls));
        ASSERT_TRUE(execute(QSharedPointer<CTNCmdCaptionEdit>::create(list.get(), told, record, 5, 7, spread)));
        // The change is already on the caption when the command is first executed, so neither the
        // panel nor the spread record is called.
        EXPECT_TRUE(panels.calls.isEmpty());
        panels.shownPage = panels.page(QStringLiteral("pageEdit_Other"));
        undoAndRedo(
            [&] {
                EXPECT_EQ(caption->getText(), oldText);
                EXPECT_FLOAT_EQ(caption->getOpacity(), oldOpacity);
                // The order is part of the check: the spread is taken back, the page of the edit
                // is brought up, and only then does the panel hear of the caption, which in the
                // first case reads "caption Hello 7".
                EXPECT_EQ(panels.calls,
                    (QStringList { "spread undo", QStringLiteral("show %1").arg(test.page),
                        QString::fromLatin1(test.told).arg(oldText) }));
                EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->isClipSelected(
                    list->trackWidgetAt(row)->getClipDataByIndex(index)));
            },
            [&] {
                EXPECT_EQ(caption->getText(), newText);
                EXPECT_FLOAT_EQ(caption->getOpacity(), oldOpacity / 2);
                // No page is shown here, because the undo just before left the page of the edit in
                // shownPage.
                EXPECT_EQ(panels.calls, (QStringList { "spread redo", QString::fromLatin1(test.told).arg(newText) }));
                // The user goes to another page before each undo.
                panels.shownPage = panels.page(QStringLiteral("pageEdit_Other"));
            });
    }
}

TEST_F(ItemEditCommandsTest, AStickerEditAndAPanelEditOfAClipGoOnTheObjectsInPlace)
{
    const std::pair<int, int> place = placeOf(sticker);
    const int row = place.first;
    const int index = place.second;
    ASSERT_GE(row, 1);
    const float oldScale = sticker->getScale();
    const STNPanelEdit record = edit(row, index, nullptr, [&] { sticker->setScale(oldScale * 2); });
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdClipEditBaseFx>::create(list.get(), &panels, record, 2)));
    undoAndRedo(
        [&] {
            EXPECT_FLOAT_EQ(sticker->getScale(), oldScale);
            // Exactly one call is expected, and it carries the scale from before the edit.
            EXPECT_EQ(panels.calls, QStringList { QStringLiteral("sticker %1 2").arg(double(oldScale)) });
        },
        [&] { EXPECT_FLOAT_EQ(sticker->getScale(), oldScale * 2); });

    // On a clip the snapshot goes onto the clip there, which is never made again, and no sticker
    // panel hears of it.
    CTNClip* clip = list->mainTrackWidget()->getClipDataByIndex(1)->getModelClip();
    const STNPanelEdit onClip = edit(list->rowOfTrackWidget(list->mainTrackWidget()), 1, nullptr,
        [&] { clip->setVolumeGain(0.5f); });
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdClipEditBaseFx>::create(list.get(), &panels, onClip, 2)));
    undoAndRedo(
        [&] {
            // Read through the pointer taken before the edit, which works only because this
            // command writes onto the existing clip. The preview edit in the next test replaces
            // it.
            EXPECT_FLOAT_EQ(clip->getVolumeGain(), 1.0f);
            EXPECT_TRUE(panels.calls.isEmpty());
        },
        [&] { EXPECT_FLOAT_EQ(clip->getVolumeGain(), 0.5f); });
    EXPECT_EQ(list->mainTrackWidget()->getClipDataByIndex(1)->getModelClip(), clip);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(ItemEditCommandsTest, APreviewEditTellsThePanelOfTheItemsKind)
{
    // A clip moved in the preview is made again from the snapshot; its panel hears of the new clip.
    const int mainRow = list->rowOfTrackWidget(list->mainTrackWidget());
    const STNPanelEdit moved = edit(mainRow, 0, nullptr, [&] {
        qobject_cast<CTNVideoClip*>(list->mainTrackWidget()->getClipDataByIndex(0)->getModelClip())
            ->getPropertyVideoFx()
            ->setFloatVal("Trans X", 0.25);
    });
    // All three panels are offered at once, so the command has to choose by the kind of the item.
    STNItemPanels told;
    told.caption = &panels;
    told.sticker = &panels;
    told.clip = &clipPanel;
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdGraphicsItem>::create(list.get(), told, moved, 4, nullptr)));
    // Finds the clip again at each call, since an undo or redo puts a new one in its place and a
    // kept pointer would refer to the one that is gone.
    const auto transX = [&] {
        return qobject_cast<CTNVideoClip*>(list->mainTrackWidget()->getClipDataByIndex(0)->getModelClip())
            ->getPropertyVideoFx()
            ->getFloatVal("Trans X");
    };
    for (int round = 0; round < 3; ++round) {
        clipPanel.calls.clear();
        CTNCommandManager::instance()->undo();
        EXPECT_DOUBLE_EQ(transX(), 0);
        EXPECT_EQ(clipPanel.calls, QStringList { "bounding clip 4" });
        CTNCommandManager::instance()->redo();
        EXPECT_DOUBLE_EQ(transX(), 0.25);
        ASSERT_TRUE(rowsAgreeWithModel());
    }
    // This list is not emptied in the loop, so the check covers the first execute and all three
    // rounds. It is also the zero from which the sticker's count of one starts below.
    EXPECT_TRUE(panels.calls.isEmpty());

    // A sticker's frame: its panel hears, the clip panel does not.
    const std::pair<int, int> place = placeOf(sticker);
    const STNPanelEdit turned = edit(place.first, place.second, nullptr, [&] { sticker->setScale(0.5f); });
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdGraphicsItem>::create(list.get(), told, turned, 4, nullptr)));
    // Drops what the clip's last redo may have left, so that a call found after the undo could
    // only come from the sticker's edit.
    clipPanel.calls.clear();
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(panels.calls.size(), 1);
    EXPECT_TRUE(panels.calls.first().startsWith("sticker"));
    EXPECT_TRUE(clipPanel.calls.isEmpty());
}

} // namespace
