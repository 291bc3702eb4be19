// The edit panel host over a timeline with one item of each kind beside the monitor: each
// selection shows its page, and the host's own steps (an item dragged on the monitor, with the copy
// of a bound caption's transform to the captions bound with it, a transition's length and its
// apply-to-all, a filter's reset, the clip base apply-to-all) are one undo step each that gives the
// timeline back exactly.
#include "../clip/ClipEditPanelTesting.h"

#include "CTNCaptionEditPanel.h"
#include "CTNCompoundCaptionEditPanel.h"
#include "CTNFilterEditPanel.h"
#include "CTNGraphicsItem.h"
#include "CTNPlayerPanel.h"
#include "CTNSpinBox.h"
#include "CTNStickerEditPanel.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrack.h"
#include "CTNTransitionEditPanel.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "PreviewTesting.h"

#include <QGraphicsView>
#include <QSignalSpy>

namespace {

// Where a caption stands and how it is turned and sized, as text.
QString transformOf(const CTNTimelineCaption& caption)
{
    // QString::arg() writes a floating-point number with six significant digits by default, so two
    // transforms that differ by less than that give the same text.
    const STNCaptionProperty look = captionPropertyOf(caption);
    return QStringLiteral("%1,%2 rot=%3 scale=%4/%5")
        .arg(look.translation.x)
        .arg(look.translation.y)
        .arg(look.rotation)
        .arg(look.scaleX)
        .arg(look.scaleY);
}

// Runs a step just before the watched object handles each event of one type.
class CBeforeEvent : public QObject {
public:
    CBeforeEvent(QObject* watched, QEvent::Type type, std::function<void()> step)
        : m_type(type)
        , m_step(std::move(step))
    {
        // Qt drops an event filter that has been destroyed, so this object can be a local of a
        // test. It has to live through the events it is meant to catch.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The step runs inside the delivery of the event. One that sent the watched object another
        // event of the same type would come back here and recurse.
        if (event->type() == m_type)
            m_step();
        // False lets the event go on to the watched object, so the step comes before the normal
        // handling and does not replace it.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_step;
};

// An item the monitor frames, and its place as text.
struct SFramedItem {
    const char* what;
    // The clip view kind by which viewOf() finds the item in the track list.
    int kind;
    // Reads the model anew at each call, so one function gives the text before the drag, after it,
    // undone and redone.
    std::function<QString()> state;
};

// Adds a transition, a caption, a sticker, a compound caption and a timeline filter to the clips
// of the base fixture. Tests select an item with selectItem() or clickInList(), work the page the
// host then shows, and pass a function that describes the model to expectOneStep().
class EditPanelSelectionTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        CTNClipEditPanelTest::SetUp();
        ASSERT_TRUE(addTransition(mainRow(), 0, "Fade", 500));
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        // Start and length in microseconds: the caption covers 0.1 to 0.6 s, the sticker 0.7 to
        // 1.2 s and the compound caption 1.3 to 1.8 s. dragOnMonitor() needs the gaps to frame one
        // item alone, and the needle test counts on the caption's exact ends.
        caption = timeline->addCaption(QStringLiteral("Hello"), 100000, 500000, false, QString());
        ASSERT_NE(caption, nullptr);
        putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
        sticker = timeline->addAnimatedSticker(700000, 500000, kTestStickerId, false, false, QString());
        ASSERT_NE(sticker, nullptr);
        putItemInNewRow(CTNTrackWidget::kStickerRow, STNClipViewFields::kSticker, *sticker);
        compound = timeline->addCompoundCaption(1300000, 500000, kTestCompoundCaptionId);
        ASSERT_NE(compound, nullptr);
        putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kCompoundCaption, *compound);
        // The filter's row is built by hand: the view goes into the row first, then
        // addModelObject() supplies the filter that filter() reads from the view.
        CTNTrackWidget* effects = list->insertTrackRow(1, CTNTrackWidget::kEffectRow);
        auto effect = newView(STNClipViewFields::kTimelineFilter, QString(), QStringLiteral("Tint"), 1500);
        effects->insertClipData(0, effect);
        ASSERT_TRUE(list->addModelObject(effects, effect));
        // The effect row went in at index 1, among rows that were already there, so the rows are
        // numbered again.
        list->renumberRows();
        // expectOneStep() wants an empty stack after a single undo, so nothing done while building
        // the scene may remain on it.
        CTNCommandManager::instance()->clear();
    }
    void TearDown() override
    {
        // The monitor was given the bare timeline pointer, so it goes before the base class tears
        // down.
        monitor.reset();
        CTNClipEditPanelTest::TearDown();
    }
    // Gives the first match in row order, or null if no row holds the kind. With two captions in
    // the list it finds just the one in the earlier row.
    CTNClipData* viewOf(int kind) const
    {
        for (int row = 0; row < list->rowCount(); ++row) {
            CTNTrackWidget* widget = list->trackWidgetAt(row);
            for (int index = 0; widget && index < widget->getClipCount(); ++index)
                if (widget->getClipDataByIndex(index)->kind == kind)
                    return widget->getClipDataByIndex(index);
        }
        return nullptr;
    }
    CTNClipData* transitionView() const
    {
        // Index 0 is the join between the first and the second clip of the main row, where SetUp()
        // put the transition.
        return list->mainTrackWidget()->getTransitionAfterIndex(0).data();
    }
    // Video track 0 holds the background picture, so the main track is number 1.
    CTNTrack* mainTrack() const { return timeline->getVideoTrackByIndex(1); }
    // Relies on the view that SetUp() placed and on the model object attached to it.
    CTNFilter* filter() const { return qobject_cast<CTNFilter*>(viewOf(STNClipViewFields::kTimelineFilter)->modelObjects.first()); }
    void selectItem(CTNClipData* item)
    {
        // Sets the manager's selection first and tells the host second, because the host shows a
        // clip only if the selection holds it. Null leaves the selection empty. The track list
        // plays no part, so it need not be visible.
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        if (item)
            CTNTimelineWidgetManager::getInstance()->addSelectedClipData(item);
        host->onClipClicked(item);
    }
    // The item clicked in the shown track list, which tells the host as the main window wires it;
    // null clicks where no item lies, which selects nothing.
    void clickInList(CTNClipData* item)
    {
        // Needs the list on screen and the manager's signalClipClicked connected to the host. A
        // null item clicks 5 pixels from the right end of the main row.
        CTNTrackWidget* row = item ? item->ownerTrack.data() : list->mainTrackWidget();
        const QPoint inRow = item ? CTNTrackWidget::clipRect(item).center() : QPoint(row->width() - 5, 30);
        // clipRect() is in the row's coordinates while the click is sent to the list's viewport,
        // hence the mapping.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row->mapTo(list->viewport(), inRow));
    }
    template <typename Widget> Widget* shown(const char* name) const
    {
        // Pages share widget names: frame_slider is found on the transition page and on the filter
        // page. So the search stays within the current page and takes the first visible match; the
        // page wanted has to be up before the call.
        for (Widget* widget : host->currentPanel()->findChildren<Widget*>(QLatin1String(name)))
            if (widget->isVisible())
                return widget;
        ADD_FAILURE() << name;
        return nullptr;
    }
    void dragShown(const char* sliderName, double fromFraction, double toFraction)
    {
        // The fractions run along the groove of the QSlider inside the named slider.
        dragGroove(shown<CTNDoubleSlider>(sliderName)->findChild<QSlider*>(), fromFraction, toFraction);
    }
    // One step: the state before it back after undo, the state after it back after redo.
    void expectOneStep(const QString& before, const std::function<QString()>& state)
    {
        // The action is already done when this is called; the caller took the text before it, and
        // the text after it is read here.
        const QString after = state();
        // A change that did not show in the text would make the two comparisons below prove
        // nothing.
        EXPECT_NE(after, before);
        ASSERT_TRUE(CTNCommandManager::instance()->canUndo());
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(state(), before);
        // The empty stack is what proves there was one step and not several. A caller that has
        // already recorded something must clear the stack before its action.
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
        // The redo leaves the change in force, so whatever a test does next starts from the
        // changed model.
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(state(), after);
    }
    void showMonitor()
    {
        monitor = std::make_unique<CTNPlayerPanel>();
        // The monitor keeps working with the fixture's own mapping, which is declared before it
        // and so is destroyed after it.
        monitor->setCanvasMapping(&mapping);
        monitor->createGraphicsView();
        monitor->resize(838, 546);
        monitor->show();
        // This assertion returns from the helper alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor.get()));
        monitor->graphicsView()->show();
        monitor->setCurrentTimeline(timeline.data(), 1000000);
        // The fixture stands in for the main window here: through these three connections the host
        // hears of a frame moved, turned or scaled on the monitor.
        QObject::connect(monitor.get(), &CTNPlayerPanel::signalGraphisRectTranslationChange, host.get(),
            &CTNEditPanel::onGraphisRectTranslationChangebyPlayPanel);
        QObject::connect(monitor.get(), &CTNPlayerPanel::signalGraphisRectRotateChange, host.get(),
            &CTNEditPanel::onGraphisRectRotateChangebyPlayPanel);
        QObject::connect(monitor.get(), &CTNPlayerPanel::signalGraphisRectScaleChange, host.get(),
            &CTNEditPanel::onGraphisRectScaleChangebyPlayPanel);
    }
    // Selects the item and drags its frame on the shown monitor as the user does.
    void dragOnMonitor(CTNClipData* item)
    {
        // Items lie apart in time: at the needle the monitor frames this one alone.
        monitor->setCurrentTimeline(timeline.data(), (item->inPoint + item->outPoint) * 500);
        // The seek above turns milliseconds into a midpoint in microseconds: for the caption, (100
        // + 600) * 500 = 350000, halfway between its ends. The selection then brings up the item's
        // page before the monitor is told to frame it.
        selectItem(item);
        monitor->onClipClickedbyTimeline(item);
        // The monitor draws its first frame a moment later.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // A frame alone is not enough, since the one around the item dragged before may
                // still be up. It has to carry this item's model object.
                return monitor->graphicsItem()
                    && monitor->graphicsItem()->itemData() == static_cast<void*>(item->modelObjects.first().data());
            },
            5000));
        QGraphicsView* view = monitor->graphicsView();
        // mapFromScene() gives viewport coordinates, which is where the mouse events go. The drag
        // of 60 across and 30 down changes both x and y.
        dragAsUser(view->viewport(), view->mapFromScene(monitor->graphicsItem()->scenePos()), QPoint(60, 30));
    }

    // A stray keyframe would hold the place at one time only: the sticker's state says whether it has one.
    std::vector<SFramedItem> framedItems()
    {
        // The functions read the fixture's pointers when called, so they hold good for as long as
        // the fixture does.
        return {
            { "caption", STNClipViewFields::kFirstCaption, [this] { return transformOf(*caption); } },
            { "sticker", STNClipViewFields::kSticker,
                [this] {
                    return QStringLiteral("%1,%2 keyed=%3")
                        .arg(sticker->getTranslation().x)
                        .arg(sticker->getTranslation().y)
                        .arg(sticker->hasKeyframes("Sticker TransX"));
                } },
            { "compound-caption", STNClipViewFields::kCompoundCaption,
                [this] {
                    // The position is enough here, because the drags in these tests move the frame
                    // and do not turn or scale it.
                    return QStringLiteral("%1,%2")
                        .arg(compound->getCaptionTranslation().x)
                        .arg(compound->getCaptionTranslation().y);
                } },
        };
    }

    CTNTimelineCaption* caption = nullptr;
    CTNTimelineSticker* sticker = nullptr;
    CTNTimelineCompoundCaption* compound = nullptr;
    CFitMapping mapping { QSize(640, 480), QSize(1280, 720) };
    std::unique_ptr<CTNPlayerPanel> monitor;
};

