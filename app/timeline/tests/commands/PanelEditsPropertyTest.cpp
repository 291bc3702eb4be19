// Random histories of the toolbar's and panels' edits among the gestures, with undo and
// redo at random, against the states each step left: undoing all gives back the first timeline,
// redoing all the last, with every effect value and transition on the way. The seed is printed so
// that a failure can be replayed with TARNELO_SEED.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdBKApplyAll.h"
#include "CTNCmdClipBaseApplyAll.h"
#include "CTNCmdClipEdit.h"
#include "CTNCmdCropClip.h"
#include "CTNCmdMirrorClip.h"
#include "CTNCmdMute.h"
#include "CTNCmdRotateClip.h"
#include "CTNCmdTransApplyAll.h"
#include "CTNCmdTransEdit.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "RecordingPanels.h"
#include "TimelineEditorTesting.h"

#include <QRandomGenerator>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Plays up to 40 random edits, undos and redos through the command manager and compares the
// timeline with a saved text after each one. state() flattens the timeline into that text, and
// randomPanelEdit() picks one edit and puts its command through execute(). The test keeps the
// texts in a vector and moves an index over it in step with the manager's undo and redo. Several
// commands record a change that the helpers have already made in the model, so the old values must
// be read before the change. At the end the whole history is walked back to the start and forward
// again.
class PanelEditsPropertyTest : public TimelineEditorTest {
protected:
    // Every video clip's transform, background and effects beside the model's clips and transitions.
    QString state() const
    {
        // The main track's volume stands in the text so that a mute step and its undo show.
        // Numbers go through arg() with its default of six significant digits, so smaller
        // differences do not count.
        QString text = modelState()
            + QStringLiteral("volume %1\n").arg(double(timeline->getVideoTrackByIndex(1)->getVolume()));
        // Starts at 1 because track 0 is the background, which applyToAllBut() leaves out as well.
        for (int track = 1; track < timeline->getVideoTrackCount(); ++track) {
            CTNVideoTrack* videoTrack = timeline->getVideoTrackByIndex(track);
            for (int index = 0; index < videoTrack->getClipCount(); ++index) {
                auto* clip = qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(index));
                const CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
                text += QStringLiteral("%1.%2 rot %3 op %4 tx %5 sx %6 back %7 %8:")
                            .arg(track)
                            .arg(index)
                            .arg(fx->getFloatVal("Rotation"))
                            .arg(fx->getFloatVal("Opacity"))
                            .arg(fx->getFloatVal("Trans X"))
                            .arg(fx->getFloatVal("Scale X"))
                            .arg(fx->getIntVal("Background Mode"))
                            .arg(fx->getFloatVal("Background Blur Radius"));
                for (int raw = 0; raw < clip->getRawFxCount(); ++raw) {
                    const CTNVideoClipFilter* effect = clip->getRawFxByIndex(raw);
                    // The mirror effect stays after its first mirror is undone, unflipped: as good as none.
                    if (effect->getAttachment("forMirror") == QLatin1String("true") && effect->getFloatVal("Scale X") == 1.0)
                        continue;
                    // Raw effects are compared by order, name and Scale X, which is where a flip
                    // shows; their other values are not looked at.
                    text += QStringLiteral(" %1 %2").arg(effect->getName()).arg(effect->getFloatVal("Scale X"));
                }
                // A transition is listed under the clip it starts from, so one that comes back at
                // another join makes the texts differ.
                if (const auto* join = qobject_cast<CTNVideoTransition*>(videoTrack->getTransitionBySourceClipIndex(index)))
                    text += QStringLiteral(" join %1 %2").arg(join->getDuration()).arg(join->getDisplayName());
                text += QLatin1Char('\n');
            }
        }
        return text;
    }

    // A video row and a clip of it at random; false when none holds one.
    bool anyVideoClip(QRandomGenerator& random, int& row, int& index) const
    {
        row = random.bounded(2) ? mainRow() : firstRowOfKind(CTNTrackWidget::kVideoRow);
        // A missing or empty overlay row falls back to the main row, so only an empty main row
        // ends the search here.
        if (row < 0 || clipsIn(row) == 0)
            row = mainRow();
        if (clipsIn(row) == 0)
            return false;
        index = random.bounded(clipsIn(row));
        // row and index are already set when another kind of clip makes this false, so callers use
        // them only after a true.
        return list->trackWidgetAt(row)->getClipDataByIndex(index)->kind == STNClipViewFields::kVideoClip;
    }
    CTNVideoClip* clipAt(int row, int index) const
    {
        // The cast gives null for a clip of another kind, so ask only for places that
        // anyVideoClip() has accepted.
        return qobject_cast<CTNVideoClip*>(list->trackWidgetAt(row)->getClipDataByIndex(index)->getModelClip());
    }
    // The snapshots around a change of the clip's property effect.
    bool snapshotsAround(int row, int index, const std::function<void(CTNVideoClipFilter&)>& change, STNPanelEdit& edit)
    {
        CTNTrackWidget* widget = list->trackWidgetAt(row);
        edit.row = row;
        edit.index = index;
        // Must be copied first: the change below writes straight into the model, and afterwards
        // the old values could not be read.
        if (!list->copy(widget, *widget->getClipDataByIndex(index), &edit.before))
            return false;
        change(*clipAt(row, index)->getPropertyVideoFx());
        return list->copy(widget, *widget->getClipDataByIndex(index), &edit.after);
    }
    // Every video clip above the background but the source gets the settings; the previous ones.
    template <typename Settings, typename Apply>
    TNSettingsByClip<Settings> applyToAllBut(int sourceTrack, int sourceClip, const Settings& settings, Apply apply)
    {
        TNSettingsByClip<Settings> previous;
        for (int track = 1; track < timeline->getVideoTrackCount(); ++track)
            for (int index = 0; index < timeline->getVideoTrackByIndex(track)->getClipCount(); ++index) {
                if (track == sourceTrack && index == sourceClip)
                    continue;
                auto* clip = qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(track)->getClipByIndex(index));
                // Read before apply() overwrites them. The record is keyed by track, then clip:
                // with source 1.0 and three clips on track 1, its entries there are 1 and 2.
                previous[track].insert(index, Settings::of(*clip));
                apply(*clip, settings);
            }
        return previous;
    }

    // One random edit of these commands, built as their creators build them; false when it made
    // none.
    bool randomPanelEdit(QRandomGenerator& random, std::string& what)
    {
        int row = -1;
        int index = -1;
        // From 0 to 0.99 in steps of 0.01. It is drawn even for the edits that do not use it;
        // adding, dropping or moving a draw changes what a given seed replays.
        const float value = float(random.bounded(100)) / 100.0f;
        // Seven of the twelve numbers pick a panel edit, and 7 to 11 fall to the gestures below.
        switch (random.bounded(12)) {
        case 0:
            what = "mirror";
            // The && order matters: anyVideoClip() fills row and index before the command is built
            // from them.
            return anyVideoClip(random, row, index)
                && execute(QSharedPointer<CTNCmdMirrorClip>::create(list.get(), row, index));
        case 1: {
            what = "rotate";
            if (!anyVideoClip(random, row, index))
                return false;
            const float angle = float(clipAt(row, index)->getPropertyVideoFx()->getFloatVal("Rotation"));
            // A quarter turn back that stays at or above zero: 90 gives 0, while 0 would give -90
            // and so becomes 270. The command gets both angles, and nothing is changed beforehand.
            return execute(QSharedPointer<CTNCmdRotateClip>::create(
                list.get(), row, index, angle, angle - 90 < 0 ? angle + 270 : angle - 90));
        }
        case 2: {
            what = "crop";
            STNPanelEdit edit;
            // The new offset is already in the model when the command is executed; the command
            // gets the snapshots from both sides of it.
            return anyVideoClip(random, row, index)
                && snapshotsAround(row, index, [value](CTNVideoClipFilter& fx) { fx.setFloatVal("Trans X", value); }, edit)
                && execute(QSharedPointer<CTNCmdCropClip>::create(list.get(), row, index, edit.before, edit.after));
        }
        case 3: {
            what = "clip edit";
            STNPanelEdit edit;
            return anyVideoClip(random, row, index)
                && snapshotsAround(row, index, [value](CTNVideoClipFilter& fx) { fx.setFloatVal("Opacity", value); }, edit)
                && execute(QSharedPointer<CTNCmdClipEdit>::create(list.get(), nullptr, edit, 0, 0, 0));
        }
        case 4: {
            what = "mute";
            // Taking the opposite of the present state makes each of these steps a real change.
            // The list is muted first, then the command is recorded.
            const bool mute = !list->mainTrackMuted();
            list->muteMainTrack(mute);
            return execute(QSharedPointer<CTNCmdMute>::create(list.get(), mute));
        }
        case 5: {
            what = random.bounded(2) ? "background to all" : "base to all";
            if (what == "background to all") {
                const STNBackgroundSettings blur { false, 1, { 0, 0, 0, 0 }, value * 10, QString() };
                // The first clip of track 1 counts as the source and keeps its own background. The
                // others are changed here, and the command is given what they had before.
                const auto previous = applyToAllBut(1, 0, blur, &CTNCmdBKApplyAll::apply);
                return execute(QSharedPointer<CTNCmdBKApplyAll>::create(1, 0, previous, blur));
            }
            // The first value runs from 1.0 down to 0.505, as value ends at 0.99.
            const STNClipBaseSettings base { 1.0f - value / 2, 1.0f, 0.0f, value, -value };
            CTNCmdClipBaseApplyAll::Record previous;
            // Each clip gets the same settings, through a pointer to the local base, which
            // outlives the call. The command is built only after previous has been filled.
            return CTNCmdClipBaseApplyAll::applyToOtherClips(list.get(), 1, 0, [&](int, int) { return &base; }, &previous)
                && execute(QSharedPointer<CTNCmdClipBaseApplyAll>::create(list.get(), 1, 0, previous, base));
        }
        case 6: {
            CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
            // Three clips have two joins, 0 and 1; a single clip has none, and the step is given
            // up.
            const int joins = main->getClipCount() - 1;
            if (joins < 1)
                return false;
            const int join = random.bounded(joins);
            auto* source = qobject_cast<CTNVideoTransition*>(main->getTransitionBySourceClipIndex(join));
            if (!source) {
                // A join without a transition gets one instead, lasting 200 to 499, so applying to
                // all needs an earlier step to have put one there.
                what = "a transition";
                return addTransition(mainRow(), join, QStringLiteral("Fade"), 200 + random.bounded(300));
            }
            what = "transition to all";
            const auto applied = CTNCmdTransApplyAll::Record::of(*source);
            // Taken before applyToAll() replaces the transitions at the other joins, or undo would
            // have nothing to give back.
            const auto saved = CTNCmdTransApplyAll::savedTransitions(*timeline, 1, join);
            CTNCmdTransApplyAll::applyToAll(*timeline, 1, join, applied);
            // The transitions were changed directly in the model, so the host is told by hand
            // here. The command gets the same host for its undo and redo.
            host.emitTransitionApplyAll();
            return execute(QSharedPointer<CTNCmdTransApplyAll>::create(&host, 1, join, saved, applied));
        }
        default:
            // The gestures, which make clips and transitions again: they must carry all of the above.
            return randomEdit(random, what);
        }
    }

    // Gets list itself, not list.get(): this initializer runs when the fixture is built, ahead of
    // SetUp().
    CRefreshingHost host { list };
};

