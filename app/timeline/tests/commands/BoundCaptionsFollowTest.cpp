// Captions bound to a media clip follow it through the clip commands: they keep their place in the
// clip's media, leave with the media they lie over, and every tag names the clip that lists its
// caption, after each edit, its undo and its redo. A seeded property test (TARNELO_SEED replays it)
// mixes random bindings with random clip edits.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdCaptionBinding.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackWidget.h"
#include "CTNAudioTrack.h"
#include "CTNVideoTrack.h"
#include "CVxXmlStreamWriter.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimelineItemElements.h"
#include "TimelineEditorTesting.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The captions' in points in milliseconds with their tags, in the timeline's order.
struct Placed {
    std::int64_t start;
    QString tag;
    bool operator==(const Placed& other) const { return start == other.start && tag == other.tag; }
};

std::ostream& operator<<(std::ostream& out, const Placed& placed)
{
    return out << placed.start << "@" << placed.tag.toStdString();
}

class BoundCaptionsFollowTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
        QList<STNClipViewFields*> selection { list->mainTrackWidget()->getClipDataByIndex(1) };
        int zValue = 2;
        for (const std::int64_t start : { 2500000, 3500000 }) {
            CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("bound"), start, 300000, false, QString());
            ASSERT_NE(caption, nullptr);
            caption->setZValue(zValue++);
            views.append(newView(STNClipViewFields::kFirstCaption, QString(), QStringLiteral("bound"), 300));
            views.last()->modelObjects.append(caption);
            selection.append(views.last().data());
        }
        ASSERT_TRUE(execute(QSharedPointer<CTNCommand>(new CTNCmdCaptionBinding(list.get(), true, selection))));
    }

    std::vector<Placed> placed() const
    {
        std::vector<Placed> captions;
        for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
             caption = timeline->getNextCaption(caption))
            captions.push_back({ caption->getInPoint() / 1000, caption->getClipTag() });
        return captions;
    }

    // The same by time and tag, for captions that an edit brings past one another.
    std::vector<Placed> placedInOrder() const
    {
        std::vector<Placed> captions = placed();
        std::sort(captions.begin(), captions.end(), [](const Placed& a, const Placed& b) {
            return a.start != b.start ? a.start < b.start : a.tag < b.tag;
        });
        return captions;
    }

    // Runs the edit, its undo and its redo, and after each compares the captions' places and
    // checks the bindings; the edit stays undone.
    void expectPlacesThroughUndo(const std::function<bool()>& edit, const std::vector<Placed>& after)
    {
        const std::vector<Placed> before = placedInOrder();
        ASSERT_TRUE(edit());
        EXPECT_EQ(placedInOrder(), after) << bindingText();
        EXPECT_TRUE(bindingsHold()) << bindingText();
        CTNCommandManager* manager = CTNCommandManager::instance();
        ASSERT_NE(manager->undo(), nullptr);
        EXPECT_EQ(placedInOrder(), before);
        EXPECT_TRUE(bindingsHold()) << bindingText();
        ASSERT_NE(manager->redo(), nullptr);
        EXPECT_EQ(placedInOrder(), after);
        EXPECT_TRUE(bindingsHold()) << bindingText();
        ASSERT_NE(manager->undo(), nullptr);
    }

    // Each caption's z value, in point and tag, each listing clip's place and list.
    std::string bindingText() const
    {
        QString text;
        QList<CTNTimelineCaption*> captions;
        timeline->getAllCaptions(captions);
        for (CTNTimelineCaption* caption : captions)
            text += QStringLiteral("caption %1,%2 @%3\n")
                        .arg(caption->getZValue())
                        .arg(caption->getInPoint())
                        .arg(caption->getClipTag());
        for (CTNTrack* track : mediaTracks())
            for (int index = 0; index < track->getClipCount(); ++index) {
                CTNClip* clip = track->getClipByIndex(index);
                text += QStringLiteral("clip %1 [%2, %3) %4\n")
                            .arg(clipTagText(locationOfClip(*clip)))
                            .arg(clip->getInPoint())
                            .arg(clip->getOutPoint())
                            .arg(clip->getAutoCaptionListText());
            }
        return text.toStdString();
    }

    // Binds or unbinds captions of the timeline chosen at random, with a clip of a media row or,
    // for an unbinding, possibly without one.
    bool randomBinding(QRandomGenerator& random, std::string& what)
    {
        const bool bind = random.bounded(2);
        what = bind ? "bind" : "unbind";
        QList<STNClipViewFields*> selection;
        QList<CTNTimelineCaption*> captions;
        timeline->getAllCaptions(captions);
        for (CTNTimelineCaption* caption : captions) {
            if (!random.bounded(2))
                continue;
            views.append(newView(STNClipViewFields::kFirstCaption, QString(), caption->getText(), 300));
            views.last()->modelObjects.append(caption);
            selection.append(views.last().data());
        }
        const int row = anyMediaRow(random);
        if ((bind || random.bounded(2)) && clipsIn(row))
            selection.append(list->trackWidgetAt(row)->getClipDataByIndex(int(random.bounded(clipsIn(row)))));
        return execute(QSharedPointer<CTNCommand>(new CTNCmdCaptionBinding(list.get(), bind, selection)));
    }

    // Binds a new caption at the time to the row's clip, before the captions get rows.
    void bindNewCaption(std::int64_t start, int row, int clipIndex)
    {
        CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("beside"), start, 300000, false, QString());
        ASSERT_NE(caption, nullptr);
        views.append(newView(STNClipViewFields::kFirstCaption, QString(), QStringLiteral("beside"), 300));
        views.last()->modelObjects.append(caption);
        const QList<STNClipViewFields*> selection { views.last().data(),
            list->trackWidgetAt(row)->getClipDataByIndex(clipIndex) };
        ASSERT_TRUE(execute(QSharedPointer<CTNCommand>(new CTNCmdCaptionBinding(list.get(), true, selection))));
    }

    // The gesture brings bound captions onto the unbound caption in their caption row: they go to
    // a row of their own, so that no two captions share a layer and an in point, which is how a
    // clip's list names its captions. The unbound caption stays where it was.
    void expectBoundCaptionsLeaveTheRowOf(CTNTimelineCaption* unbound, const std::function<bool()>& gesture)
    {
        ASSERT_NE(reloadIntoCaptionRow(), nullptr);
        const int layer = unbound->getZValue();
        const std::int64_t start = unbound->getInPoint();
        const auto apart = [&] {
            QList<CTNTimelineCaption*> captions;
            timeline->getAllCaptions(captions);
            for (const CTNTimelineCaption* caption : qAsConst(captions))
                if (caption != unbound && caption->getZValue() == layer && caption->getInPoint() == start)
                    return false;
            return unbound->getZValue() == layer && unbound->getInPoint() == start && unbound->getClipTag().isEmpty();
        };
        ASSERT_TRUE(gesture());
        EXPECT_TRUE(apart());
        EXPECT_TRUE(bindingsHold()) << bindingText();
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_TRUE(bindingsHold()) << bindingText();
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_TRUE(apart());
        EXPECT_TRUE(bindingsHold()) << bindingText();
    }

    // Random bindings and clip edits, each undone and redone, with the bindings checked after each.
    void runRandomSteps(quint32 seed);

    QList<QSharedPointer<CTNClipData>> views;
};