TEST_F(EditPanelSelectionTest, EachSelectionShowsThePageOfItsKind)
{
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    editor->setScale(0.1);
    // Clicks in the list reach the host by this route; clickInList() would change no page without
    // it.
    QObject::connect(editor, &CTNTimelineWidgetManager::signalClipClicked, host.get(), &CTNEditPanel::onClipClicked);
    list->resize(900, 520);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // Each page is a widget of its own, so comparing pointers tells them apart; picture and sound
    // clips share one. The empty click comes last, so the blank page has to replace another page
    // and is not just the one the host started with.
    const struct {
        const char* what;
        CTNClipData* item;
        QWidget* page;
    } cases[] = {
        { "clip", view(), host->clipEditPanel() },
        { "audio-clip", viewOf(STNClipViewFields::kAudioClip), host->clipEditPanel() },
        { "transition", transitionView(), host->transitionEditPanel() },
        { "filter", viewOf(STNClipViewFields::kTimelineFilter), host->filterEditPanel() },
        { "caption", viewOf(STNClipViewFields::kFirstCaption), host->captionEditPanel() },
        { "sticker", viewOf(STNClipViewFields::kSticker), host->stickerEditPanel() },
        { "compound-caption", viewOf(STNClipViewFields::kCompoundCaption), host->compoundCaptionEditPanel() },
        { "nothing", nullptr, host->blankPanel() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        clickInList(test.item);
        EXPECT_EQ(host->currentPanel(), test.page) << host->currentPanel()->metaObject()->className();
        // As the user sees it once the page's layout has followed the tabs it shows.
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(saveScreenshot(host.get(), test.what).isEmpty());
    }
    // The loop ended on the blank page, so the transition is clicked again before its page is
    // read.
    clickInList(transitionView());
    EXPECT_EQ(host->transitionEditPanel()->transition(), mainTrack()->getTransitionBySourceClipIndex(0));
    // Both neighbours last 2 s: the slider's range.
    EXPECT_DOUBLE_EQ(shown<CTNDoubleSlider>("frame_slider")->maximum(), 2000);
    clickInList(viewOf(STNClipViewFields::kFirstCaption));
    EXPECT_EQ(host->captionEditPanel()->caption(), caption);
    clickInList(viewOf(STNClipViewFields::kSticker));
    EXPECT_EQ(host->stickerEditPanel()->sticker(), sticker);
    EXPECT_EQ(host->captionEditPanel()->caption(), nullptr) << "another selection drops the caption";
    clickInList(viewOf(STNClipViewFields::kTimelineFilter));
    EXPECT_EQ(host->filterEditPanel()->filter(), filter());
    // The manager outlives the test, so the scale is put back for the tests that follow.
    editor->setScale(1.0);

    // A property area narrower than a page's controls scrolls rather than cut them or widen.
    host->resize(240, 640);
    clickInList(viewOf(STNClipViewFields::kSticker));
    QCoreApplication::sendPostedEvents();
    // The two checks belong together: the host can be made narrower than 240 while the page inside
    // keeps at least its own minimum width, which leaves scrolling to bridge the difference.
    EXPECT_LT(host->minimumSizeHint().width(), 240);
    EXPECT_GE(host->stickerEditPanel()->width(), host->stickerEditPanel()->minimumSizeHint().width());
    EXPECT_FALSE(saveScreenshot(host.get(), "sticker-narrow").isEmpty());
}

// The entries for callers other than the timeline show their object's page and leave the
// selection alone; a missing object, or a clip the selection does not hold, changes nothing.
TEST_F(EditPanelSelectionTest, TheDirectEntriesShowTheirObjectsPageAndKeepTheSelection)
{
    auto* transition = qobject_cast<CTNVideoTransition*>(mainTrack()->getTransitionBySourceClipIndex(0));
    ASSERT_NE(transition, nullptr);
    // The first clip of the main row, not the one view() selects, serves as a clip the selection
    // does not hold.
    auto* other = qobject_cast<CTNClip*>(list->trackWidgetAt(mainRow())->getClipDataByIndex(0)->getModelClip());
    const struct {
        const char* what;
        std::function<void()> call;
        QWidget* page;
        std::function<bool()> shows;
    } cases[] = {
        { "transition", [&] { host->on_editTransition(transition, QStringLiteral("Wipe"), 1200); },
            host->transitionEditPanel(),
            [&] {
                // The 1200 passed to the entry has to become the slider's maximum; a selected
                // transition takes it from its neighbours instead, which gives 2000 here.
                return host->transitionEditPanel()->transition() == transition
                    && shown<CTNDoubleSlider>("frame_slider")->maximum() == 1200;
            } },
        { "filter", [&] { host->on_editFilter(filter(), QStringLiteral("Tint")); }, host->filterEditPanel(),
            [&] { return host->filterEditPanel()->filter() == filter(); } },
        { "caption", [&] { host->on_editCaption(caption); }, host->captionEditPanel(),
            [&] { return host->captionEditPanel()->caption() == caption; } },
        { "sticker", [&] { host->on_editSticker(sticker); }, host->stickerEditPanel(),
            [&] { return host->stickerEditPanel()->sticker() == sticker; } },
        { "compound caption", [&] { host->on_editCompoundCaption(compound); }, host->compoundCaptionEditPanel(),
            [] { return true; } },
        { "adjustment", [&] { host->on_editAdjust({ filter() }); }, host->clipEditPanel(),
            [&] { return panel()->pageAdjust()->isVisible() && !control<QWidget>("pageFrame")->isVisible(); } },
        { "the selected clip", [&] { host->on_editVideoAudioClipClicked(clip()); }, host->clipEditPanel(),
            [&] { return control<QWidget>("pageFrame")->isVisible(); } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // These calls lead to one starting point for each case: view() in the selection, the blank
        // page up and no current item. The last case needs that selection, because the host
        // ignores a clip outside it.
        host->onNoClipSelected();
        selectItem(view());
        host->onClickItemByPanel(nullptr);
        ASSERT_EQ(host->currentPanel(), host->blankPanel());
        test.call();
        EXPECT_EQ(host->currentPanel(), test.page);
        EXPECT_TRUE(test.shows());
        EXPECT_EQ(host->currentItem(), nullptr) << "the entries leave the current item alone";
    }
    // For the last call the selection still holds view() from the loop above, so the other clip is
    // turned down for not being in it, not because nothing is selected.
    const std::function<void()> changeNothing[] = {
        [&] { host->on_editTransition(nullptr, QString(), 1000); },
        [&] { host->on_editFilter(nullptr, QString()); },
        [&] { host->on_editCaption(nullptr); },
        [&] { host->on_editSticker(nullptr); },
        [&] { host->on_editCompoundCaption(nullptr); },
        [&] { host->on_editVideoAudioClipClicked(nullptr); },
        [&] { host->on_editVideoAudioClipClicked(other); },
    };
    for (const auto& call : changeNothing) {
        // Going back to the blank page first means a page brought up by the call would be noticed.
        host->onClickItemByPanel(nullptr);
        call();
        EXPECT_EQ(host->currentPanel(), host->blankPanel());
    }
}

TEST_F(EditPanelSelectionTest, ATransitionsLengthAndItsApplyToAllAreOneStepEach)
{
    // Describes both joins of the main track, so a transition added or removed shows as well as a
    // changed length. A join without one reads "1:- ".
    const auto state = [this] {
        QString text;
        for (int join = 0; join < 2; ++join) {
            CTNTransition* transition = mainTrack()->getTransitionBySourceClipIndex(join);
            text += transition ? QStringLiteral("%1:%2 ").arg(join).arg(transition->getDuration()) : QString("%1:- ").arg(join);
        }
        return text;
    };
    // A join that holds no transition has no page of its own.
    CTNClipData* bareJoin = list->mainTrackWidget()->getTransitionAfterIndex(1).data();
    ASSERT_NE(bareJoin, nullptr);
    ASSERT_FALSE(bareJoin->hasTransition);
    selectItem(bareJoin);
    EXPECT_EQ(host->currentPanel(), host->blankPanel());

    selectItem(transitionView());
    const QString start = state();
    dragShown("frame_slider", 0.1, 0.6);
    // Letting go at 0.6 of a 2000 ms range gives about 1.2 s. The bound of 0.9 s leaves room for
    // the handle's width and is still far above the 0.2 s at which the drag began.
    EXPECT_GT(mainTrack()->getTransitionBySourceClipIndex(0)->getDuration(), 900000);
    expectOneStep(start, state);
    // The slider has to follow the redo too. Its value() is in seconds although its maximum() is
    // in milliseconds: a duration of 1200000 reads 1.2.
    EXPECT_NEAR(shown<CTNDoubleSlider>("frame_slider")->value(),
        mainTrack()->getTransitionBySourceClipIndex(0)->getDuration() / 1e6, 0.001);

    // The drag's step was redone and is still on the stack, where it would spoil the count for the
    // apply-to-all.
    CTNCommandManager::instance()->clear();
    selectItem(transitionView());
    QSignalSpy applied(host.get(), &CTNEditPanel::signalTransitionApplyAll);
    const QString beforeApply = state();
    clickAsUser(shown<QPushButton>("btn_apply"));
    EXPECT_EQ(applied.count(), 1);
    // This join was bare at the start, so apply-to-all has to create a transition there and not
    // just change a length. The undo has to take it away again.
    ASSERT_NE(mainTrack()->getTransitionBySourceClipIndex(1), nullptr);
    EXPECT_EQ(mainTrack()->getTransitionBySourceClipIndex(1)->getDuration(),
        mainTrack()->getTransitionBySourceClipIndex(0)->getDuration());
    expectOneStep(beforeApply, state);
}

TEST_F(EditPanelSelectionTest, AFiltersDragAndResetAreOneStepEach)
{
    // Written to the model before the selection, so the page has to load it: a strength of 0.4
    // shows as 40 on the slider.
    filter()->setFilterIntensity(0.4f);
    QSignalSpy changed(host->filterEditPanel(), &CTNFilterEditPanel::signalFilterParamChange);
    selectItem(viewOf(STNClipViewFields::kTimelineFilter));
    EXPECT_EQ(shown<CTNDoubleSlider>("frame_slider")->value(), 40);
    EXPECT_EQ(changed.count(), 0) << "showing the strength writes nothing";
    // The float 0.4 widened to a double is not exactly 0.4, but QString::number() writes six
    // significant digits, so the text is still "0.4".
    const auto state = [this] { return QString::number(double(filter()->getFilterIntensity())); };

    clickAsUser(shown<QPushButton>("btn_reset"));
    EXPECT_FLOAT_EQ(filter()->getFilterIntensity(), 1.0f);
    expectOneStep("0.4", state);
    // expectOneStep() ended with a redo, so one more undo brings back the 0.4 that the slider must
    // now show and the drag below starts from.
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(shown<CTNDoubleSlider>("frame_slider")->value(), 40) << "the panel follows undo";

    CTNCommandManager::instance()->clear();
    // The press lands at 0.4 of the groove, where a strength of 40 puts the handle.
    dragShown("frame_slider", 0.4, 0.1);
    EXPECT_LT(filter()->getFilterIntensity(), 0.2f);
    expectOneStep("0.4", state);
    EXPECT_FALSE(saveScreenshot(host.get(), "filter-dragged").isEmpty());
}

TEST_F(EditPanelSelectionTest, AnItemDraggedOnTheMonitorIsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(showMonitor());
    for (const SFramedItem& test : framedItems()) {
        SCOPED_TRACE(test.what);
        // Each item starts with an empty stack, since the one before left its redone step there.
        CTNCommandManager::instance()->clear();
        const QString before = test.state();
        ASSERT_NO_FATAL_FAILURE(dragOnMonitor(viewOf(test.kind)));
        expectOneStep(before, test.state);
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("%1-dragged").arg(test.what)).isEmpty());
    }
    // A release that no press on the frame began records nothing, whatever the last drag was.
    CTNCommandManager::instance()->clear();
    host->onGraphicsRectMouseRelease();
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

// The monitor places its frame again from the item whenever the live window lays its overlay out
// for a new picture, which can come between a drag's last move and its release; undo and redo must
// still give the item back exactly.
TEST_F(EditPanelSelectionTest, AFramePlacedAgainBeforeTheReleaseLeavesTheDragOneStep)
{
    ASSERT_NO_FATAL_FAILURE(showMonitor());
    QGraphicsView* view = monitor->graphicsView();
    // Watches the viewport, which gets the mouse events, and has to wait for showMonitor() to make
    // it. The step sends a resize event to the view, so it does not set itself off again.
    const CBeforeEvent newPicture(view->viewport(), QEvent::MouseButtonRelease, [view] {
        QResizeEvent laidOut(view->size(), view->size());
        // sendEvent() delivers before it returns, so the frame is placed again before the release
        // is handled. A posted event would arrive too late to test this.
        QCoreApplication::sendEvent(view, &laidOut);
    });
    for (const SFramedItem& test : framedItems()) {
        SCOPED_TRACE(test.what);
        CTNCommandManager::instance()->clear();
        const QString before = test.state();
        ASSERT_NO_FATAL_FAILURE(dragOnMonitor(viewOf(test.kind)));
        expectOneStep(before, test.state);
    }
}

TEST_F(EditPanelSelectionTest, ABoundCaptionsDragGivesItsTransformToTheCaptionsBoundWithItInTheSameStep)
{
    // Runs from 1.7 to 1.9 s, away from the 0.35 s at which the first caption is dragged, so the
    // monitor does not frame this one.
    CTNTimelineCaption* other = timeline->addCaption(QStringLiteral("Bound"), 1700000, 200000, false, QString());
    ASSERT_NE(other, nullptr);
    CTNClip* clip = mainTrack()->getClipByIndex(0);
    // The bond is written on both sides: the caption gets a clip tag, and the clip records the
    // caption by its z value and in point. The count below confirms that the timeline then finds
    // both.
    for (CTNTimelineCaption* bound : { caption, other }) {
        bound->setClipTag(0, 1, 0);
        clip->addAutoCaption(bound->getZValue(), bound->getInPoint());
    }
    ASSERT_EQ(timeline->getBoundCaptions(clip).size(), 2);
    ASSERT_NO_FATAL_FAILURE(showMonitor());
    // Both transforms go into one text, so an undo that gave back just the dragged caption would
    // fail.
    const auto state = [&] { return transformOf(*caption) + " | " + transformOf(*other); };
    const QString before = state();
    ASSERT_NO_FATAL_FAILURE(dragOnMonitor(viewOf(STNClipViewFields::kFirstCaption)));
    ASSERT_EQ(host->currentPanel(), host->captionEditPanel());
    EXPECT_TRUE(host->captionEditPanel()->isApplyAll()) << "a bound caption starts with the copy on";
    EXPECT_EQ(transformOf(*other), transformOf(*caption)) << "the copy follows the drag";
    expectOneStep(before, state);
    // The page shows the dragged caption's place that redo gave back.
    EXPECT_EQ(shown<CTNSpinBox>("spinbox_X")->value(), int(captionPropertyOf(*caption).translation.x));
    EXPECT_FALSE(saveScreenshot(host.get(), "bound-caption-dragged").isEmpty());
}

TEST_F(EditPanelSelectionTest, TheClipBaseApplyToAllChangesNothingWhenATrackCannotBeReached)
{
    // A track the editor shows no row for, made behind its back.
    CTNVideoTrack* hidden = timeline->appendVideoTrack();
    // The clip gives apply-to-all a target on a track that has no row.
    ASSERT_NE(hidden->addClip(videoPath(), 0, 0, 1000000, QString(), QString(), QString(), "h"), nullptr);
    onMainRow = true;
    select();
    // The source's opacity is set before the state is read, so it is part of the starting point
    // and not of the change under test.
    transform()->setFloatVal("Opacity", 0.5f);
    // Clip 1 of the main track has a row and could be changed. Its opacity would give away an
    // apply that wrote to the clips within reach before it met the hidden track.
    const QString before = modelState() + QString::number(qobject_cast<CTNVideoClip*>(
        timeline->getVideoTrackByIndex(1)->getClipByIndex(1))->getPropertyVideoFx()->getFloatVal("Opacity"));
    clickAsUser(control<QPushButton>("btn_apply"));
    EXPECT_EQ(modelState() + QString::number(qobject_cast<CTNVideoClip*>(
        timeline->getVideoTrackByIndex(1)->getClipByIndex(1))->getPropertyVideoFx()->getFloatVal("Opacity")), before);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(EditPanelSelectionTest, TheClipBaseApplyToAllIsOneStepOverEveryOtherClip)
{
    onMainRow = true;
    select();
    // Starts at track 1, which leaves out the background picture on track 0.
    const auto opacities = [this] {
        QString text;
        for (int track = 1; track < timeline->getVideoTrackCount(); ++track)
            for (int index = 0; index < timeline->getVideoTrackByIndex(track)->getClipCount(); ++index)
                text += QString::number(qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(track)->getClipByIndex(index))
                                            ->getPropertyVideoFx()
                                            ->getFloatVal("Opacity"))
                    + " ";
        return text;
    };
    transform()->setFloatVal("Opacity", 0.5f);
    const QString before = opacities();
    clickAsUser(control<QPushButton>("btn_apply"));
    // Four video clips, the source among them; it had its 0.5 beforehand, so the undo must reset
    // the other three and leave it alone.
    EXPECT_EQ(opacities(), "0.5 0.5 0.5 0.5 ");
    expectOneStep(before, opacities);
}

TEST_F(EditPanelSelectionTest, TheAudioApplyToAllIsOneStepOverEveryOtherClipOfItsKind)
{
    // Covers the background picture and the sound clip as well, so that a gain written to a clip
    // of another kind would show.
    const auto gains = [this] {
        QString text;
        for (CTNTrack* track : mediaTracks())
            for (int index = 0; index < track->getClipCount(); ++index)
                text += QString::number(double(track->getClipByIndex(index)->getVolumeGain())) + " ";
        return text;
    };
    onMainRow = true;
    select();
    // Read before the source's gain is changed, so this text has 1 throughout and is not what the
    // undo returns to.
    const QString before = gains();
    clip()->setVolumeGain(0.25f);
    QSignalSpy announced(host.get(), &CTNEditPanel::signalapplyAll);
    // The page's tab buttons share one object name, so the tab is chosen by its position among
    // them.
    QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(1), Qt::LeftButton);
    clickAsUser(control<QPushButton>("btn_apply"));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_TRUE(announced.first().at(0).toBool());
    // The background picture, the four video clips above it, the sound clip.
    EXPECT_EQ(before, "1 1 1 1 1 1 ");
    EXPECT_EQ(gains(), "1 0.25 0.25 0.25 0.25 1 ");
    CTNCommandManager::instance()->undo();
    // The source's 0.25 was set directly on the clip and is not part of the step, so the undo
    // takes back the other three alone.
    EXPECT_EQ(gains(), "1 0.25 1 1 1 1 ") << "the source keeps its own";
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(gains(), "1 0.25 0.25 0.25 0.25 1 ");
}

