// Binding selected captions to a clip and unbinding them, with undo: the caption's "clipTag" and
// the clip's "AutoCaptionlist" always name each other.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdCaptionBinding.h"
#include "CTNCommandManager.h"
#include "CTNSubCmdCaptionProportyApplyAll.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackWidget.h"
#include "TNCaptionBindingSelection.h"
#include "TimelineEditorTesting.h"

namespace {

// A caption edit as the caption panel's command makes it: the panel made the change and spread it
// before the command was recorded; later runs make it again, the spread through the sub-command.
class BoldCaptionEdit : public CTNCommand {
public:
    // The source caption is held as a bare pointer and must outlive the command. The spread is
    // shared with whoever built it, and must have its source, previous and new properties set
    // before the first run.
    BoldCaptionEdit(CTNTimelineCaption* source, QSharedPointer<CTNSubCmdCaptionProportyApplyAll> spread)
        : m_source(source)
        , m_spread(std::move(spread))
    {
    }
    // The first run leaves the source as it is, since its bold was set before the command existed.
    // The spread's redo is called in this run too. The result is true in each run, since neither
    // step reports a failure here.
    bool redo() override
    {
        if (m_reapply)
            m_source->setBold(true);
        m_spread->redo();
        return true;
    }
    // Steps are taken back in the reverse order of redo: first the other captions, then the
    // source. Setting bold to false restores the source only if it was not bold before the edit,
    // which holds for a newly added caption.
    void undo() override
    {
        m_spread->undo();
        m_source->setBold(false);
        m_reapply = true;
    }

private:
    CTNTimelineCaption* m_source;
    QSharedPointer<CTNSubCmdCaptionProportyApplyAll> m_spread;
    // Stays false until the first undo; from then on redo has to set the source's bold itself,
    // because undo has taken it away.
    bool m_reapply = false;
};

// Gives the tests two captions on the starting timeline, with a view for each so that they can be
// put into a selection together with main row clips.
class CaptionBindingCommandTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
        first = timeline->addCaption(QStringLiteral("first"), 100000, 100000, false, QString());
        second = timeline->addCaption(QStringLiteral("second"), 500000, 100000, false, QString());
        ASSERT_TRUE(first && second);
        // The two z values must differ: a clip's list names a caption by z value and in point, so
        // these captions appear there as { 2, 100000 } and { 3, 500000 }.
        first->setZValue(2);
        second->setZValue(3);
        firstView = captionView(first);
        secondView = captionView(second);
    }

    // Builds a view that belongs to no row. The command finds the caption through modelObjects, so
    // the view needs that entry to count as a selected caption.
    static QSharedPointer<CTNClipData> captionView(CTNTimelineCaption* caption)
    {
        auto view = newView(STNClipViewFields::kFirstCaption, QString(), caption->getText(), 100);
        view->modelObjects.append(caption);
        return view;
    }
    CTNClipData* mainView(int index) const { return list->mainTrackWidget()->getClipDataByIndex(index); }
    CTNClip* mainClip(int index) const { return mainView(index)->getModelClip(); }
    // The result is that of the execution: false means the selection was refused and no undo step
    // was made. Selections hold bare pointers, so the views in them must live through the call.
    bool runBinding(bool bind, const QList<STNClipViewFields*>& selection)
    {
        return execute(QSharedPointer<CTNCommand>(new CTNCmdCaptionBinding(list.get(), bind, selection)));
    }

    CTNTimelineCaption* first = nullptr;
    CTNTimelineCaption* second = nullptr;
    // Kept as members because selections take only the bare pointers from data(); a view held by
    // nothing else would be gone before the command reads it.
    QSharedPointer<CTNClipData> firstView;
    QSharedPointer<CTNClipData> secondView;
};