TEST_F(BoundCaptionsFollowTest, BoundCaptionsFollowEachClipEditAndComeBackWithItsUndo)
{
    const std::vector<Placed> start { { 2500, "1|1|0" }, { 3500, "1|1|0" } };
    ASSERT_EQ(placed(), start);
    const struct {
        const char* what;
        std::function<bool()> edit;
        std::vector<Placed> after;
    } edits[] = {
        { "move to the front", [this] { return moveInMainRow(1, 0); }, { { 500, "0|1|0" }, { 1500, "0|1|0" } } },
        { "split between the captions", [this] { return split(mainRow(), 1, 3000); },
            { { 2500, "1|1|0" }, { 3500, "2|1|0" } } },
        { "freeze between the captions", [this] { return freeze(mainRow(), 1, 3000); },
            { { 2500, "1|1|0" }, { 7500, "3|1|0" } } },
        { "trim the end off the second", [this] { return trim(mainRow(), 1, false, -1000); }, { { 2500, "1|1|0" } } },
        { "delete the clip", [this] { return deleteItem(mainRow(), 1); }, {} },
        { "add a clip before it", [this] { return addVideoToMainRow(0, QStringLiteral("n")); },
            { { 4500, "2|1|0" }, { 5500, "2|1|0" } } },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        ASSERT_TRUE(edit.edit());
        EXPECT_EQ(placed(), edit.after);
        EXPECT_TRUE(bindingsHold());
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(placed(), start);
        EXPECT_TRUE(bindingsHold());
        ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
        EXPECT_EQ(placed(), edit.after);
        EXPECT_TRUE(bindingsHold());
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        ASSERT_EQ(placed(), start);
    }
}