TEST_F(EditPanelSelectionTest, TheFaceSwitchIsOneStepAndLoadingTheClipWritesNothing)
{
    // The effect is recognised by the attachment it carries, not by its position among the clip's
    // effects.
    const auto faceEffects = [this] {
        QList<CTNVideoClipFilter*> found;
        for (int index = 0; index < clip()->getFxCount(); ++index)
            if (clip()->getFxByIndex(index)->getAttachment(QStringLiteral("default_face")) == QLatin1String("true"))
                found << clip()->getFxByIndex(index);
        return found;
    };
    const auto state = [&] {
        const QList<CTNVideoClipFilter*> found = faceEffects();
        return found.isEmpty() ? QStringLiteral("none")
                               : QStringLiteral("%1 on=%2").arg(found.size()).arg(found.first()->getBoolVal("Beauty Effect"));
    };
    select();
    QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(5), Qt::LeftButton);
    auto* strength = control<CTNDoubleSlider>("slider_Strength");
    EXPECT_FALSE(strength->isEnabled()) << "no face effect yet";
    clickAsUser(control<QPushButton>("btn_switch"));
    ASSERT_EQ(faceEffects().size(), 1);
    EXPECT_TRUE(strength->isEnabled());
    EXPECT_FALSE(saveScreenshot(host.get(), "face-on").isEmpty());
    // The undo has to remove the effect altogether, not just switch it off: "none" and "1 on=0"
    // are different states.
    expectOneStep("none", state);
    // Off and on again reuse the one effect.
    clickAsUser(control<QPushButton>("btn_switch"));
    clickAsUser(control<QPushButton>("btn_switch"));
    EXPECT_EQ(state(), "1 on=1");

    CTNCommandManager::instance()->clear();
    // Looked up again, because the undo and redo in between may have replaced the effect.
    CTNVideoClipFilter* face = faceEffects().first();
    face->setFloatVal("Face Size Warp Degree", 0.3);
    // Finer than the slider's steps: loading must not round it in the effect.
    face->setFloatVal("Beauty Strength", 0.12345);
    // Selecting the clip again makes the page load the two values written directly to the effect.
    select();
    EXPECT_FLOAT_EQ(face->getFloatVal("Beauty Strength"), 0.12345f);
    // The slider shows the effect's value with its sign turned: 0.3 in the effect is -0.3 on the
    // slider.
    EXPECT_NEAR(control<CTNDoubleSlider>("slider_FaceSize")->value(), -0.3, 1e-6);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(EditPanelSelectionTest, AChangedAnimationPlaysTheStretchThatShowsIt)
{
    // The monitor's live window, which the engine plays into; its position lies in neither stretch.
    ASSERT_NO_FATAL_FAILURE(showMonitor());
    // A caption with animations is a modular one.
    CTNTimelineCaption* animated = timeline->addModularCaption(QStringLiteral("Rise"), 1900000, 500000);
    ASSERT_NE(animated, nullptr);
    // The row is kept because viewOf() would stop at the first caption it meets, which may be the
    // other one.
    CTNTrackWidget* animatedRow
        = putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *animated);
    list->renumberRows();
    // Both rows set the duration on the model first and emit the page's signal afterwards, since
    // the host works out what to play when the signal arrives.
    const struct {
        const char* what;
        CTNClipData* item;
        CTNTimelineObj* object;
        // Gives the shown item an in animation of 0.2 s and tells the host as its page does.
        std::function<void()> announce;
    } cases[] = {
        { "caption", animatedRow->getClipDataByIndex(0), animated,
            [&] {
                animated->setInAnimationDuration(200);
                EXPECT_EQ(animated->getInAnimationDuration(), 200);
                emit host->captionEditPanel()->signalCaptionAnimatioChange(animated, 1);
            } },
        { "sticker", viewOf(STNClipViewFields::kSticker), sticker,
            [&] {
                // Its default out animation leaves the in animation no room.
                sticker->setOutAnimationDuration(0);
                // The out animation has to be shortened first, or the length set here would not
                // hold and the check below would fail.
                sticker->setInAnimationDuration(200);
                EXPECT_EQ(sticker->getInAnimationDuration(), 200);
                emit host->stickerEditPanel()->signalStickterAnimationChange(sticker, 8);
            } },
    };
    CTNEngineManager* bridge = CTNEngineManager::instance();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        selectItem(test.item);
        // A new spy for each case, so the count is that of one announcement.
        QSignalSpy played(host.get(), &CTNEditPanel::signalAnimationChange);
        test.announce();
        ASSERT_EQ(played.count(), 1);
        // The engine plays the item's first 0.2 s.
        const auto inStretch = [&] {
            // For the caption the stretch is 1900000 to 2100000, for the sticker 700000 to 900000.
            // showMonitor() left the position at 1000000, so being inside either one shows that
            // playback has started there.
            const std::int64_t at = bridge->getTimelineCurrentPos(timeline.data());
            return at >= test.object->getInPoint() && at <= test.object->getInPoint() + 200000;
        };
        // Playback starts in its own time, so the position is polled; seeing it inside the stretch
        // once is enough.
        EXPECT_TRUE(QTest::qWaitFor(inStretch, 5000)) << bridge->getTimelineCurrentPos(timeline.data());
        bridge->stop(0);
        // The engine takes a playback only once it has stopped the last one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bridge->getStreamingEngineState() == 0; }, 3000));
    }
}