TEST_F(CaptionBindingCommandTest, BindingTagsTheCaptionsAndListsThemOnTheClipUntilUndone)
{
    // The clip stands between the two captions to show that its place in the selection does not
    // matter.
    ASSERT_TRUE(runBinding(true, { firstView.data(), mainView(2), secondView.data() }));
    // The tag starts with the clip's index in the main row: 2 here, while clips 0 and 1 give
    // "0|1|0" and "1|1|0" in the tests below.
    EXPECT_EQ(first->getClipTag(), QStringLiteral("2|1|0"));
    EXPECT_EQ(second->getClipTag(), QStringLiteral("2|1|0"));
    EXPECT_EQ(first->getAttachment(QStringLiteral("isAllApply")), QStringLiteral("true"));
    // An entry pairs a caption's z value with its in point, so the list can be checked against the
    // values given in SetUp.
    EXPECT_EQ(mainClip(2)->getAutoCaptionList(), (TNAutoCaptionList { { 2, 100000 }, { 3, 500000 } }));
    EXPECT_EQ(timeline->getBoundCaptions(mainClip(2)), (QList<CTNTimelineCaption*> { first, second }));

    // Bound again to the same clip: no second entry.
    ASSERT_TRUE(runBinding(true, { firstView.data(), mainView(2) }));
    EXPECT_EQ(mainClip(2)->getAutoCaptionList().size(), 2u);

    // Binding again changed nothing in the list but still succeeded as a command of its own, so it
    // takes two undos to get back to the unbound state.
    CTNCommandManager::instance()->undo();
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(first->getClipTag(), QString());
    EXPECT_EQ(mainClip(2)->getAutoCaptionListText(), QString());
    EXPECT_EQ(first->getAttachment(QStringLiteral("isAllApply")), QStringLiteral("true")) << "not taken back";
    // One redo runs only the first binding, which is enough to tag the second caption again.
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(second->getClipTag(), QStringLiteral("2|1|0"));
}

TEST_F(CaptionBindingCommandTest, ACaptionBoundElsewhereMovesAndUndoGivesItBackToThatClip)
{
    ASSERT_TRUE(runBinding(true, { firstView.data(), secondView.data(), mainView(0) }));
    // The first caption is bound to clip 1 without being unbound from clip 0. The command must
    // also remove { 2, 100000 } from clip 0's list, or two clips would claim the same caption.
    ASSERT_TRUE(runBinding(true, { firstView.data(), mainView(1) }));
    EXPECT_EQ(first->getClipTag(), QStringLiteral("1|1|0"));
    EXPECT_EQ(mainClip(0)->getAutoCaptionList(), (TNAutoCaptionList { { 3, 500000 } }));
    EXPECT_EQ(mainClip(1)->getAutoCaptionList(), (TNAutoCaptionList { { 2, 100000 } }));
    // A single undo has three things to restore: the caption's tag, its entry on clip 0 and the
    // empty list of clip 1.
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(first->getClipTag(), QStringLiteral("0|1|0"));
    EXPECT_EQ(mainClip(0)->getAutoCaptionList(), (TNAutoCaptionList { { 2, 100000 }, { 3, 500000 } }));
    EXPECT_TRUE(mainClip(1)->getAutoCaptionList().empty());
}

TEST_F(CaptionBindingCommandTest, UnbindingWithAClipLeavesCaptionsOfOtherClipsAndWithoutOneFreesAll)
{
    ASSERT_TRUE(runBinding(true, { firstView.data(), mainView(0) }));
    ASSERT_TRUE(runBinding(true, { secondView.data(), mainView(1) }));
    // Both captions are selected, but the clip in the selection narrows the command to captions
    // bound to clip 1. The first one, bound to clip 0, keeps its tag.
    ASSERT_TRUE(runBinding(false, { firstView.data(), secondView.data(), mainView(1) }));
    EXPECT_EQ(first->getClipTag(), QStringLiteral("0|1|0"));
    EXPECT_EQ(second->getClipTag(), QString());
    // Unbinding removes the apply-to-all mark, whereas undoing a binding leaves it in place.
    EXPECT_EQ(second->getAttachment(QStringLiteral("isAllApply")), QString());
    EXPECT_TRUE(mainClip(1)->getAutoCaptionList().empty());
    // Binds the second caption to clip 1 again, so the next selection starts with captions on two
    // different clips.
    CTNCommandManager::instance()->undo();

    // With no clip selected, nothing narrows the command, and one run empties the lists of both
    // clips.
    ASSERT_TRUE(runBinding(false, { firstView.data(), secondView.data() }));
    EXPECT_EQ(first->getClipTag(), QString());
    EXPECT_EQ(second->getClipTag(), QString());
    EXPECT_TRUE(mainClip(0)->getAutoCaptionList().empty());
    EXPECT_TRUE(mainClip(1)->getAutoCaptionList().empty());
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(mainClip(0)->getAutoCaptionList(), (TNAutoCaptionList { { 2, 100000 } }));
    EXPECT_EQ(second->getClipTag(), QStringLiteral("1|1|0"));
}