TEST_F(BoundCaptionsFollowTest, CaptionsThatLeftWithTheirMediaComeBackWholeWithTheUndo)
{
    // Settings of every kind that the making of a caption alone would not give back.
    int row = 7;
    for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
         caption = timeline->getNextCaption(caption)) {
        caption->uiIndex = row++;
        caption->uiType = 1;
        caption->setRotationZ(15.0f);
        caption->setFontSize(90.0f);
        caption->setTextColor(SVxColor { 1.0f, 0.25f, 0.0f, 1.0f });
        caption->setItalic(true);
        caption->setDrawOutline(true);
        caption->setOpacity(0.5f);
        caption->setCaptionTranslation(CVxPointF { 30.0f, -12.0f });
        caption->setAttachment(QStringLiteral("isAllApply"), QStringLiteral("1"));
    }
    const auto elements = [this] {
        QStringList texts;
        for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
             caption = timeline->getNextCaption(caption)) {
            CVxString text;
            {
                CVxXmlStreamWriter writer(&text);
                writeTimelineCaption(writer, caption);
            }
            texts.append(text.toQString());
        }
        return texts;
    };
    const struct {
        const char* what;
        std::function<bool()> edit;
        int left;
    } edits[] = {
        { "trim the end off the second", [this] { return trim(mainRow(), 1, false, -1000); }, 1 },
        { "delete the clip", [this] { return deleteItem(mainRow(), 1); }, 0 },
    };
    // Without views of their own the captions are the keeper's; shown in a caption row, the
    // binding steps take them as snapshots.
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown ? "shown in a caption row" : "without views");
        if (shown)
            ASSERT_NE(reloadIntoCaptionRow(), nullptr);
        const QStringList before = elements();
        ASSERT_EQ(before.size(), 2);
        for (const auto& edit : edits) {
            SCOPED_TRACE(edit.what);
            for (int round = 0; round < 2; ++round) {
                ASSERT_TRUE(round == 0 ? edit.edit() : CTNCommandManager::instance()->redo() != nullptr);
                EXPECT_EQ(elements().size(), edit.left);
                ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
                EXPECT_EQ(elements().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
                EXPECT_TRUE(bindingsHold());
            }
        }
    }
}

TEST_F(BoundCaptionsFollowTest, BoundCaptionsMovedOntoTheStartOfALongerCaptionGoToARowOfTheirOwn)
{
    // Moving b to the front brings its captions to 0.5 s and 1.5 s, both over this one.
    CTNTimelineCaption* unbound = timeline->addCaption(QStringLiteral("long"), 500000, 1600000, false, QString());
    ASSERT_NE(unbound, nullptr);
    expectBoundCaptionsLeaveTheRowOf(unbound, [this] { return moveInMainRow(1, 0); });
}