TEST_F(EditPanelSelectionTest, TheCaptionPageFollowsTheNeedleAndTellsTheMonitorOfItsEdits)
{
    QList<CTNTimelineCaption*> told;
    QObject::connect(host.get(), &CTNEditPanel::signalCapTionBoundChange, host.get(),
        [&told](CTNTimelineCaption* changed, EDITOPERATION) { told << changed; });
    selectItem(viewOf(STNClipViewFields::kFirstCaption));
    ASSERT_EQ(host->currentPanel(), host->captionEditPanel());
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    // The needle belongs to the singleton manager, so it is kept here and put back after the loop.
    const qint64 needle = editor->m_needleTime;
    // The caption lies from 100 ms to 600 ms, both ends its own.
    const struct {
        qint64 needle;
        bool editable;
    } cases[] = { { 99, false }, { 100, true }, { 350, true }, { 600, true }, { 601, false } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.needle);
        // The manager counts in milliseconds and onSeekTimeByOut() in microseconds. Both are given
        // the same moment, 350 and 350000 for instance, so the page cannot get two answers about
        // where the needle is.
        editor->m_needleTime = test.needle;
        host->onSeekTimeByOut(test.needle * 1000);
        EXPECT_EQ(shown<CTNSpinBox>("spinbox_X")->isEnabled(), test.editable);
    }
    editor->m_needleTime = needle;
    EXPECT_TRUE(told.isEmpty()) << "following the needle changes nothing";
    // A real edit is announced exactly once, and the signal carries the edited caption itself.
    clickAsUser(shown<QPushButton>("btnBold"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first(), caption);
}

} // namespace