TEST_F(PanelEditsPropertyTest, UndoingAllGivesBackTheFirstTimelineAndRedoingAllTheLast)
{
    // Read as a decimal number; a text that does not start with one gives seed 0.
    const char* fixed = std::getenv("TARNELO_SEED");
    const quint32 seed = fixed ? quint32(std::strtoul(fixed, nullptr, 10)) : QRandomGenerator::global()->generate();
    std::printf("PanelEditsPropertyTest seed %u\n", seed);
    QRandomGenerator random(seed);
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    CTNCommandManager* manager = CTNCommandManager::instance();

    // states[0] is the first timeline; at is the state the history stands on.
    std::vector<QString> states { state() };
    // The edit that made each state.
    std::vector<std::string> made { "start" };
    std::size_t at = 0;
    std::vector<std::string> steps;
    for (int step = 0; step < 40; ++step) {
        // 0 and 1 ask for an undo, 2 and 3 for a redo, the rest for an edit. A roll that cannot be
        // met falls through: at the start, with one state and nothing to undo or redo, each roll
        // makes an edit.
        const int roll = random.bounded(10);
        std::string what;
        if (roll < 2 && at > 0) {
            what = "undo";
            ASSERT_NE(manager->undo(), nullptr);
            --at;
        } else if (roll < 4 && at + 1 < states.size()) {
            what = "redo";
            ASSERT_NE(manager->redo(), nullptr);
            ++at;
        } else if (randomPanelEdit(random, what)) {
            // A new edit ends what could be redone. With five states and at on 2, the last two go,
            // the new one becomes states[3] and at follows it.
            states.resize(at + 1);
            made.resize(at + 1);
            states.push_back(state());
            made.push_back(what);
            ++at;
        } else {
            // An edit that was not made adds no state, but it still uses up one of the 40 steps.
            continue;
        }
        steps.push_back(what);
        std::string sofar;
        for (const std::string& earlier : steps)
            sofar += earlier + ", ";
        SCOPED_TRACE("after " + sofar);
        // After an undo or redo this compares with a text saved earlier; after a new edit it is
        // the text just saved, and the row check below does the work.
        ASSERT_EQ(state().toStdString(), states[at].toStdString());
        ASSERT_TRUE(rowsAgreeWithModel());
    }
    std::string history;
    for (const std::string& step : steps)
        history += step + ", ";
    SCOPED_TRACE("after " + history);
    // Begins wherever the random steps left the history, which need not be its end.
    while (at > 0) {
        ASSERT_NE(manager->undo(), nullptr);
        --at;
        // at has already gone down, so the edit just undone is made[at + 1]; in the redo loop it
        // is made[at].
        ASSERT_EQ(state().toStdString(), states[at].toStdString()) << "undoing " << made[at + 1];
    }
    // Goes on to the last saved state, and so also redoes edits that the random steps had left
    // undone.
    while (at + 1 < states.size()) {
        ASSERT_NE(manager->redo(), nullptr);
        ++at;
        ASSERT_EQ(state().toStdString(), states[at].toStdString()) << "redoing " << made[at];
    }
    EXPECT_TRUE(rowsAgreeWithModel());
}

} // namespace
