// The panel's toolbar and menu actions on the starting timeline (main row a, b, c of two seconds
// each, d on a video row from 0.5 s to 1.5 s, s on an audio row from 0 to 1.5 s): what each
// button allows, the command it records and what undo gives back.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdEditGroup.h"
#include "CTNCommandManager.h"
#include "CTNIconPushBtn.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrack.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "ITNCropDialog.h"
#include "STNCopyData.h"
#include "TNCaptionBindingSelection.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <functional>

#include <map>
#include <vector>

namespace {

class TimelinePanelActionsTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        showStartingTimeline();
    }

    CTNTrackWidget* row(int kind) const { return list->trackWidgetAt(firstRowOfKind(kind)); }
    CTNTrackWidget* mainRowWidget() const { return list->mainTrackWidget(); }
    // Selects the view as a press on it does.
    void select(CTNClipData* view)
    {
        state()->clearSelection();
        state()->addSelectedClipData(view);
        list->setCurrentTrackWidget(view->ownerTrack.data());
        emit state()->signalClipClicked(view);
    }
    void selectMain(int index) { select(mainRowWidget()->getClipDataByIndex(index)); }
    CTNIconPushBtn* button(const char* name) const { return find<CTNIconPushBtn>(name); }
    int undoDepth() const
    {
        int depth = 0;
        CTNCommandManager* manager = CTNCommandManager::instance();
        while (manager->canUndo() && manager->undo())
            ++depth;
        for (int step = 0; step < depth; ++step)
            manager->redo();
        return depth;
    }
    bool toastShown() const
    {
        const QList<CTNReminderWidget*> toasts = panel->findChildren<CTNReminderWidget*>();
        return std::any_of(
            toasts.begin(), toasts.end(), [](const CTNReminderWidget* toast) { return toast->isVisible(); });
    }
    QMenu* rightClick(std::int64_t time, CTNTrackWidget* at)
    {
        emit list->rightButtonClicked(time, at);
        QTest::qWait(10);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // A caption over b from 2.5 s bound to it, in the caption row that the timeline loaded again
    // gives it; null, the test failed, without that row.
    CTNTimelineCaption* bindCaptionToB()
    {
        CTNClip* b = mainRowWidget()->getClipDataByIndex(1)->getModelClip();
        CTNTimelineCaption* bound = timeline->addModularCaption(QStringLiteral("said"), 2500000, 300000);
        if (!bound)
            return nullptr;
        bound->setClipTag(locationOfClip(*b));
        CTNTrackWidget* captions = reloadIntoCaptionRow();
        if (!captions)
            return nullptr;
        b->setAutoCaptionList({ { bound->getZValue(), 2500000 } });
        return bound;
    }
    // A click on the open menu's entry.
    void chooseEntry(QMenu* menu, const char* entry)
    {
        QAction* action = panel->findClipMenuAction(shownText(entry));
        ASSERT_NE(action, nullptr) << entry;
        ASSERT_TRUE(action->isEnabled()) << entry;
        clickAsUser(menu, menu->actionGeometry(action).center());
    }
    static CTNVideoClipFilter* mirrorEffect(CTNVideoClip* clip)
    {
        CTNVideoClipFilter* found = nullptr;
        for (int index = 0; index < clip->getRawFxCount(); ++index) {
            CTNVideoClipFilter* fx = clip->getRawFxByIndex(index);
            if (fx->getName() == QLatin1String("Transform 2D") && fx->getAttachment("forMirror") == "true") {
                EXPECT_EQ(found, nullptr) << "a second mirror effect";
                found = fx;
            }
        }
        return found;
    }
};

TEST_F(TimelinePanelActionsTest, SplitLeavesAtLeastAHundredMillisecondsOnEachSide)
{
    struct SCase {
        std::int64_t time;
        bool buttonEnabled;
        bool splits;
    };
    // Clip b covers 2000 to 4000.
    const SCase cases[] = { { 2099, false, false }, { 2100, true, true }, { 3899, true, true }, { 3900, false, true },
        { 3901, false, false } };
    for (const SCase& test : cases) {
        selectMain(1);
        panel->setNeedleTime(test.time);
        EXPECT_EQ(button("btn_splite")->isEnabled(), test.buttonEnabled) << test.time;
        panel->splitClip(false);
        EXPECT_EQ(mainRowWidget()->getClipCount(), test.splits ? 4 : 3) << test.time;
        EXPECT_EQ(toastShown(), !test.splits) << test.time;
        if (!test.splits)
            saveScreenshot(panel.get(), "too-short-to-split");
        EXPECT_TRUE(rowsAgreeWithModel());
        if (test.splits)
            CTNCommandManager::instance()->undo();
        for (CTNReminderWidget* toast : panel->findChildren<CTNReminderWidget*>())
            toast->hide();
    }
}

