// The mouse on the track list as a user drives it: clicks that select and seek, trims by the
// edges (of a caption too), splits in the split mode, moves within a row and into a new row,
// keyframe drags. Each
// gesture records exactly one command, which undo and redo take back and make again.
#include "CTNAudioClipFilter.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTransition.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"
#include "TrackListGestureTesting.h"

#include <QSignalSpy>

#include <functional>
#include <vector>

namespace {

class TrackListGesturesTest : public TrackListGestureTest { };

TEST_F(TrackListGesturesTest, TheRightEdgeTrimsToTheMediaEndAndRecordsOneCommand)
{
    click(at(overlayRow(), 1000));
    ASSERT_TRUE(overlayClip().selected);
    QSignalSpy seeks(list.get(), &CTNTrackListWidget::seekOnClipTriming);
    drag(pastEnd(overlayRow(), &overlayClip(), 4), pastEnd(overlayRow(), &overlayClip(), 34));
    EXPECT_EQ(overlayClip().outPoint, 1800);
    EXPECT_EQ(overlayClip().trimOut, 1300);
    EXPECT_EQ(overlayModelClip()->getTrimOut(), 1300000);
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_TRUE(rowsAgreeWithModel());
    screenshot(QStringLiteral("trimmed"));

    // Past the media's end the edge stops there, and the preview shows its last frame.
    drag(pastEnd(overlayRow(), &overlayClip(), 4), pastEnd(overlayRow(), &overlayClip(), 204));
    const std::int64_t media = overlayClip().mediaLength;
    EXPECT_EQ(overlayClip().trimOut, media);
    EXPECT_EQ(overlayClip().outPoint, 500 + media);
    ASSERT_FALSE(seeks.isEmpty());
    EXPECT_EQ(seeks.last().first().toLongLong(), 500 + media - 1);

    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(overlayClip().outPoint, 1800);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(overlayClip().outPoint, 1500);
    EXPECT_EQ(overlayModelClip()->getTrimOut(), 1000000);
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_EQ(overlayModelClip()->getTrimOut(), 1300000);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(TrackListGesturesTest, TheLeftEdgeKeepsTheClipsLeastLengthAndTheMainRowStaysGapless)
{
    CTNClipData& b = *mainWidget()->getClipDataByIndex(1);
    click(at(mainWidget(), 3000));
    // The left handle lies just left of the clip; from 2000 to 3950 the clip keeps 100 ms.
    drag(at(mainWidget(), 2000, -5), at(mainWidget(), 3950, -5));
    EXPECT_EQ(b.trimIn, kVideoLength - 100);
    EXPECT_EQ(b.inPoint, 2000);
    EXPECT_EQ(b.outPoint, 2100);
    EXPECT_EQ(mainWidget()->getClipDataByIndex(2)->inPoint, 2100);
    EXPECT_EQ(mainWidget()->getClipDataByIndex(0)->inPoint, 0);
    EXPECT_TRUE(rowsAgreeWithModel());
    screenshot(QStringLiteral("left edge"));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(b.trimIn, 0);
    EXPECT_EQ(mainWidget()->getClipDataByIndex(2)->inPoint, 4000);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// While an edge is dragged the marks keep their places on the timeline, those the edge passed
// hidden; dragged back, they show again; the release keeps what the last step showed.
TEST_F(TrackListGesturesTest, KeyframeMarksFollowADraggedEdgeBeforeTheRelease)
{
    CTNVideoClipFilter* fx = qobject_cast<CTNVideoClip*>(overlayModelClip())->getPropertyVideoFx();
    ASSERT_NE(fx, nullptr);
    for (const std::int64_t time : { 100000, 300000, 800000 })
        fx->setFloatValAtTime("Opacity", 0.5, time);
    overlayClip().refreshKeyframes();
    const auto marks = [this] { return overlayClip().keyframes.keys(); };
    click(at(overlayRow(), 1000));
    const QPoint left = at(overlayRow(), 500, -5);
    press(left);
    dragTo(left + QPoint(30, 0));
    EXPECT_EQ(marks(), (QList<std::int64_t> { 0, 500000 }));
    screenshot(QStringLiteral("keyframes while the left edge is dragged"));
    dragTo(left + QPoint(10, 0));
    EXPECT_EQ(marks(), (QList<std::int64_t> { 0, 200000, 700000 }));
    dragTo(left + QPoint(30, 0));
    release(left + QPoint(30, 0));
    EXPECT_EQ(marks(), (QList<std::int64_t> { 0, 500000 }));

    // The right edge moves no mark; the one it passes is hidden.
    click(at(overlayRow(), 1000));
    const QPoint right = pastEnd(overlayRow(), &overlayClip(), 4);
    press(right);
    dragTo(right - QPoint(30, 0));
    EXPECT_EQ(marks(), (QList<std::int64_t> { 0 }));
    dragTo(right - QPoint(10, 0));
    EXPECT_EQ(marks(), (QList<std::int64_t> { 0, 500000 }));
    release(right - QPoint(10, 0));
    EXPECT_EQ(overlayClip().length(), 600);
    EXPECT_EQ(marks(), (QList<std::int64_t> { 0, 500000 }));
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// The first mark sits on the left handle: the press drags the mark, and the clip keeps its trim in
// the rows and in the model.
TEST_F(TrackListGesturesTest, AMarkOnATrimHandleDragsTheMarkAndTrimsNothing)
{
    CTNVideoClipFilter* fx = qobject_cast<CTNVideoClip*>(overlayModelClip())->getPropertyVideoFx();
    ASSERT_NE(fx, nullptr);
    for (const std::int64_t time : { 0, 800000 })
        fx->setFloatValAtTime("Opacity", 0.5, time);
    overlayClip().refreshKeyframes();
    click(at(overlayRow(), 1000));
    drag(at(overlayRow(), 500, -5), at(overlayRow(), 500, 25));
    EXPECT_EQ(overlayClip().inPoint, 500);
    EXPECT_EQ(overlayClip().trimIn, 0);
    EXPECT_EQ(overlayModelClip()->getTrimIn(), 0);
    // To the pointer's 250 ms into the clip, on the frame grid.
    EXPECT_EQ(overlayClip().keyframes.keys(), (QList<std::int64_t> { 266000, 800000 }));
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(TrackListGesturesTest, TheHandlesEndEightPixelsPastTheClipAndTheGrabAreaOneFurther)
{
    struct SCase {
        int pastLastColumn;
        std::int64_t trimOut;
        std::int64_t inPoint;
    };
    // 20 px right: a trim by 200 ms, a move by 200 ms, or a press beside the clip that changes nothing.
    for (const SCase& row : { SCase { 8, 1200, 500 }, SCase { 9, 1000, 700 }, SCase { 10, 1000, 500 } }) {
        click(at(overlayRow(), 1000));
        const QPoint from = pastEnd(overlayRow(), &overlayClip(), row.pastLastColumn);
        drag(from, from + QPoint(20, 0));
        EXPECT_EQ(overlayClip().trimOut, row.trimOut) << row.pastLastColumn;
        EXPECT_EQ(overlayClip().inPoint, row.inPoint) << row.pastLastColumn;
        while (CTNCommandManager::instance()->undo()) { }
    }
    // Ten pixels left of the first column is the left handle; the first column itself is not.
    click(at(overlayRow(), 1000));
    drag(at(overlayRow(), 500, -10), at(overlayRow(), 500, 10));
    EXPECT_EQ(overlayClip().trimIn, 200);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(TrackListGesturesTest, ATransitionGrowsToItsShorterClipAndShrinksTo100Ms)
{
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 1000));
    const auto fade = [this] { return mainWidget()->getTransitionAfterIndex(0); };
    ASSERT_TRUE(fade());
    // Its icon selects it; its right handle lies just past its last column.
    click(mainWidget()->mapTo(list->viewport(), CTNTrackWidget::clipRect(fade().data()).center()));
    ASSERT_TRUE(fade()->selected);
    drag(pastEnd(mainWidget(), fade().data(), 4), pastEnd(mainWidget(), fade().data(), 304));
    EXPECT_EQ(fade()->length(), kVideoLength);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(0)->getDuration(), kVideoLength * 1000);
    screenshot(QStringLiteral("grown"));

    const QPoint left
        = mainWidget()->mapTo(list->viewport(), CTNTrackWidget::clipRect(fade().data()).topLeft()) + QPoint(-5, 30);
    drag(left, left + QPoint(300, 0));
    EXPECT_EQ(fade()->length(), 100);
    EXPECT_EQ(fade()->inPoint + fade()->length() / 2, 2000);
    EXPECT_EQ(undoSteps(), 3);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(fade()->length(), kVideoLength);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// Template-making mode takes hold of the footage clips alone: a caption is not selected (it becomes
// a replaceable caption by itself), and no click there tells of an item pressed before the mode
// began, such as the transition whose page would open again in place of the clicked one's.
TEST_F(TrackListGesturesTest, InTemplateModeAClickTellsOfNoItemPressedBeforeIt)
{
    qRegisterMetaType<CTNClipData*>();
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 1000));
    ASSERT_NE(timeline->addModularCaption(QStringLiteral("words"), 1000000, 1000000), nullptr);
    CTNTrackWidget* captions = reloadIntoCaptionRow();
    ASSERT_NE(captions, nullptr);
    const QSharedPointer<CTNClipData> fade = mainWidget()->getTransitionAfterIndex(0);
    ASSERT_TRUE(fade);
    QSignalSpy told(manager(), &CTNTimelineWidgetManager::signalClipClicked);
    click(mainWidget()->mapTo(list->viewport(), CTNTrackWidget::clipRect(fade.data()).center()));
    ASSERT_EQ(told.count(), 1);
    ASSERT_EQ(told.first().first().value<CTNClipData*>(), fade.data()) << "the transition's page opens";

    // The mode begins as the main window begins it: nothing selected, nothing shown.
    manager()->m_templateEditMode = true;
    manager()->clearSelection();
    emit manager()->signalClipClicked(nullptr);
    told.clear();
    CTNClipData* caption = captions->getClipDataByIndex(0);
    click(captions->mapTo(list->viewport(), QPoint(manager()->timeToRowX(1500), 13)));
    EXPECT_FALSE(caption->selected);
    CTNClipData* footage = mainWidget()->getClipDataByIndex(0);
    // Beside its "Replacable" box, which the click leaves as it is.
    click(at(mainWidget(), 1500));
    EXPECT_TRUE(footage->selected);
    EXPECT_TRUE(footage->footageReplaceable);
    screenshot(QStringLiteral("template-mode"));
    for (const QList<QVariant>& click : told)
        EXPECT_EQ(click.first().value<CTNClipData*>(), nullptr) << "an item pressed before the mode was told";
    manager()->m_templateEditMode = false;
}

// Unticking "Replacable" is an edit of the draft: the clip's mark says "false" (what the template
// export and the saved draft read), its group of two dissolves, and undo and redo take both back
// and make them again.
TEST_F(TrackListGesturesTest, TheReplacableBoxIsAnEditThatUndoAndRedoTakeBack)
{
    const QString key = QStringLiteral("ZVTemplate-FootageCanReplace");
    const QString group = QStringLiteral("footage0");
    const QString ratio = QStringLiteral("16v9");
    bridge()->setCurrentRatio(ratio);
    CTNClipData* first = mainWidget()->getClipDataByIndex(0);
    CTNClipData* second = mainWidget()->getClipDataByIndex(1);
    for (CTNClipData* view : { first, second }) {
        view->setFootageId(group);
        view->updateTemplateGroup();
    }
    manager()->m_templateEditMode = true;
    manager()->clearSelection();
    const auto boxOf = [this](const CTNClipData* view) {
        const QRect item = CTNTrackWidget::clipRect(view);
        return mainWidget()->mapTo(list->viewport(), QPoint(item.x() + 16, item.center().y()));
    };
    const auto marksAre = [&](const char* canReplace, const QString& id) {
        return first->getModelClip()->getAttachment(key) == QLatin1String(canReplace)
            && first->footageReplaceable == (QLatin1String(canReplace) != QLatin1String("false"))
            && first->getFootageId() == id && second->getFootageId() == id
            && first->templateGroupLabel.isEmpty() == id.isEmpty()
            && manager()->footageIds(ratio).contains(group) == !id.isEmpty();
    };
    ASSERT_TRUE(marksAre("", group));

    click(boxOf(first));
    EXPECT_TRUE(marksAre("false", QString()));
    EXPECT_TRUE(first->selected);
    EXPECT_EQ(undoSteps(), 1);
    screenshot(QStringLiteral("replacable-unticked"));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_TRUE(marksAre("", group));
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_TRUE(marksAre("false", QString()));

    // Ticked again by the box, the clip is replaceable, outside any group.
    click(boxOf(first));
    EXPECT_TRUE(marksAre("true", QString()));
    EXPECT_EQ(undoSteps(), 2);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_TRUE(marksAre("false", QString()));
    manager()->m_templateEditMode = false;
}

TEST_F(TrackListGesturesTest, ControlAddsToTheSelectionAndTheRightButtonAsksForTheMenu)
{
    click(at(mainWidget(), 1000));
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at(mainWidget(), 3000));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at(mainWidget(), 3000));
    EXPECT_TRUE(mainWidget()->getClipDataByIndex(0)->selected);
    EXPECT_TRUE(mainWidget()->getClipDataByIndex(1)->selected);
    click(at(mainWidget(), 5000));
    EXPECT_FALSE(mainWidget()->getClipDataByIndex(0)->selected);
    EXPECT_TRUE(mainWidget()->getClipDataByIndex(2)->selected);