TEST_F(CaptionBindingCommandTest, SelectionsThatCannotBeBoundAreNotRecorded)
{
    // Nothing at all, a clip without a caption, and a caption with two clips, where no single
    // target can be told.
    const QList<QList<STNClipViewFields*>> refused {
        {},
        { mainView(0) },
        { firstView.data(), mainView(0), mainView(1) },
    };
    for (const auto& selection : refused) {
        // The sizes 0, 1 and 3 differ, so the printed size tells which selection failed.
        EXPECT_FALSE(runBinding(true, selection)) << selection.size();
        EXPECT_FALSE(runBinding(false, selection)) << selection.size();
    }
    EXPECT_FALSE(runBinding(false, { firstView.data() })) << "nothing bound to unbind";
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(CaptionBindingCommandTest, TheStateTellsWhetherToBindOrToUnbind)
{
    // The table rests on this state: the first caption is on clip 0 and the second is unbound.
    ASSERT_TRUE(runBinding(true, { firstView.data(), mainView(0) }));
    // With a clip selected, one caption not yet on that clip is enough to offer binding: the
    // second caption in the first row, the first caption against clip 1 in the third. Without a
    // clip, one bound caption is enough to offer unbinding, as in the fourth row. The last two
    // rows have nothing to offer, and the result is false.
    const struct {
        QList<STNClipViewFields*> selection;
        bool result;
        bool canBind;
        bool canUnbind;
    } cases[] = {
        { { firstView.data(), secondView.data(), mainView(0) }, true, true, false },
        { { firstView.data(), mainView(0) }, true, false, true },
        { { firstView.data(), mainView(1) }, true, true, false },
        { { firstView.data(), secondView.data() }, true, false, true },
        { { secondView.data() }, false, false, false },
        { { mainView(0) }, false, false, false },
    };
    for (const auto& state : cases) {
        // Both outputs start as false for each case, so a value from the case before cannot pass
        // for an answer.
        bool canBind = false;
        bool canUnbind = false;
        EXPECT_EQ(captionBindingState(*list, state.selection, &canBind, &canUnbind), state.result);
        EXPECT_EQ(canBind, state.canBind);
        EXPECT_EQ(canUnbind, state.canUnbind);
    }
}

TEST_F(CaptionBindingCommandTest, AnApplyToAllEditSpreadsToTheOtherBoundCaptionsAndUndoGivesThemTheirOwn)
{
    CTNTimelineCaption* third = timeline->addCaption(QStringLiteral("third"), 900000, 100000, false, QString());
    ASSERT_NE(third, nullptr);
    third->setZValue(4);
    const QSharedPointer<CTNClipData> thirdView = captionView(third);
    ASSERT_TRUE(runBinding(true, { firstView.data(), secondView.data(), thirdView.data(), mainView(0) }));
    // Two rotation keyframes on the third caption, so that a spread rotation meets a caption whose
    // rotation is keyed.
    third->setFloatValAtTime("Caption RotZ", 10.0, 0);
    third->setFloatValAtTime("Caption RotZ", 20.0, 50000);

    // The panel's edit of the first caption, spread to the others.
    QMap<int, QMap<qint64, STNCaptionProperty>> previous;
    // Must be read before the spread below, or undo would give back the spread values. The keys
    // are z value, then in point: the second caption lies under 3 and 500000, the third under 4
    // and 900000.
    for (CTNTimelineCaption* other : { second, third })
        previous[other->getZValue()][other->getInPoint()] = captionPropertyOf(*other);
    first->setBold(true);
    first->setRotationZ(30.0f);
    // Taken after both changes, so it carries the bold and the rotation of 30 together.
    const STNCaptionProperty spread = captionPropertyOf(*first);
    for (CTNTimelineCaption* other : { second, third })
        applyCaptionProperty(*other, spread);
    auto applyAll = QSharedPointer<CTNSubCmdCaptionProportyApplyAll>::create();
    applyAll->setSource(*first);
    applyAll->setPreviousProperties(previous);
    applyAll->setProperties(spread);
    ASSERT_TRUE(execute(QSharedPointer<CTNCommand>(new BoldCaptionEdit(first, applyAll))));
    EXPECT_TRUE(second->isBold());
    EXPECT_FLOAT_EQ(second->getRotationZ(), 30.0f);
    EXPECT_TRUE(third->isBold());

    // The second caption's rotation returns to 0 from the previous properties. The first caption
    // is checked for bold only, since BoldCaptionEdit does not touch its rotation.
    CTNCommandManager::instance()->undo();
    EXPECT_FALSE(first->isBold());
    EXPECT_FALSE(second->isBold());
    EXPECT_FLOAT_EQ(second->getRotationZ(), 0.0f);
    EXPECT_FALSE(third->isBold());
    CTNCommandManager::instance()->redo();
    EXPECT_TRUE(first->isBold());
    EXPECT_TRUE(second->isBold());
    EXPECT_FLOAT_EQ(second->getRotationZ(), 30.0f);
    VxFxKeyframeMap keyframes;
    third->getParamKeyframes("Caption RotZ", &keyframes);
    EXPECT_EQ(keyframes.size(), 2u) << "a keyed rotation is the keyframes'";
}

} // namespace