TEST_F(TimelinePanelActionsTest, SplitPicksTheClipUnderTheNeedle)
{
    // On the overlay's in point the split falls back to the main row's clip there.
    select(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(0));
    panel->setNeedleTime(500);
    panel->splitClip(false);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_EQ(row(CTNTrackWidget::kVideoRow)->getClipCount(), 1);
    // Inside it, the overlay itself; the audio clip likewise on its row.
    select(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(0));
    panel->setNeedleTime(1000);
    panel->splitClip(false);
    EXPECT_EQ(row(CTNTrackWidget::kVideoRow)->getClipCount(), 2);
    select(row(CTNTrackWidget::kAudioRow)->getClipDataByIndex(0));
    panel->setNeedleTime(700);
    clickAsUser(button("btn_splite"));
    EXPECT_EQ(row(CTNTrackWidget::kAudioRow)->getClipCount(), 2);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "three-splits");
    // Nothing selected: the main row's clip under the needle.
    panel->clearClipSelection();
    emit state()->signalClipClicked(nullptr);
    panel->setNeedleTime(5000);
    panel->splitClip(false);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 5);
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(TimelinePanelActionsTest, DeleteTakesSelectedKeyframesBeforeTheClip)
{
    CTNClipData* a = mainRowWidget()->getClipDataByIndex(0);
    CTNVideoClipFilter* fx = qobject_cast<CTNVideoClip*>(a->getModelClip())->getPropertyVideoFx();
    ASSERT_NE(fx, nullptr);
    for (std::int64_t time : { 0, 500000, 1500000 })
        fx->setFloatValAtTime("Opacity", 0.5, time);
    a->refreshKeyframes();
    ASSERT_EQ(a->keyframes.size(), 3);
    selectMain(0);
    a->selectedKeyframes = { 500000 };
    // Backspace deletes as the delete button does: here the selected keyframe alone.
    panel->setFocus();
    typeKeyAsUser(panel.get(), Qt::Key_Backspace);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 3);
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(0)->keyframes.keys(), (QList<std::int64_t> { 0, 1500000 }));
    ASSERT_TRUE(button("btn_undo")->isEnabled());
    EXPECT_EQ(undoDepth(), 1);
    // The menu's "del all keyframe" takes the rest.
    selectMain(0);
    QMenu* menu = rightClick(100, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    QAction* all = panel->findClipMenuAction(shownText("del all keyframe"));
    EXPECT_TRUE(all->isEnabled());
    EXPECT_FALSE(panel->findClipMenuAction(shownText("del select keyframe"))->isEnabled());
    menu->hide();
    all->trigger();
    EXPECT_TRUE(mainRowWidget()->getClipDataByIndex(0)->keyframes.isEmpty());
    EXPECT_EQ(undoDepth(), 2);
    // Without selected keyframes the clip goes.
    selectMain(0);
    typeKeyAsUser(panel.get(), Qt::Key_Backspace);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 2);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// A deleted keyframe takes only itself: the easing curve set between two others stays.
TEST_F(TimelinePanelActionsTest, DeletingAKeyframeKeepsTheCurveBetweenTheOthers)
{
    CTNClipData* a = mainRowWidget()->getClipDataByIndex(0);
    CTNVideoClipFilter* fx = qobject_cast<CTNVideoClip*>(a->getModelClip())->getPropertyVideoFx();
    ASSERT_NE(fx, nullptr);
    fx->setFloatValAtTime("Opacity", 1.0, 0);
    fx->setFloatValAtTime("Opacity", 0.0, 500000);
    fx->setFloatValAtTime("Opacity", 0.5, 1500000);
    a->refreshKeyframes();
    selectMain(0);
    panel->setNeedleTime(250);
    ASSERT_TRUE(
        QMetaObject::invokeMethod(panel.get(), "setKeyframeCurve", Q_ARG(QString, QStringLiteral("slowly in"))));
    QPointF before[2];
    ASSERT_TRUE(fx->getKeyFrameControlPoint("Opacity", 0, &before[0], &before[1]));
    ASSERT_NE(before[1], QPointF());

    a->selectedKeyframes = { 1500000 };
    panel->setFocus();
    typeKeyAsUser(panel.get(), Qt::Key_Backspace);
    ASSERT_EQ(mainRowWidget()->getClipDataByIndex(0)->keyframes.keys(), (QList<std::int64_t> { 0, 500000 }));
    QPointF after[2];
    ASSERT_TRUE(fx->getKeyFrameControlPoint("Opacity", 0, &after[0], &after[1]));
    EXPECT_EQ(after[1], before[1]);
    saveScreenshot(panel.get(), "keyframe-deleted-beside-a-curve");
}