    QSignalSpy menus(list.get(), &CTNTrackListWidget::rightButtonClicked);
    press(at(overlayRow(), 1000), Qt::RightButton);
    release(at(overlayRow(), 1000), Qt::RightButton);
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.first().at(0).toLongLong(), 1000);
    EXPECT_TRUE(overlayClip().selected);
}

TEST_F(TrackListGesturesTest, TheMainRowsSoundSwitchIsOneUndoableClick)
{
    click(mainWidget()->mapTo(list->viewport(), mainWidget()->muteButtonRect().center()));
    EXPECT_TRUE(manager()->m_mainTrackMuted);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getVolume(), 0.0f);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_FALSE(manager()->m_mainTrackMuted);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getVolume(), 1.0f);
}

TEST_F(TrackListGesturesTest, ASplitCutsAtTheClickAndAClickOnNothingSeeksToTheFrame)
{
    QSignalSpy seeks(manager(), &CTNTimelineWidgetManager::signalNoClipClickedForSeek);
    // Frame 200 is at 6666.67 ms: the seek goes to its whole milliseconds.
    click(at(mainWidget(), 6670));
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_EQ(seeks.first().first().toLongLong(), 6666);

    manager()->m_toolCursorMode = true;
    click(at(mainWidget(), 3000));
    ASSERT_EQ(mainWidget()->getClipCount(), 4);
    EXPECT_EQ(mainWidget()->getClipDataByIndex(1)->outPoint, 3000);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    screenshot(QStringLiteral("split"));
    EXPECT_EQ(undoSteps(), 1);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(mainWidget()->getClipCount(), 3);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// Two captions bound to the main row's clip b (2 s to 4 s) and one bound to nothing, in one caption
// row; each caption view starts where its caption does after every edit, undo and redo.
class TrackListBoundCaptionsTest : public TrackListGestureTest {
protected:
    void SetUp() override
    {
        TrackListGestureTest::SetUp();
        for (const std::int64_t start : { 2500000, 3500000, 5000000 }) {
            captions.append(timeline->addModularCaption(QStringLiteral("said"), start, 300000));
            ASSERT_NE(captions.last(), nullptr);
        }
        CTNClip* clip = timeline->getVideoTrackByIndex(1)->getClipByIndex(1);
        captions[0]->setClipTag(locationOfClip(*clip));
        captions[1]->setClipTag(locationOfClip(*clip));
        row = reloadIntoCaptionRow();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->getClipCount(), 3);
        layer = captions[0]->getZValue();
        clip->setAutoCaptionList({ { layer, 2500000 }, { layer, 3500000 } });
        ASSERT_EQ(starts(), before);
    }
    CTNClipData* viewOf(const CTNTimelineCaption* caption) const
    {
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
            if (view->getFirstModelObject() == caption)
                return view.data();
        return nullptr;
    }
    // The caption views' starts in row order, each its caption's.
    std::vector<std::int64_t> starts() const
    {
        std::vector<std::int64_t> times;
        for (const QSharedPointer<CTNClipData>& view : row->clipDatas()) {
            times.push_back(view->inPoint);
            EXPECT_EQ(tnMsToUs(view->inPoint), captionOfView(*view)->getInPoint());
        }
        return times;
    }
    QList<CTNClipData*> boundOf(int index) const { return mainWidget()->getClipDataByIndex(index)->boundItems; }
    TNAutoCaptionList listOf(int index) const
    {
        return timeline->getVideoTrackByIndex(1)->getClipByIndex(index)->getAutoCaptionList();
    }

    const std::vector<std::int64_t> before { 2500, 3500, 5000 };
    QList<CTNTimelineCaption*> captions;
    CTNTrackWidget* row = nullptr;
    int layer = 0;
};