TEST_F(BoundCaptionsFollowTest, ABoundCaptionHeldAtTheTimelineStartOverACaptionThereGoesToARowOfItsOwn)
{
    // Three seconds before c, which moves to the front: the caption stops at 0, over this one.
    ASSERT_NO_FATAL_FAILURE(bindNewCaption(1000000, mainRow(), 2));
    CTNTimelineCaption* unbound = timeline->addCaption(QStringLiteral("first"), 0, 300000, false, QString());
    ASSERT_NE(unbound, nullptr);
    expectBoundCaptionsLeaveTheRowOf(unbound, [this] { return moveInMainRow(2, 0); });
}

TEST_F(BoundCaptionsFollowTest, CaptionsHeldAtTheTimelineStartKeepTheirDistanceToOneAnother)
{
    // Three seconds and two and a half before c, in one layer: were each stopped at 0 alone, the
    // two would meet at one pair of layer and time.
    ASSERT_NO_FATAL_FAILURE(bindNewCaption(1000000, mainRow(), 2));
    ASSERT_NO_FATAL_FAILURE(bindNewCaption(1500000, mainRow(), 2));
    const struct {
        const char* what;
        std::function<bool()> edit;
        std::vector<Placed> after;
    } edits[] = {
        // c starts the timeline: the first lands at 0 and the second half a second after it.
        { "move c to the front", [this] { return moveInMainRow(2, 0); },
            { { 0, "0|1|0" }, { 500, "0|1|0" }, { 4500, "2|1|0" }, { 5500, "2|1|0" } } },
        // c starts at 2 s: its captions cannot keep their distance and stay where they were.
        { "delete a", [this] { return deleteItem(mainRow(), 0); },
            { { 500, "0|1|0" }, { 1000, "1|1|0" }, { 1500, "0|1|0" }, { 1500, "1|1|0" } } },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        ASSERT_NO_FATAL_FAILURE(expectPlacesThroughUndo(edit.edit, edit.after));
    }
}

TEST_F(BoundCaptionsFollowTest, BoundCaptionsThatAnEditShiftsOntoACaptionGoToARowOfTheirOwn)
{
    // The edits move b's captions, at 2.5 s and 3.5 s, without moving b itself as the gesture's item.
    const struct {
        const char* what;
        std::int64_t unboundStart;
        std::function<bool()> gesture;
    } gestures[] = {
        { "a moved to the end", 500000, [this] { return moveInMainRow(0, 2); } },
        { "a deleted", 1500000, [this] { return deleteItem(mainRow(), 0); } },
        { "a clip added before b", 4500000, [this] { return addVideoToMainRow(1, QStringLiteral("n")); } },
    };
    const auto captionRows = [this] {
        int rows = 0;
        for (int row = 1; row + 1 < list->rowCount(); ++row)
            rows += list->trackWidgetAt(row)->getTrackType() == CTNTrackWidget::kCaptionRow;
        return rows;
    };
    const CTNTimelineCaption* first = timeline->getFirstCaption();
    ASSERT_EQ(first->getInPoint(), 2500000);
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        CTNTimelineCaption* unbound = timeline->addCaption(QStringLiteral("under"), gesture.unboundStart, 300000, false, QString());
        ASSERT_NE(unbound, nullptr);
        // In the row of b's captions.
        unbound->setZValue(first->getZValue());
        unbound->uiIndex = first->uiIndex;
        ASSERT_NO_FATAL_FAILURE(expectBoundCaptionsLeaveTheRowOf(unbound, gesture.gesture));
        EXPECT_EQ(captionRows(), 2);
        // The undo takes the row it made away again.
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
        EXPECT_EQ(captionRows(), 1);
        timeline->removeCaption(unbound);
    }
}