// Undo of a keyframe deletion gives the clip's property effect its keyframes back with their
// values, redo takes them again; a copy of the clip pastes with them.
TEST_F(TimelinePanelActionsTest, KeyframeDeletionsAreUndoneAndCopiesKeepTheKeyframes)
{
    using Values = std::map<std::int64_t, double>;
    const auto opacity = [this](int index) {
        CTNVideoClipFilter* fx = qobject_cast<CTNVideoClip*>(mainRowWidget()->getClipDataByIndex(index)->getModelClip())
                                     ->getPropertyVideoFx();
        VxFxKeyframeMap found;
        fx->getParamKeyframes("Opacity", &found);
        Values values;
        for (const auto& [time, value] : found)
            values[time] = value.value.floatValue;
        return values;
    };
    const auto marks = [this](int index) { return mainRowWidget()->getClipDataByIndex(index)->keyframes.keys(); };
    CTNClipData* a = mainRowWidget()->getClipDataByIndex(0);
    CTNVideoClipFilter* fx = qobject_cast<CTNVideoClip*>(a->getModelClip())->getPropertyVideoFx();
    ASSERT_NE(fx, nullptr);
    const Values all { { 0, 0.25 }, { 500000, 0.5 }, { 1500000, 0.75 } };
    for (const auto& [time, value] : all)
        fx->setFloatValAtTime("Opacity", value, time);
    a->refreshKeyframes();
    selectMain(0);
    a->selectedKeyframes = { 500000 };
    panel->setFocus();
    typeKeyAsUser(panel.get(), Qt::Key_Backspace);
    const Values kept { { 0, 0.25 }, { 1500000, 0.75 } };
    ASSERT_EQ(opacity(0), kept);
    for (int round = 0; round < 2; ++round) {
        clickAsUser(button("btn_undo"));
        EXPECT_EQ(opacity(0), all);
        EXPECT_EQ(marks(0), (QList<std::int64_t> { 0, 500000, 1500000 }));
        clickAsUser(button("btn_redo"));
        EXPECT_EQ(opacity(0), kept);
        EXPECT_EQ(marks(0), (QList<std::int64_t> { 0, 1500000 }));
    }

    selectMain(0);
    QMenu* menu = rightClick(100, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    menu->hide();
    panel->findClipMenuAction(shownText("del all keyframe"))->trigger();
    ASSERT_TRUE(opacity(0).empty());
    clickAsUser(button("btn_undo"));
    EXPECT_EQ(opacity(0), kept);
    EXPECT_EQ(marks(0), (QList<std::int64_t> { 0, 1500000 }));
    saveScreenshot(panel.get(), "keyframes-deleted-and-undone");
    clickAsUser(button("btn_redo"));
    EXPECT_TRUE(opacity(0).empty());
    EXPECT_TRUE(marks(0).isEmpty());
    clickAsUser(button("btn_undo"));

    // The copy pasted at the main row's end.
    selectMain(0);
    panel->copySelectedClip();
    panel->pasteAtNeedle();
    ASSERT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_EQ(opacity(3), kept);
    EXPECT_EQ(marks(3), (QList<std::int64_t> { 0, 1500000 }));
    EXPECT_TRUE(rowsAgreeWithModel());
}

TEST_F(TimelinePanelActionsTest, FreezeMirrorAndRotateAreUndone)
{
    selectMain(0);
    panel->setNeedleTime(1000);
    ASSERT_TRUE(button("btn_freeze")->isEnabled());
    EXPECT_TRUE(button("btn_upend")->isEnabled());
    EXPECT_TRUE(button("btn_trim")->isEnabled());
    const QString start = modelState();
    clickAsUser(button("btn_freeze"));
    EXPECT_EQ(mainRowWidget()->getClipCount(), 5);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "frozen");
    clickAsUser(button("btn_undo"));
    EXPECT_EQ(modelState(), start);

    // Mirror through the menu: one mirror effect, flipped and flipped back.
    selectMain(1);
    auto* clip = qobject_cast<CTNVideoClip*>(mainRowWidget()->getClipDataByIndex(1)->getModelClip());
    QMenu* menu = rightClick(2500, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    QAction* mirror = panel->findClipMenuAction(shownText("Mirror"));
    ASSERT_TRUE(mirror->isEnabled());
    clickAsUser(menu, menu->actionGeometry(mirror).center());
    ASSERT_NE(mirrorEffect(clip), nullptr);
    const double scale = mirrorEffect(clip)->getFloatVal("Scale X");
    EXPECT_LT(scale, 0);
    clickAsUser(button("btn_undo"));
    ASSERT_NE(mirrorEffect(clip), nullptr);
    EXPECT_DOUBLE_EQ(mirrorEffect(clip)->getFloatVal("Scale X"), -scale);
    clickAsUser(button("btn_redo"));
    EXPECT_DOUBLE_EQ(mirrorEffect(clip)->getFloatVal("Scale X"), scale);

    // Each press turns a quarter turn back; four bring the clip round.
    CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    for (double angle : { 270.0, 180.0, 90.0, 0.0 }) {
        clickAsUser(button("btn_rotate"));
        EXPECT_DOUBLE_EQ(fx->getFloatVal("Rotation"), angle);
    }
    EXPECT_TRUE(clip->isDisableAmbiguousCrop());
    clickAsUser(button("btn_undo"));
    EXPECT_DOUBLE_EQ(fx->getFloatVal("Rotation"), 90.0);
    saveScreenshot(panel.get(), "rotated");
}

TEST_F(TimelinePanelActionsTest, MirrorTakesOnlyItsOwnEffectAndKeyframedRotationTurnsAtTheNeedle)
{
    selectMain(1);
    auto* clip = qobject_cast<CTNVideoClip*>(mainRowWidget()->getClipDataByIndex(1)->getModelClip());
    // A "Transform 2D" of the user's, without the mirror's mark, is left alone.
    CTNVideoClipFilter* own = clip->insertRawBuiltinFx(QStringLiteral("Transform 2D"), 0);
    ASSERT_NE(own, nullptr);
    const double ownScale = own->getFloatVal("Scale X");
    clickAsUser(button("btn_mirror"));
    ASSERT_NE(mirrorEffect(clip), nullptr);
    EXPECT_NE(mirrorEffect(clip), own);
    EXPECT_DOUBLE_EQ(own->getFloatVal("Scale X"), ownScale);

    // With keyframes on "Rotation" the turn is a keyframe at the needle, which undo takes away.
    CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    fx->setFloatValAtTime("Rotation", 0, 0);
    panel->setNeedleTime(2500);
    clickAsUser(button("btn_rotate"));
    EXPECT_DOUBLE_EQ(fx->getFloatValAtTime("Rotation", 500000), 270.0);
    clickAsUser(button("btn_undo"));
    VxFxKeyframeMap keyframes;
    fx->getParamKeyframes("Rotation", &keyframes);
    EXPECT_EQ(keyframes.size(), 1u);
    EXPECT_EQ(keyframes.count(500000), 0u);
}

// The crop dialog as the panel meets it: on ok it moves the clip's picture, as a crop does.
class CCropDialogStandIn : public ITNCropDialog {
public:
    CCropDialogStandIn(int answer, int* opened)
        : m_answer(answer)
        , m_opened(opened)
    {
    }
    ~CCropDialogStandIn() override { EXPECT_TRUE(m_released) << "the panel lets the crop timeline go"; }
    void setClip(CTNVideoClip* clip) override { m_clip = clip; }
    int exec() override
    {
        ++*m_opened;
        if (m_answer == QDialog::Accepted)
            m_clip->getPropertyVideoFx()->setFloatVal("Trans X", 123);
        return m_answer;
    }
    void releaseCropTimeline() override { m_released = true; }

private:
    int m_answer;
    int* m_opened;
    CTNVideoClip* m_clip = nullptr;
    bool m_released = false;
};

TEST_F(TimelinePanelActionsTest, TheCropButtonRecordsTheDialogsCropAsOneEdit)
{
    int opened = 0;
    int answer = QDialog::Rejected;
    panel->setCropDialogFactory(
        [&](QWidget*) { return std::unique_ptr<ITNCropDialog>(new CCropDialogStandIn(answer, &opened)); });
    selectMain(1);
    auto* clip = qobject_cast<CTNVideoClip*>(mainRowWidget()->getClipDataByIndex(1)->getModelClip());
    ASSERT_NE(clip, nullptr);
    const auto transX = [&] {
        auto* shown = qobject_cast<CTNVideoClip*>(mainRowWidget()->getClipDataByIndex(1)->getModelClip());
        return shown->getPropertyVideoFx()->getFloatVal("Trans X");
    };
    const double start = transX();
    ASSERT_NE(start, 123);
    const int depth = undoDepth();

    // A closed dialog records nothing.
    clickAsUser(button("btn_trim"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(undoDepth(), depth);

    answer = QDialog::Accepted;
    clickAsUser(button("btn_trim"));
    EXPECT_EQ(opened, 2);
    EXPECT_DOUBLE_EQ(transX(), 123);
    EXPECT_EQ(undoDepth(), depth + 1);
    EXPECT_TRUE(rowsAgreeWithModel());

    // The clip is made again from the snapshot before or after.
    clickAsUser(button("btn_undo"));
    EXPECT_DOUBLE_EQ(transX(), start);
    clickAsUser(button("btn_redo"));
    EXPECT_DOUBLE_EQ(transX(), 123);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "cropped");
}

TEST_F(TimelinePanelActionsTest, DeleteButtonFollowsTheSelection)
{
    const QSharedPointer<CTNClipData> join = mainRowWidget()->getTransitionAfterIndex(0);
    ASSERT_TRUE(join);
    select(join.data());
    EXPECT_FALSE(button("btn_del")->isEnabled());
    EXPECT_FALSE(button("btn_mirror")->isEnabled());
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 500));
    select(mainRowWidget()->getTransitionAfterIndex(0).data());
    EXPECT_TRUE(button("btn_del")->isEnabled());
    clickAsUser(button("btn_del"));
    EXPECT_FALSE(mainRowWidget()->getTransitionAfterIndex(0)->hasTransition);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 3);
    EXPECT_TRUE(rowsAgreeWithModel());
    panel->clearClipSelection();
    emit state()->signalClipClicked(nullptr);
    for (const char* name : { "btn_del", "btn_trim", "btn_mirror", "btn_rotate", "btn_freeze", "btn_splite" })
        EXPECT_FALSE(button(name)->isEnabled()) << name;
}