// A cut shares the clip's list out between the pieces; a freeze frame pushes the second piece's
// caption on by the still's length, past the unbound one.
TEST_F(TrackListBoundCaptionsTest, ACutSharesTheBoundCaptionsOutAndTheirViewsFollowTheirCaptions)
{
    manager()->m_toolCursorMode = true;
    click(at(mainWidget(), 3000));
    manager()->m_toolCursorMode = false;
    ASSERT_EQ(mainWidget()->getClipCount(), 4);
    EXPECT_EQ(listOf(1), (TNAutoCaptionList { { layer, 2500000 } }));
    EXPECT_EQ(listOf(2), (TNAutoCaptionList { { layer, 3500000 } }));
    EXPECT_EQ(starts(), before);
    EXPECT_EQ(boundOf(1), QList<CTNClipData*>({ viewOf(captions[0]) }));
    EXPECT_EQ(boundOf(2), QList<CTNClipData*>({ viewOf(captions[1]) }));
    EXPECT_EQ(captions[1]->getClipTagInfo(), locationOfClip(*timeline->getVideoTrackByIndex(1)->getClipByIndex(2)));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(listOf(1), (TNAutoCaptionList { { layer, 2500000 }, { layer, 3500000 } }));
    EXPECT_EQ(boundOf(1), QList<CTNClipData*>({ viewOf(captions[0]), viewOf(captions[1]) }));

    // The still lies 3 s to 7 s.
    ASSERT_TRUE(freeze(mainRow(), 1, 3000));
    const std::vector<std::int64_t> frozen { 2500, 5000, 7500 };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "freeze" : "its redo");
        ASSERT_EQ(mainWidget()->getClipCount(), 5);
        EXPECT_EQ(starts(), frozen);
        EXPECT_TRUE(listOf(2).empty());
        EXPECT_EQ(listOf(3), (TNAutoCaptionList { { layer, 7500000 } }));
        EXPECT_EQ(boundOf(3), QList<CTNClipData*>({ viewOf(captions[1]) }));
        EXPECT_TRUE(rowsAgreeWithModel());
        if (round == 0)
            screenshot(QStringLiteral("bound captions after a freeze"));
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(starts(), before);
        EXPECT_EQ(listOf(1), (TNAutoCaptionList { { layer, 2500000 }, { layer, 3500000 } }));
        EXPECT_EQ(boundOf(1), QList<CTNClipData*>({ viewOf(captions[0]), viewOf(captions[1]) }));
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    }
}