TEST_F(BoundCaptionsFollowTest, ACaptionLandingWhereAnotherOfItsClipStoodLeavesBothListed)
{
    // A third of b's captions, a second after the second, all three in one row: the clip added
    // before b moves each onto the place of the next.
    ASSERT_NO_FATAL_FAILURE(bindNewCaption(4500000, mainRow(), 1));
    ASSERT_NE(reloadIntoCaptionRow(), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectPlacesThroughUndo([this] { return addVideoToMainRow(1, QStringLiteral("n")); },
        { { 4500, "2|1|0" }, { 5500, "2|1|0" }, { 6500, "2|1|0" } }));
}

TEST_F(BoundCaptionsFollowTest, ACaptionBoundToAnotherClipNoLongerMovesWithItsFormerOne)
{
    ASSERT_NE(reloadIntoCaptionRow(), nullptr);
    // A clip edit, after which b's view holds the views of both its captions.
    ASSERT_TRUE(addVideoToMainRow(3, QStringLiteral("n")));
    // b's second caption, bound to a in its place.
    const QList<STNClipViewFields*> selection { list->trackWidgetAt(1)->getClipDataByIndex(1),
        list->mainTrackWidget()->getClipDataByIndex(0) };
    ASSERT_TRUE(execute(QSharedPointer<CTNCommand>(new CTNCmdCaptionBinding(list.get(), true, selection))));
    ASSERT_EQ(placedInOrder(), (std::vector<Placed> { { 2500, "1|1|0" }, { 3500, "0|1|0" } }));
    // a takes the caption along; b, moving up into a's place, must not take its view as well.
    ASSERT_NO_FATAL_FAILURE(expectPlacesThroughUndo([this] { return deleteItem(mainRow(), 0); }, { { 500, "0|1|0" } }));
}

TEST_F(BoundCaptionsFollowTest, AnAudioRowPutAboveTheVideoRowsGivesTheCaptionsTheirNewLayer)
{
    CTNTrackWidget* captionRow = reloadIntoCaptionRow();
    ASSERT_NE(captionRow, nullptr);
    const auto layersHold = [&] {
        QList<CTNTimelineCaption*> captions;
        timeline->getAllCaptions(captions);
        for (const CTNTimelineCaption* caption : qAsConst(captions))
            if (caption->getZValue() != list->getLayerIndex(captionRow))
                return ::testing::AssertionFailure() << "a caption of layer " << caption->getZValue() << " in row "
                                                     << list->getLayerIndex(captionRow);
        return bindingsHold();
    };
    ASSERT_TRUE(addToNewRow(STNClipViewFields::kAudioClip, firstRowOfKind(CTNTrackWidget::kVideoRow), 0, "r"));
    ASSERT_EQ(list->trackWidgetAt(2)->getTrackType(), CTNTrackWidget::kAudioRow);
    EXPECT_TRUE(layersHold());
    // The undo of the next new row renumbers the layers as the rows stand.
    ASSERT_TRUE(addToNewRow(STNClipViewFields::kVideoClip, mainRow(), 0, "v"));
    EXPECT_TRUE(layersHold());
    CTNCommandManager* manager = CTNCommandManager::instance();
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(manager->undo(), nullptr);
        EXPECT_TRUE(layersHold());
        ASSERT_NE(manager->undo(), nullptr);
        EXPECT_TRUE(layersHold());
        ASSERT_NE(manager->redo(), nullptr);
        EXPECT_TRUE(layersHold());
        ASSERT_NE(manager->redo(), nullptr);
        EXPECT_TRUE(layersHold());
    }
}

TEST_F(BoundCaptionsFollowTest, CaptionsStoredInOneRowThatOverlapInTimeLoadIntoRowsOfTheirOwn)
{
    // The same stored row as the bound caption at 2.5 s, and over it.
    CTNTimelineCaption* over = timeline->addCaption(QStringLiteral("over"), 2400000, 300000, false, QString());
    ASSERT_NE(over, nullptr);
    ASSERT_NE(reloadIntoCaptionRow(), nullptr);
    ASSERT_EQ(list->trackWidgetAt(2)->getTrackType(), CTNTrackWidget::kCaptionRow);
    QList<CTNTimelineCaption*> captions;
    timeline->getAllCaptions(captions);
    for (const CTNTimelineCaption* caption : qAsConst(captions))
        if (caption != over && caption->getInPoint() < over->getInPoint() + over->getDuration()
            && over->getInPoint() < caption->getInPoint() + caption->getDuration())
            EXPECT_NE(caption->getZValue(), over->getZValue()) << "overlapping captions share a layer";
    EXPECT_TRUE(bindingsHold()) << bindingText();
}