TEST_F(TimelinePanelActionsTest, MenusFollowTheSelection)
{
    // Two clips selected: only what acts on several, and only over one of them.
    CTNClipData* a = mainRowWidget()->getClipDataByIndex(0);
    CTNClipData* sound = row(CTNTrackWidget::kAudioRow)->getClipDataByIndex(0);
    select(a);
    state()->addSelectedClipData(sound);
    EXPECT_EQ(rightClick(4500, mainRowWidget()), nullptr);
    QMenu* menu = rightClick(1000, mainRowWidget());
    ASSERT_EQ(menu, panel->clipMenu());
    saveScreenshot(menu, "two-selected");
    for (QAction* action : menu->actions()) {
        const QString text = action->data().toString();
        EXPECT_EQ(action->isEnabled(), text == "Cut" || text == "Copy" || text == "Delete") << text.toStdString();
    }
    EXPECT_FALSE(panel->findClipMenuAction(shownText("Paste"))->isEnabled());
    menu->hide();

    // An audio clip: nothing of a video clip's.
    select(sound);
    menu = rightClick(1000, row(CTNTrackWidget::kAudioRow));
    ASSERT_EQ(menu, panel->clipMenu());
    for (const char* entry : { "AVSplite", "Freeze", "Upend", "Mirror", "Rotate", "Trim" })
        EXPECT_FALSE(panel->findClipMenuAction(shownText(entry))->isEnabled()) << entry;
    for (const char* entry : { "Cut", "Copy", "Delete" })
        EXPECT_TRUE(panel->findClipMenuAction(shownText(entry))->isEnabled()) << entry;
    menu->hide();

    // Nothing selected: the paste menu over a row, nothing beside the rows; "Paste" once copied.
    panel->clearClipSelection();
    emit state()->signalClipClicked(nullptr);
    EXPECT_EQ(rightClick(3000, nullptr), nullptr);
    menu = rightClick(3000, mainRowWidget());
    ASSERT_EQ(menu, panel->pasteMenu());
    EXPECT_EQ(panel->pastePosition(), 3000);
    EXPECT_EQ(panel->findClipMenuAction(shownText("Paste"))->isEnabled(), false);
    menu->hide();
}

TEST_F(TimelinePanelActionsTest, CopyCutAndPaste)
{
    // A copy of c with the main row current goes to the main row's end, wherever the needle is.
    selectMain(2);
    panel->copySelectedClip();
    panel->setNeedleTime(2500);
    panel->rememberPastePosition();
    panel->onHidePreviewLineAndSeekOldTime();
    panel->pasteAtNeedle();
    ASSERT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(3)->displayName, QStringLiteral("c"));
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(3)->inPoint, 6000);
    EXPECT_TRUE(rowsAgreeWithModel());
    clickAsUser(button("btn_undo"));
    EXPECT_EQ(mainRowWidget()->getClipCount(), 3);
    clickAsUser(button("btn_redo"));
    EXPECT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());

    // The overlay, cut, leaves no row behind; pasted at 3 s it gets a row again, and a second paste
    // there, where the first lies, one more.
    select(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(0));
    panel->cutSelectedClip();
    EXPECT_EQ(firstRowOfKind(CTNTrackWidget::kVideoRow), -1);
    panel->pasteClip(3000);
    ASSERT_NE(firstRowOfKind(CTNTrackWidget::kVideoRow), -1);
    EXPECT_EQ(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(0)->inPoint, 3000);
    EXPECT_EQ(list->videoTrackCount(), 1);
    panel->pasteClip(3200);
    EXPECT_EQ(list->videoTrackCount(), 2);
    panel->pasteClip(5000);
    EXPECT_EQ(list->videoTrackCount(), 2);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "overlay-cut-and-pasted");
}