// Clip b dragged before a takes its captions to the front, and a clip added before the others
// pushes them on; each undo brings them back.
TEST_F(TrackListBoundCaptionsTest, MovesAndRippleAddsTakeTheBoundCaptionViewsAlong)
{
    drag(at(mainWidget(), 3000), at(mainWidget(), 200));
    ASSERT_EQ(mainWidget()->getClipDataByIndex(0)->displayName, QStringLiteral("b"));
    EXPECT_EQ(starts(), (std::vector<std::int64_t> { 500, 1500, 5000 }));
    EXPECT_EQ(boundOf(0), QList<CTNClipData*>({ viewOf(captions[0]), viewOf(captions[1]) }));
    screenshot(QStringLiteral("bound captions moved"));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(starts(), before);
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_EQ(starts(), (std::vector<std::int64_t> { 500, 1500, 5000 }));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);

    ASSERT_TRUE(addVideoToMainRow(0, QStringLiteral("n")));
    EXPECT_EQ(starts(), (std::vector<std::int64_t> { 4500, 5000, 5500 }));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(starts(), before);
}

// A trim that takes away the media under a bound caption takes the caption's view too; undo makes
// the caption again, and a view for it.
TEST_F(TrackListBoundCaptionsTest, ACaptionThatLeavesWithItsMediaTakesItsViewAndComesBackWithTheUndo)
{
    ASSERT_TRUE(trim(mainRow(), 1, false, -1000));
    EXPECT_EQ(starts(), (std::vector<std::int64_t> { 2500, 5000 }));
    EXPECT_EQ(boundOf(1), QList<CTNClipData*>({ viewOf(captions[0]) }));
    screenshot(QStringLiteral("bound caption trimmed away"));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(starts(), before);
    EXPECT_EQ(boundOf(1).size(), 2);
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_EQ(starts(), (std::vector<std::int64_t> { 2500, 5000 }));
}

