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

using EditHistoryPropertyTest = TimelineEditorTest;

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