// A copy of a clip that plays at its own speed and sound is drawn as its model is once pasted, on
// the main row and on an overlay row: its length at its speed, its trims, speed, sound and
// keyframes as the copied clip's.
TEST_F(TimelinePanelActionsTest, APastedClipIsDrawnAsItsModelIs)
{
    CTNClip* c = mainRowWidget()->getClipDataByIndex(2)->getModelClip();
    selectMain(2);
    c->changeSpeed(2.0f, false);
    panel->onSpeedChanged();
    c->setVolumeGain(0.5f);
    auto* video = qobject_cast<CTNVideoClip*>(c);
    ASSERT_TRUE(video);
    video->getPropertyVideoFx()->setFloatValAtTime("Opacity", 0.2, 200000);
    video->getPropertyVideoFx()->setFloatValAtTime("Opacity", 0.9, 700000);
    panel->onClipKeyFrameChange();
    const CTNClipData* copied = mainRowWidget()->getClipDataByIndex(2);
    ASSERT_EQ(copied->length(), 1000) << "two seconds at twice the speed";
    const int keyframes = int(copied->keyframes.size());
    ASSERT_GT(keyframes, 0);

    const struct {
        const char* where;
        std::function<const CTNClipData*()> paste;
    } pastes[] = {
        { "at the main row's end",
            [&] {
                panel->setNeedleTime(500);
                panel->rememberPastePosition();
                panel->pasteAtNeedle();
                return mainRowWidget()->getClipDataByIndex(3);
            } },
        { "on the overlay row at 3 s",
            [&]() -> const CTNClipData* {
                select(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(0));
                panel->pasteClip(3000);
                for (int at = 1; list->trackWidgetAt(at); ++at)
                    for (const QSharedPointer<CTNClipData>& view : list->trackWidgetAt(at)->clipDatas())
                        if (at != list->rowOfTrackWidget(mainRowWidget()) && view->displayName == QLatin1String("c"))
                            return view.data();
                return nullptr;
            } },
    };
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.where);
        selectMain(2);
        panel->copySelectedClip();
        const CTNClipData* pasted = paste.paste();
        ASSERT_TRUE(pasted);
        const CTNClip* model = pasted->getModelClip();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->getSpeed(), 2.0);
        EXPECT_EQ(pasted->length(), 1000);
        EXPECT_FLOAT_EQ(pasted->speed, 2.0f);
        EXPECT_EQ(pasted->trimOut - pasted->trimIn, 2000);
        EXPECT_FLOAT_EQ(pasted->waveformScale, 0.25f);
        EXPECT_EQ(int(pasted->keyframes.size()), keyframes);
        EXPECT_TRUE(rowsAgreeWithModel());
        saveScreenshot(panel.get(), paste.where);
    }
}

TEST_F(TimelinePanelActionsTest, TemplateFootageGroupsThroughTheGroupMenu)
{
    state()->m_templateEditMode = true;
    bridge()->setCurrentRatio(QStringLiteral("16:9"));
    CTNClipData* a = mainRowWidget()->getClipDataByIndex(0);
    CTNClipData* b = mainRowWidget()->getClipDataByIndex(1);
    CTNClipData* c = mainRowWidget()->getClipDataByIndex(2);
    QAction* group = panel->findGroupMenuAction(shownText("ClipGroup"));
    QAction* ungroup = panel->findGroupMenuAction(shownText("CancelClipGroup"));

    // One clip alone makes no group.
    select(a);
    answerNextModal([](QWidget* modal) { modal->close(); });
    panel->groupSelectedClips(true);
    EXPECT_TRUE(a->getFootageId().isEmpty());

    // Three clips without an id get one new id together.
    state()->addSelectedClipData(b);
    state()->addSelectedClipData(c);
    QMenu* menu = rightClick(500, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(ungroup->isEnabled());
    saveScreenshot(menu, "group-menu");
    clickAsUser(menu, menu->actionGeometry(group).center());
    const QString id = a->getFootageId();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(b->getFootageId(), id);
    EXPECT_EQ(c->getFootageId(), id);
    saveScreenshot(panel.get(), "grouped");

    // Every selected clip in that group: only ungrouping is offered, and it gives the id up.
    menu = rightClick(500, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(group->isEnabled());
    EXPECT_TRUE(ungroup->isEnabled());
    clickAsUser(menu, menu->actionGeometry(ungroup).center());
    for (const CTNClipData* view : { a, b, c })
        EXPECT_TRUE(view->getFootageId().isEmpty());

    // A clip marked not replaceable keeps the others from grouping with it.
    c->getModelClip()->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("false"));
    answerNextModal([](QWidget* modal) { modal->close(); });
    panel->groupSelectedClips(true);
    EXPECT_TRUE(a->getFootageId().isEmpty());

    // A caption is not selected in template mode: a right click on it offers no grouping, one on
    // a footage clip does.
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("words"), 2500000, 500000, false, QString());
    ASSERT_NE(caption, nullptr);
    CTNTrackWidget* captions = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
    auto view = newView(STNClipViewFields::kFirstCaption, QString(), QStringLiteral("words"), 500);
    view->setTimeRange(2500, 3000, false);
    view->modelObjects.append(caption);
    captions->insertClipData(0, view);
    list->renumberRows();
    const auto rightClickOn = [this](CTNTrackWidget* row, std::int64_t time) {
        rightClickAsUser(
            list->viewport(), row->mapTo(list->viewport(), QPoint(state()->timeToRowX(time), row->height() / 2)));
        QTest::qWait(20);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    EXPECT_EQ(rightClickOn(captions, 2700), nullptr) << "grouping was offered for a caption";
    EXPECT_TRUE(state()->selection().isEmpty());
    menu = rightClickOn(mainRowWidget(), 500);
    ASSERT_NE(menu, nullptr);
    menu->close();
    state()->m_templateEditMode = false;
}

TEST_F(TimelinePanelActionsTest, TheBindingButtonBindsTheSelectedCaptionToTheSelectedClipAndUnbindsIt)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("bound"), 2500000, 500000, false, QString());
    ASSERT_NE(caption, nullptr);
    CTNTrackWidget* captions = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
    auto view = newView(STNClipViewFields::kFirstCaption, QString(), QStringLiteral("bound"), 500);
    view->setTimeRange(2500, 3000, false);
    view->modelObjects.append(caption);
    captions->insertClipData(0, view);
    list->renumberRows();
    CTNIconPushBtn* binding = button("btn_binding");
    EXPECT_FALSE(binding->isEnabled());

    selectMain(1);
    EXPECT_FALSE(binding->isEnabled()) << "no caption selected";
    state()->addSelectedClipData(view.data());
    emit state()->signalClipClicked(view.data());
    ASSERT_TRUE(binding->isEnabled());
    EXPECT_FALSE(binding->isChecked());
    clickAsUser(binding);
    EXPECT_EQ(caption->getClipTag(), QStringLiteral("1|1|0"));
    EXPECT_TRUE(binding->isChecked());
    EXPECT_EQ(binding->toolTip(), QStringLiteral("cancel caption binding"));
    saveScreenshot(panel.get(), "caption-bound");

    // The menu offers the unbinding now, and the button takes the binding away.
    QMenu* menu = rightClick(2600, captions);
    ASSERT_EQ(menu, panel->clipMenu());
    EXPECT_FALSE(panel->findClipMenuAction(shownText("caption binding"))->isEnabled());
    EXPECT_TRUE(panel->findClipMenuAction(shownText("cancel caption binding"))->isEnabled());
    menu->hide();
    clickAsUser(binding);
    EXPECT_EQ(caption->getClipTag(), QString());
    EXPECT_TRUE(mainRowWidget()->getClipDataByIndex(1)->getModelClip()->getAutoCaptionList().empty());
    EXPECT_FALSE(binding->isChecked());
    EXPECT_EQ(binding->toolTip(), QStringLiteral("caption binding"));
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(caption->getClipTag(), QStringLiteral("1|1|0"));
}