// A bound caption dragged along its row, or trimmed at its start, stays bound: its pair in its
// clip's list takes its new start; undo and redo bring either back.
TEST_F(TrackListBoundCaptionsTest, ABoundCaptionDraggedOrTrimmedAtItsStartTakesItsPairAlong)
{
    const auto onCaptions = [&](int x) { return row->mapTo(list->viewport(), QPoint(x, 13)); };
    struct Case {
        const char* what;
        int caption;
        // Where the press goes (row x), and how far the pointer moves (40 px are 400 ms).
        std::function<int()> pressX;
        int dx;
        std::int64_t start;
    };
    const std::vector<Case> cases {
        { "dragged", 0, [&] { return manager()->timeToRowX(2600); }, 40, 2900000 },
        { "trimmed at its start", 1, [&] { return CTNTrackWidget::clipRect(viewOf(captions[1])).left() - 4; }, 10,
            3600000 },
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        TNAutoCaptionList moved { { layer, 2500000 }, { layer, 3500000 } };
        for (auto pair = moved.begin(); pair != moved.end(); ++pair)
            if (pair->second == (step.caption == 0 ? 2500000 : 3500000))
                pair->second = step.start;
        click(onCaptions(CTNTrackWidget::clipRect(viewOf(captions[step.caption])).center().x()));
        drag(onCaptions(step.pressX()), onCaptions(step.pressX() + step.dx));
        EXPECT_EQ(captions[step.caption]->getInPoint(), step.start);
        EXPECT_EQ(pairsOf(listOf(1)), pairsOf(moved));
        EXPECT_TRUE(bindingsHold());
        EXPECT_EQ(undoSteps(), 1);
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(starts(), before);
        EXPECT_EQ(pairsOf(listOf(1)), pairsOf({ { layer, 2500000 }, { layer, 3500000 } }));
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_EQ(captions[step.caption]->getInPoint(), step.start);
        EXPECT_EQ(pairsOf(listOf(1)), pairsOf(moved));
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_TRUE(bindingsHold());
    }
}