TEST_F(BoundCaptionsFollowTest, AMoveWhoseCaptionsFitTheirRowsAddsNoRowWithItsUndo)
{
    // Between b's two bound captions, in their row: the row holds all three as they lie.
    ASSERT_NE(timeline->addCaption(QStringLiteral("between"), 2900000, 300000, false, QString()), nullptr);
    ASSERT_NE(reloadIntoCaptionRow(), nullptr);
    const int rows = list->rowCount();
    const std::string before = bindingText();
    ASSERT_TRUE(moveInMainRow(1, 0));
    const int movedRows = list->rowCount();
    const std::string moved = bindingText();
    CTNCommandManager* manager = CTNCommandManager::instance();
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(manager->undo(), nullptr);
        EXPECT_EQ(list->rowCount(), rows);
        EXPECT_EQ(bindingText(), before);
        ASSERT_NE(manager->redo(), nullptr);
        EXPECT_EQ(list->rowCount(), movedRows);
        EXPECT_EQ(bindingText(), moved);
    }
}

} // namespace

void BoundCaptionsFollowTest::runRandomSteps(quint32 seed)
{
    QRandomGenerator random(seed);
    // A caption is known in its clip's list by its z value and in point: each has a z value of
    // its own, so that two never meet at one pair.
    int zValue = 4;
    for (const std::int64_t start : { 200000, 1200000, 4100000, 5200000 }) {
        CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("more"), start, 300000, false, QString());
        ASSERT_NE(caption, nullptr);
        caption->setZValue(zValue++);
    }
    CTNCommandManager* manager = CTNCommandManager::instance();
    // First without views of the captions, then with each caption shown in a caption row, where
    // the clip commands' binding steps carry them as well.
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown ? "shown in caption rows" : "without views");
        if (shown)
            list->loadTimeline(timeline.data());
        int made = 0;
        for (int attempt = 0; attempt < 80 && made < 30; ++attempt) {
            const std::string before = bindingText();
            std::string what;
            if (!(random.bounded(3) == 0 ? randomBinding(random, what) : randomEdit(random, what)))
                continue;
            ++made;
            SCOPED_TRACE(what + " after " + std::to_string(made) + " steps");
            ASSERT_TRUE(bindingsHold()) << before << "\n" << bindingText();
            const std::vector<Placed> after = placed();
            ASSERT_NE(manager->undo(), nullptr);
            ASSERT_TRUE(bindingsHold()) << "undone\n" << bindingText();
            ASSERT_NE(manager->redo(), nullptr);
            ASSERT_TRUE(bindingsHold()) << "redone\n" << bindingText();
            ASSERT_EQ(placed(), after);
        }
        EXPECT_GE(made, 15);
    }
}

TEST_F(BoundCaptionsFollowTest, RandomBindingsAndClipEditsKeepTagsAndListsInStep)
{
    const char* fixed = std::getenv("TARNELO_SEED");
    const quint32 seed = fixed ? quint32(std::strtoul(fixed, nullptr, 10)) : QRandomGenerator::global()->generate();
    std::printf("BoundCaptionsFollowTest seed %u\n", seed);
    runRandomSteps(seed);
}

// The steps of this seed put a new audio row before the track of a clip with bound captions and
// give the caption rows new layers while the tags still name the clips' places of before: the new
// clip took over the other's list.
TEST_F(BoundCaptionsFollowTest, ARowAddedWhileTagsNameThePlacesOfBeforeLeavesEachListWithItsClip)
{
    runRandomSteps(261330);
}