// The delete button takes a bound caption's pair out of its clip's list, and clip b's bound
// captions with b, their row too when they were all it held; each undo makes them again once.
TEST_F(TimelinePanelActionsTest, TheDeleteButtonTakesBoundCaptionsAndTheirPairsAlong)
{
    CTNClip* b = mainRowWidget()->getClipDataByIndex(1)->getModelClip();
    for (const std::int64_t start : { 2500000, 3000000, 3500000 }) {
        CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("said"), start, 300000);
        ASSERT_NE(caption, nullptr);
        caption->setClipTag(locationOfClip(*b));
    }
    CTNTrackWidget* captions = reloadIntoCaptionRow();
    ASSERT_NE(captions, nullptr);
    const int layer = captionOfView(*captions->getClipDataByIndex(0))->getZValue();
    const TNAutoCaptionList all { { layer, 2500000 }, { layer, 3000000 }, { layer, 3500000 } };
    b->setAutoCaptionList(all);
    const auto listOfB = [&] { return mainRowWidget()->getClipDataByIndex(1)->getModelClip()->getAutoCaptionList(); };
    const auto captionStarts = [&] {
        std::vector<std::int64_t> starts;
        for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
             caption = timeline->getNextCaption(caption))
            starts.push_back(caption->getInPoint());
        return starts;
    };
    const std::vector<std::int64_t> before { 2500000, 3000000, 3500000 };

    select(captions->getClipDataByIndex(1));
    clickAsUser(button("btn_del"));
    EXPECT_EQ(pairsOf(listOfB()), pairsOf({ { layer, 2500000 }, { layer, 3500000 } }));
    EXPECT_TRUE(bindingsHold());
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(pairsOf(listOfB()), pairsOf(all));
    EXPECT_EQ(captionStarts(), before);
    EXPECT_TRUE(bindingsHold());

    const int rows = list->rowCount();
    selectMain(1);
    clickAsUser(button("btn_del"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "delete" : "its redo");
        EXPECT_TRUE(captionStarts().empty());
        EXPECT_EQ(list->rowCount(), rows - 1);
        EXPECT_TRUE(bindingsHold());
        EXPECT_TRUE(rowsAgreeWithModel());
        if (round == 0)
            saveScreenshot(panel.get(), "bound-captions-deleted");
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(captionStarts(), before);
        ASSERT_EQ(list->rowCount(), rows);
        ASSERT_EQ(list->trackWidgetAt(1)->getTrackType(), CTNTrackWidget::kCaptionRow);
        EXPECT_EQ(list->trackWidgetAt(1)->getClipCount(), 3);
        EXPECT_EQ(mainRowWidget()->getClipDataByIndex(1)->displayName, QStringLiteral("b"));
        EXPECT_EQ(pairsOf(listOfB()), pairsOf(all));
        EXPECT_TRUE(bindingsHold());
        EXPECT_TRUE(rowsAgreeWithModel());
        if (round == 0)
            saveScreenshot(panel.get(), "bound-captions-back");
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    }
}

// Several selected items (as Ctrl+A or Ctrl and clicks leave them) go with one Delete as one step,
// each as its own delete takes it: the transition beside a deleted clip and the caption bound to it
// go along, a selected caption that its clip took along is not deleted again, and one undo gives the
// timeline back as it was.
TEST_F(TimelinePanelActionsTest, DeleteTakesEverySelectedItemAsOneStep)
{
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 600));
    ASSERT_NE(bindCaptionToB(), nullptr);
    CTNCommandManager::instance()->clear();
    const auto shown = [&] {
        QString text = modelState();
        for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
             caption = timeline->getNextCaption(caption))
            text += QStringLiteral("caption %1+%2\n").arg(caption->getInPoint()).arg(caption->getDuration());
        return text.toStdString();
    };
    const std::string before = shown();
    // Beside the background's clip.
    const auto clipCount = [&] {
        int count = -1;
        for (CTNTrack* track : mediaTracks())
            count += track->getClipCount();
        return count;
    };
    const struct {
        const char* what;
        std::function<void()> select;
        int clipsLeft;
    } cases[] = {
        { "all", [&] { panel->selectAllClips(); }, 0 },
        { "b, its caption and c",
            [&] {
                selectMain(1);
                state()->addSelectedClipData(row(CTNTrackWidget::kCaptionRow)->getClipDataByIndex(0));
                state()->addSelectedClipData(mainRowWidget()->getClipDataByIndex(2));
                emit state()->signalClipClicked(nullptr);
            },
            3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.select();
        ASSERT_GT(state()->selection().size(), 1);
        clickAsUser(button("btn_del"));
        const std::string after = shown();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "delete" : "its redo");
            EXPECT_EQ(clipCount(), c.clipsLeft) << shown();
            EXPECT_EQ(timeline->getFirstCaption(), nullptr);
            EXPECT_EQ(mainRowWidget()->getTrack()->getTransitionBySourceClipIndex(0), nullptr);
            EXPECT_TRUE(rowsAgreeWithModel());
            EXPECT_TRUE(bindingsHold());
            EXPECT_EQ(undoDepth(), 1);
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
            EXPECT_EQ(shown(), before) << "one undo";
            EXPECT_TRUE(rowsAgreeWithModel());
            EXPECT_TRUE(bindingsHold());
            ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
            EXPECT_EQ(shown(), after);
        }
        saveScreenshot(panel.get(), QStringLiteral("deleted-%1").arg(c.clipsLeft));
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        CTNCommandManager::instance()->clear();
    }
}

