// Random edits, each undone and made again at once, against the model states they left: undoing
// the whole history gives back every earlier state down to the first, redoing it every later one,
// and the rows and the frozen copy follow the model at each step. The seed is printed so that a
// failure can be replayed with TARNELO_SEED.
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TimelineEditorTesting.h"

#include <QRandomGenerator>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

class EditHistoryPropertyTest : public TimelineEditorTest {
protected:
    int rowOf(int kind) const { return firstRowOfKind(kind); }
    int anyMediaRow(QRandomGenerator& random) const
    {
        const int kinds[] = { CTNTrackWidget::kMainRow, CTNTrackWidget::kVideoRow, CTNTrackWidget::kAudioRow };
        return rowOf(kinds[random.bounded(3)]);
    }
    int clipsIn(int row) const
    {
        return row >= 1 && list->trackWidgetAt(row) ? list->trackWidgetAt(row)->getClipCount() : 0;
    }
    std::int64_t startOf(int row, int index) const
    {
        return list->trackWidgetAt(row)->getClipDataByIndex(index)->inPoint;
    }
    std::int64_t endOf(int row, int index) const
    {
        return list->trackWidgetAt(row)->getClipDataByIndex(index)->outPoint;
    }

    // One random gesture; false when it made no edit (nothing fits, or the builder refused).
    bool randomEdit(QRandomGenerator& random, std::string& what)
    {
        const int main = mainRow();
        const int row = anyMediaRow(random);
        const int clips = clipsIn(row);
        const int index = clips ? int(random.bounded(clips)) : 0;
        // Times on the frame grid, so that the model keeps them as given.
        const auto frames = [&](int most) { return std::int64_t(40 * (1 + random.bounded(most))); };
        switch (random.bounded(12)) {
        case 0:
            what = "add to the main row";
            return addVideoToMainRow(int(random.bounded(clipsIn(main) + 1)), "n", random.bounded(2));
        case 1:
            what = "add to a new row";
            return addToNewRow(random.bounded(2) ? STNClipViewFields::kAudioClip : STNClipViewFields::kVideoClip,
                row < 1 ? main : row, int(random.bounded(2)), "r");
        case 2:
            what = "delete";
            return clips && deleteItem(row, index);
        case 3:
            what = "add a transition";
            return clipsIn(main) > 1
                && addTransition(main, int(random.bounded(clipsIn(main) - 1)), "Fade", 40 * (5 + random.bounded(10)));
        case 4:
            what = "delete a transition";
            return clipsIn(main) > 1 && deleteTransition(main, int(random.bounded(clipsIn(main) - 1)));
        case 5:
            what = "reorder the main row";
            return clipsIn(main) > 1
                && moveInMainRow(int(random.bounded(clipsIn(main))), int(random.bounded(clipsIn(main))));
        case 6: {
            what = "move to another row";
            const int to = anyMediaRow(random);
            return clips && to >= 1 && moveToRow(row, index, to, frames(150));
        }
        case 7:
            what = "trim";
            return clips && trim(row, index, random.bounded(2), frames(10) * (random.bounded(2) ? 1 : -1));
        case 8:
            what = "split";
            return clips
                && split(row, index, startOf(row, index) + frames(int((endOf(row, index) - startOf(row, index)) / 40)));
        case 9:
            what = "freeze";
            return clips
                && freeze(
                    row, index, startOf(row, index) + frames(int((endOf(row, index) - startOf(row, index)) / 40)));
        case 10:
            what = "paste";
            return clips && pasteAtEnd(row, index, row);
        default:
            what = "change a setting";
            return clips && changeVolume(row, index, float(random.bounded(100)) / 100.0f);
        }
    }
};

TEST_F(EditHistoryPropertyTest, UndoingTheWholeHistoryGivesBackTheFirstTimelineAndRedoingItTheLast)
{
    const char* fixed = std::getenv("TARNELO_SEED");
    const quint32 seed = fixed ? quint32(std::strtoul(fixed, nullptr, 10)) : QRandomGenerator::global()->generate();
    std::printf("EditHistoryPropertyTest seed %u\n", seed);
    QRandomGenerator random(seed);
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    // An effect over the timeline, a still beside the overlay clip and keyframes on a main clip.
    ASSERT_NE(timeline->addBuiltinTimelineVideoFx(0, 1000000, QStringLiteral("Box Blur")), nullptr);
    ASSERT_NE(timeline->getVideoTrackByIndex(2)->addClip(
                  picturePath(), 2000000, 0, 1000000, QString(), QString(), QString(), "p"),
        nullptr);
    CTNVideoClip* keyed = qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(1)->getClipByIndex(1));
    for (const std::int64_t time : { 0, 800000, 1600000 })
        keyed->getPropertyVideoFx()->setFloatValAtTime("Opacity", 0.25, time);
    list->loadTimeline(timeline.data());
    list->setFrozenShown(random.bounded(2));
    CTNCommandManager* manager = CTNCommandManager::instance();

    std::vector<QString> states { modelState() };
    std::vector<std::string> edits;
    for (int attempt = 0; attempt < 60 && edits.size() < 25; ++attempt) {
        std::string what;
        if (!randomEdit(random, what))
            continue;
        SCOPED_TRACE(what + " after " + std::to_string(edits.size()) + " edits");
        edits.push_back(what);
        states.push_back(modelState());
        ASSERT_TRUE(rowsAgreeWithModel()) << states[states.size() - 2].toStdString() << "\n"
                                          << modelState().toStdString();
        ASSERT_NE(manager->undo(), nullptr);
        ASSERT_EQ(modelState().toStdString(), states[states.size() - 2].toStdString());
        ASSERT_TRUE(rowsAgreeWithModel()) << states[states.size() - 2].toStdString() << "\n"
                                          << modelState().toStdString();
        ASSERT_NE(manager->redo(), nullptr);
        ASSERT_EQ(modelState().toStdString(), states.back().toStdString());
        ASSERT_TRUE(rowsAgreeWithModel()) << states[states.size() - 2].toStdString() << "\n"
                                          << modelState().toStdString();
    }
    ASSERT_GE(edits.size(), 10u);
    for (std::size_t step = edits.size(); step > 0; --step) {
        SCOPED_TRACE("undoing " + edits[step - 1]);
        ASSERT_NE(manager->undo(), nullptr);
        ASSERT_EQ(modelState().toStdString(), states[step - 1].toStdString());
        ASSERT_TRUE(rowsAgreeWithModel()) << states[states.size() - 2].toStdString() << "\n"
                                          << modelState().toStdString();
    }
    EXPECT_FALSE(manager->canUndo());
    for (std::size_t step = 1; step <= edits.size(); ++step) {
        SCOPED_TRACE("redoing " + edits[step - 1]);
        ASSERT_NE(manager->redo(), nullptr);
        ASSERT_EQ(modelState().toStdString(), states[step].toStdString());
        ASSERT_TRUE(rowsAgreeWithModel()) << states[states.size() - 2].toStdString() << "\n"
                                          << modelState().toStdString();
    }
}

} // namespace