// Clip b dragged behind c takes its captions to 4.5 s and 5.5 s, over the unbound caption at 5 s:
// the two go together to a new caption row and stay bound; undo puts them back into their row.
TEST_F(TrackListBoundCaptionsTest, BoundCaptionsThatWouldOverlapTheirRowGoTogetherToANewRow)
{
    const int rows = list->rowCount();
    drag(at(mainWidget(), 3000), at(mainWidget(), 5900));
    ASSERT_EQ(mainWidget()->getClipDataByIndex(2)->displayName, QStringLiteral("b"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "move" : "its redo");
        ASSERT_EQ(list->rowCount(), rows + 1);
        CTNTrackWidget* top = list->trackWidgetAt(1);
        CTNTrackWidget* below = list->trackWidgetAt(2);
        ASSERT_EQ(top->getTrackType(), CTNTrackWidget::kCaptionRow);
        ASSERT_EQ(below->getTrackType(), CTNTrackWidget::kCaptionRow);
        EXPECT_EQ(top->getClipCount(), 2);
        EXPECT_EQ(below->getClipCount(), 1);
        EXPECT_EQ(captions[0]->getInPoint(), 4500000);
        EXPECT_EQ(captions[1]->getInPoint(), 5500000);
        EXPECT_NE(captions[0]->getZValue(), captions[2]->getZValue());
        EXPECT_EQ(pairsOf(listOf(2)),
            pairsOf({ { captions[0]->getZValue(), 4500000 }, { captions[1]->getZValue(), 5500000 } }));
        EXPECT_TRUE(bindingsHold());
        if (round == 0)
            screenshot(QStringLiteral("bound captions in a new row"));
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        ASSERT_EQ(list->rowCount(), rows);
        ASSERT_EQ(list->trackWidgetAt(1), row);
        EXPECT_EQ(starts(), before);
        EXPECT_EQ(captions[0]->getZValue(), layer);
        EXPECT_EQ(pairsOf(listOf(1)), pairsOf({ { layer, 2500000 }, { layer, 3500000 } }));
        EXPECT_TRUE(bindingsHold());
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    }
}

TEST_F(TrackListGesturesTest, AMoveByPixelsMovesByTheirTimeAndOverAnotherKindOfRowMakesANewTrack)
{
    // 100 px at 0.1 px/ms are a second.
    drag(at(overlayRow(), 1000), at(overlayRow(), 1000, 100));
    EXPECT_EQ(overlayClip().inPoint, 1500);
    EXPECT_EQ(overlayModelClip()->getInPoint(), 1500000);
    EXPECT_EQ(undoSteps(), 1);

    // A video over the audio row goes to a new video track above the main one.
    const QPoint from = at(mainWidget(), 5000);
    drag(from, QPoint(from.x(), at(audioRow(), 5000).y()));
    ASSERT_EQ(timeline->getVideoTrackCount(), 4);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 2);
    EXPECT_EQ(timeline->getVideoTrackByIndex(2)->getClipCount(), 1);
    EXPECT_EQ(timeline->getVideoTrackByIndex(2)->getClipByIndex(0)->getInPoint(), 4000000);
    EXPECT_TRUE(rowsAgreeWithModel());
    screenshot(QStringLiteral("new track"));
    EXPECT_EQ(undoSteps(), 2);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(timeline->getVideoTrackCount(), 3);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 3);
    EXPECT_TRUE(rowsAgreeWithModel());
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_EQ(timeline->getVideoTrackCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// A caption's edges and body as a user drags them: its model caption takes the view's span with
// each recorded command, and undo gives the span back.
TEST_F(TrackListGesturesTest, ACaptionTrimmedAndMovedTakesItsCaptionAlong)
{
    CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("words"), 1000000, 1000000);
    ASSERT_NE(caption, nullptr);
    CTNTrackWidget* captions = reloadIntoCaptionRow();
    ASSERT_NE(captions, nullptr);
    CTNClipData* view = captions->getClipDataByIndex(0);
    const auto point = [&](int x) { return captions->mapTo(list->viewport(), QPoint(x, 13)); };
    click(point(manager()->timeToRowX(1500)));
    ASSERT_TRUE(view->selected);

    // 300 ms more at the right edge.
    const int right = CTNTrackWidget::clipRect(view).right();
    drag(point(right + 4), point(right + 34));
    EXPECT_EQ(view->outPoint, 2300);
    EXPECT_EQ(caption->getInPoint(), 1000000);
    EXPECT_EQ(caption->getDuration(), 1300000);
    // Half a second later as a whole.
    drag(point(manager()->timeToRowX(1500)), point(manager()->timeToRowX(1500) + 50));
    EXPECT_EQ(view->inPoint, 1500);
    EXPECT_EQ(caption->getInPoint(), 1500000);
    EXPECT_EQ(caption->getDuration(), 1300000);
    screenshot(QStringLiteral("caption"));

    EXPECT_EQ(undoSteps(), 2);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(caption->getInPoint(), 1000000);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(caption->getDuration(), 1000000);
    EXPECT_EQ(captions->getClipDataByIndex(0)->outPoint, 2000);
}