// A click on a join without a transition selects it; Ctrl+A then selects the rest beside it, and
// the delete key takes every item, leaving the join alone, as one step.
TEST_F(TimelinePanelActionsTest, ASelectionWithAnEmptyJoinIsDeletedWhole)
{
    const QString before = modelState();
    select(mainRowWidget()->getTransitionAfterIndex(0).data());
    panel->selectAllClips();
    ASSERT_EQ(state()->selection().size(), 6) << "the join and the five clips";
    panel->setFocus();
    typeKeyAsUser(panel.get(), Qt::Key_Backspace);
    for (CTNTrack* track : mediaTracks())
        EXPECT_EQ(track->getClipCount(), track == timeline->getVideoTrackByIndex(0) ? 1 : 0);
    EXPECT_EQ(undoDepth(), 1);
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    EXPECT_EQ(modelState(), before);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// A row a draft brought empty goes with the first edit of a selection, before any item: the undo of
// a delete or a paste of every item gives back every clip where it was, none lost to rows that
// moved up beneath it.
TEST_F(TimelinePanelActionsTest, ASelectionsEditBesideAnEmptyRowIsTakenBackWhole)
{
    ASSERT_NE(timeline->appendVideoTrack(), nullptr);
    list->loadTimeline(timeline.data());
    ASSERT_EQ(list->videoTrackCount(), 2) << "the empty track has a row";
    const auto edits = [&] {
        return std::vector<std::pair<const char*, std::function<void()>>> {
            { "delete", [&] { clickAsUser(button("btn_del")); } },
            { "paste",
                [&] {
                    panel->copySelectedClip();
                    panel->pasteClip(0);
                } },
        };
    };
    for (const auto& [what, edit] : edits()) {
        SCOPED_TRACE(what);
        selectMain(0);
        panel->selectAllClips();
        edit();
        const QString edited = modelState();
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(mainRowWidget()->getClipCount(), 3);
        EXPECT_EQ(timeline->getVideoTrackByIndex(2)->getClipCount(), 1);
        EXPECT_EQ(row(CTNTrackWidget::kAudioRow)->getClipCount(), 1);
        EXPECT_TRUE(rowsAgreeWithModel());
        // The empty row is back too: the undo gives back all that the edit took.
        EXPECT_EQ(list->videoTrackCount(), 2);
        const QString undone = modelState();
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_EQ(modelState(), edited);
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(modelState(), undone);
        EXPECT_TRUE(rowsAgreeWithModel());
    }
}

// An edit of a selection that fails, or that finds nothing to do, leaves the rows as they were,
// the empty one a draft brought too, and records nothing; a paste of which one item cannot be
// made says so.
TEST_F(TimelinePanelActionsTest, ASelectionsEditThatFailsOrDoesNothingLeavesTheRows)
{
    ASSERT_NE(timeline->appendVideoTrack(), nullptr);
    list->loadTimeline(timeline.data());
    ASSERT_EQ(list->videoTrackCount(), 2) << "the empty track has a row";
    const QString before = modelState();
    const int depth = undoDepth();

    // Every item copied; the overlay's clip names a file that is no media by the time of the paste.
    selectMain(0);
    panel->selectAllClips();
    panel->copySelectedClip();
    QList<STNCopyData> records = bridge()->copyDataList();
    const QString broken = folder.filePath(QStringLiteral("no-media.mp4"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a video");
    }
    bool changed = false;
    for (STNCopyData& record : records) {
        if (record.kind == STNCopyData::kVideoClip && !record.flag && !changed) {
            record.path = broken;
            changed = true;
        }
    }
    ASSERT_TRUE(changed);
    bridge()->copyRecordsToClipboard(records);
    QString told;
    answerNextModal([&](QWidget* message) {
        told = message->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(message, QStringLiteral("paste-failed"));
        clickAsUser(message->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    panel->pasteClip(0);
    EXPECT_EQ(told, QStringLiteral("One of the copied items could not be pasted here, so none of them was."));

    // A group whose items are all gone by their turn.
    const auto nothing = QSharedPointer<CTNCmdEditGroup>::create(
        list.get(), QList<CTNCmdEditGroup::EditMaker> { [] { return QSharedPointer<CTNCommand>(); } });
    CTNCommandManager::instance()->execute(nothing);
    EXPECT_FALSE(nothing->failed());

    EXPECT_EQ(modelState(), before);
    EXPECT_EQ(list->videoTrackCount(), 2);
    EXPECT_TRUE(rowsAgreeWithModel());
    EXPECT_EQ(undoDepth(), depth);
}

// The copy of a caption bound to a clip is bound to nothing: the clip keeps its list, and the
// copy's document does not bring the original's tag along.
TEST_F(TimelinePanelActionsTest, APastedCopyOfABoundCaptionIsBoundToNothing)
{
    const CTNTimelineCaption* bound = bindCaptionToB();
    ASSERT_NE(bound, nullptr);
    CTNTrackWidget* captions = row(CTNTrackWidget::kCaptionRow);
    const CTNClip* b = mainRowWidget()->getClipDataByIndex(1)->getModelClip();
    select(captions->getClipDataByIndex(0));
    QMenu* menu = rightClick(2600, captions);
    ASSERT_NE(menu, nullptr);
    chooseEntry(menu, "Copy");
    panel->clearClipSelection();
    emit state()->signalClipClicked(nullptr);
    menu = rightClick(4500, captions);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu, panel->pasteMenu());
    chooseEntry(menu, "Paste");
    ASSERT_EQ(captions->getClipCount(), 2);
    const CTNTimelineCaption* copy = captionOfView(*captions->getClipDataByIndex(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getInPoint(), 4500000);
    EXPECT_TRUE(copy->getClipTag().isEmpty());
    EXPECT_EQ(bound->getClipTag(), clipTagText(locationOfClip(*b)));
    EXPECT_TRUE(bindingsHold());
}

// Copy of several selected items takes all of them, and a paste gives them back as one step where
// one item would go: the main row's clips after its last one, with the transition between them
// again; the overlay clip and the caption as far after them as they lay, on their own rows.
// Where a paste would need a sixth video row, it stops there, once, with nothing half made.
TEST_F(TimelinePanelActionsTest, CopyAndPasteOfASelectionKeepItsTransitionsRowsAndDistances)
{
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 600));
    ASSERT_TRUE(addTransition(mainRow(), 1, QStringLiteral("Fade"), 600));
    timeline->addModularCaption(QStringLiteral("said"), 2500000, 300000);
    CTNTrackWidget* captions = reloadIntoCaptionRow();
    ASSERT_NE(captions, nullptr);
    CTNCommandManager::instance()->clear();
    const QString before = modelState();
    const auto captionStarts = [&] {
        std::vector<std::int64_t> starts;
        for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
             caption = timeline->getNextCaption(caption))
            starts.push_back(caption->getInPoint());
        std::sort(starts.begin(), starts.end());
        return starts;
    };
    // a and b with the transition between them, not c and the one after b; d; the caption.
    selectMain(0);
    state()->addSelectedClipData(mainRowWidget()->getClipDataByIndex(1));
    state()->addSelectedClipData(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(0));
    state()->addSelectedClipData(captions->getClipDataByIndex(0));
    QMenu* menu = rightClick(100, mainRowWidget());
    ASSERT_NE(menu, nullptr);
    chooseEntry(menu, "Copy");
    panel->clearClipSelection();
    emit state()->signalClipClicked(nullptr);
    const int videoRows = list->videoTrackCount();
    panel->pasteClip(1000);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "paste" : "its redo");
        CTNTrack* main = mainRowWidget()->getTrack();
        ASSERT_EQ(main->getClipCount(), 5);
        EXPECT_EQ(mainRowWidget()->getClipDataByIndex(3)->displayName, QStringLiteral("a"));
        EXPECT_EQ(mainRowWidget()->getClipDataByIndex(3)->inPoint, 6000);
        EXPECT_EQ(mainRowWidget()->getClipDataByIndex(4)->displayName, QStringLiteral("b"));
        ASSERT_NE(main->getTransitionBySourceClipIndex(3), nullptr);
        EXPECT_EQ(main->getTransitionBySourceClipIndex(3)->getNameOrPackageId(), QStringLiteral("Fade"));
        EXPECT_EQ(main->getTransitionBySourceClipIndex(2), nullptr) << "c was not copied";
        EXPECT_EQ(list->videoTrackCount(), videoRows);
        ASSERT_EQ(row(CTNTrackWidget::kVideoRow)->getClipCount(), 2);
        EXPECT_EQ(row(CTNTrackWidget::kVideoRow)->getClipDataByIndex(1)->inPoint, 6500);
        EXPECT_EQ(captions->getClipCount(), 2);
        EXPECT_EQ(captionStarts(), (std::vector<std::int64_t> { 2500000, 8500000 }));
        EXPECT_TRUE(rowsAgreeWithModel());
        if (round == 0)
            saveScreenshot(panel.get(), "selection-pasted");
        EXPECT_EQ(undoDepth(), 1);
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(modelState(), before);
        EXPECT_EQ(captionStarts(), (std::vector<std::int64_t> { 2500000 }));
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    }

    // Five further video rows, each with a clip over d's time: their copies, pasted over that
    // time, would need rows of their own.
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    while (list->videoTrackCount() < 5)
        ASSERT_TRUE(addToNewRow(STNClipViewFields::kVideoClip, firstRowOfKind(CTNTrackWidget::kVideoRow), 0, "o"));
    CTNCommandManager::instance()->clear();
    panel->clearClipSelection();
    for (int at = firstRowOfKind(CTNTrackWidget::kVideoRow); at < mainRow(); ++at)
        state()->addSelectedClipData(list->trackWidgetAt(at)->getClipDataByIndex(0));
    ASSERT_EQ(state()->selection().size(), 5);
    panel->copySelectedClip();
    const QString crowded = modelState();
    int messages = 0;
    answerNextModal([&](QWidget* modal) {
        ++messages;
        saveScreenshot(modal, "sixth-video-row-refused");
        modal->close();
    });
    panel->pasteClip(list->trackWidgetAt(mainRow() - 1)->getClipDataByIndex(0)->inPoint);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(modelState(), crowded);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

// The caption panel's text box tells the panel (operation 10) through the edit panel's signal; the
// current caption view shows the new text, other operations leave its name alone.
TEST_F(TimelinePanelActionsTest, ACaptionsNewTextRenamesTheCurrentCaptionView)
{
    CTNTimelineCaption* caption = timeline->addModularCaption(QStringLiteral("before"), 2500000, 1000000);
    ASSERT_NE(caption, nullptr);
    CTNTrackWidget* captions = reloadIntoCaptionRow();
    ASSERT_NE(captions, nullptr);
    CTNClipData* view = captions->getClipDataByIndex(0);
    select(view);
    const auto tell = [&](CTNTimelineCaption* changed, int operation) {
        ASSERT_TRUE(QMetaObject::invokeMethod(panel.get(), "onCaptionBoundChangebyEditPanel",
            Q_ARG(CTNTimelineCaption*, changed), Q_ARG(EDITOPERATION, operation)));
    };
    caption->setText(QStringLiteral("after"));
    tell(caption, 3);
    EXPECT_EQ(view->displayName, QStringLiteral("before"));
    tell(nullptr, 10);
    EXPECT_EQ(view->displayName, QStringLiteral("before"));
    tell(caption, 10);
    EXPECT_EQ(view->displayName, QStringLiteral("after"));
    saveScreenshot(panel.get(), "caption-renamed");
    state()->clearSelection();
    emit state()->signalClipClicked(nullptr);
    caption->setText(QStringLiteral("again"));
    tell(caption, 10);
    EXPECT_EQ(view->displayName, QStringLiteral("after")) << "no current view";
}

} // namespace