TEST_F(TrackListGesturesTest, AKeyframeDragsToAFreeTimeAndRefusesAnother)
{
    CTNClipData& sound = *audioRow()->getClipDataByIndex(0);
    CTNAudioClipFilter* volume = sound.getAudioVolumeFx().data();
    ASSERT_NE(volume, nullptr);
    for (const std::int64_t time : { 0, 500000, 1200000 })
        volume->setFloatValAtTime("Left Gain", 0.5, time);
    sound.refreshKeyframes();
    const auto keys = [this] { return audioRow()->getClipDataByIndex(0)->keyframes.keys(); };
    click(at(audioRow(), 1000));
    ASSERT_TRUE(sound.selected);
    QSignalSpy needle(list.get(), &CTNTrackListWidget::signalChagngeNeedle);
    drag(at(audioRow(), 500), at(audioRow(), 500, 30));
    EXPECT_EQ(keys(), (QList<std::int64_t> { 0, 800000, 1200000 }));
    ASSERT_FALSE(needle.isEmpty());
    EXPECT_EQ(needle.last().first().toLongLong(), 800000);
    screenshot(QStringLiteral("keyframe"));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(keys(), (QList<std::int64_t> { 0, 500000, 1200000 }));
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_EQ(keys(), (QList<std::int64_t> { 0, 800000, 1200000 }));

    // The keyframe is still selected: a second drag is undone on its own.
    drag(at(audioRow(), 800), at(audioRow(), 1000));
    EXPECT_EQ(keys(), (QList<std::int64_t> { 0, 1000000, 1200000 }));
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(keys(), (QList<std::int64_t> { 0, 800000, 1200000 }));

    // Onto another keyframe, or past the clip's end: refused, and the keyframe stays.
    for (const std::int64_t to : { 1200, 1600 }) {
        click(at(audioRow(), 1000));
        drag(at(audioRow(), 800), at(audioRow(), to));
        EXPECT_EQ(keys(), (QList<std::int64_t> { 0, 800000, 1200000 })) << to;
    }
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(TrackListGesturesTest, EdgesSnapToTheNeedleFirstThenTheNearestEdge)
{
    struct SCase {
        std::int64_t time;
        std::int64_t needle;
        std::int64_t target;
    };
    // 10 px are 100 ms: a clip edge 2 px away loses to the needle 8 px away.
    for (const SCase& row : { SCase { 3980, 4066, 4066 }, SCase { 3980, 90000, 4000 }, SCase { 1530, 90000, 1500 },
             SCase { 5000, 90000, -1 }, SCase { 6090, 90000, 6000 } }) {
        manager()->m_needleTime = row.needle;
        std::int64_t target = -1;
        list->findAttractTime(nullptr, row.time, &target, false);
        EXPECT_EQ(target, row.target) << row.time;
    }
    manager()->m_needleTime = 90000;
    std::int64_t target = -1;
    list->findAttractTime(nullptr, 3980, &target, true);
    EXPECT_EQ(target, -1);

    CTNClipData& d = overlayClip();
    std::int64_t inTarget = -1;
    std::int64_t outTarget = -1;
    d.setTimeRange(1960, 2960, false);
    list->findAttractTimes(&d, &inTarget, &outTarget);
    EXPECT_EQ(inTarget, 2000);
    EXPECT_EQ(outTarget, -1);

    d.setTimeRange(500, 1500, false);
    // 50 ms before the overlay clip: its end comes before the ends of the clips under the time.
    EXPECT_EQ(list->findEditPoint(450, true), 1500);
    EXPECT_EQ(list->findEditPoint(5000, false), 4000);
    EXPECT_EQ(list->findEditPoint(90000, true), 90000);
}

// Real drags of the overlay clip with the magnet on: its start or end, moved or trimmed onto the
// needle, a cut of the main row or the sound's end, lands exactly there in the model. A needle
// between two frames (after steps of 33 ms, or where playback stopped) takes the edge to the start
// of the frame it shows, so that the clip shows with the needle. At the zoom of a new window's
// six seconds and at 0.1 px/ms.
TEST_F(TrackListGesturesTest, ASnappedEdgeLandsExactlyOnItsTarget)
{
    enum class EGesture { Move, TrimIn, TrimOut };
    struct SCase {
        const char* what;
        EGesture gesture;
        // 90000 keeps the needle out of the way.
        std::int64_t needle;
        // Where the dragged edge ends.
        std::int64_t target;
        // How many pixels from the target the pointer lets go.
        int offset;
    };
    const SCase cases[] = {
        { "start moved onto the needle", EGesture::Move, 3066, 3066, 4 },
        { "start moved onto the needle between frames", EGesture::Move, 3099, 3066, 4 },
        { "start moved onto a cut", EGesture::Move, 90000, 2000, -4 },
        { "start moved onto the sound's end", EGesture::Move, 90000, 1500, 5 },
        { "end moved onto the needle", EGesture::Move, 5000, 5000, -4 },
        { "start trimmed onto the needle", EGesture::TrimIn, 1133, 1133, 4 },
        { "start trimmed onto the needle between frames", EGesture::TrimIn, 1130, 1100, 4 },
        { "start trimmed onto the sound's end", EGesture::TrimIn, 90000, 1500, -4 },
        { "start trimmed onto a cut", EGesture::TrimIn, 90000, 2000, 4 },
        { "end trimmed onto the needle", EGesture::TrimOut, 2066, 2066, -4 },
        { "end trimmed onto the needle between frames", EGesture::TrimOut, 2063, 2033, 4 },
        { "end trimmed onto a cut", EGesture::TrimOut, 90000, 2000, 4 },
        { "end trimmed onto the sound's end", EGesture::TrimOut, 90000, 1500, -4 },
    };
    // The overlay clip is 1.8 s long, so that a start on a cut leaves its end off the next one.
    click(at(overlayRow(), 1000));
    drag(pastEnd(overlayRow(), &overlayClip(), 4), pastEnd(overlayRow(), &overlayClip(), 84));
    ASSERT_EQ(overlayModelClip()->getOutPoint(), 2300000);
    manager()->m_snapEnabled = true;
    for (const double scale : { 0.07075, 0.1 }) {
        manager()->setScale(scale);
        list->loadTimeline(timeline.data());
        QTest::qWait(20);
        for (const SCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << scale << " px/ms");
            manager()->m_needleTime = c.needle;
            CTNClipData& clip = overlayClip();
            click(at(overlayRow(), clip.inPoint + 300));
            const bool startDragged = c.gesture == EGesture::TrimIn || (c.gesture == EGesture::Move && c.offset > 0);
            const int edge = manager()->timeToRowX(startDragged ? clip.inPoint : clip.outPoint);
            const int by = manager()->timeToRowX(c.target) + c.offset - edge;
            const QPoint from = c.gesture == EGesture::Move ? at(overlayRow(), clip.inPoint + 300)
                : c.gesture == EGesture::TrimIn             ? at(overlayRow(), clip.inPoint, -4)
                                                            : pastEnd(overlayRow(), &clip, 4);
            drag(from, from + QPoint(by, 0));
            const CTNClip* model = overlayModelClip();
            EXPECT_EQ(startDragged ? model->getInPoint() : model->getOutPoint(), c.target * 1000);
            EXPECT_EQ(startDragged ? overlayClip().inPoint : overlayClip().outPoint, c.target);
            if (c.needle != c.target && c.needle != 90000)
                screenshot(QStringLiteral("snapped %1 at %2").arg(c.what).arg(scale));
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
            ASSERT_EQ(overlayModelClip()->getInPoint(), 500000);
            ASSERT_EQ(overlayModelClip()->getOutPoint(), 2300000);
        }
    }
}

TEST_F(TrackListGesturesTest, AdjustmentLayersGetTheFirstFreeNumber)
{
    EXPECT_EQ(list->nextAdjustFilterIndex(), 0);
    timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"))
        ->setAttachment(QStringLiteral("Adjust"), QStringLiteral("filter1"));
    EXPECT_EQ(list->nextAdjustFilterIndex(), 0);
    timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur"))
        ->setAttachment(QStringLiteral("Adjust"), QStringLiteral("filter0"));
    EXPECT_EQ(list->nextAdjustFilterIndex(), 2);
}

} // namespace
