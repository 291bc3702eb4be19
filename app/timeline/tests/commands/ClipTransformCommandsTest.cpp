// The toolbar's edits of one clip (mirror, rotate, crop, reverse, mute) over the rows of a real
// timeline: each made, undone and made again three times against the model and its effects.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdCropClip.h"
#include "CTNCmdMirrorClip.h"
#include "CTNCmdMute.h"
#include "CTNCmdReverseClip.h"
#include "CTNCmdRotateClip.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "STNCopyData.h"
#include "TNDraftFiles.h"
#include "TimelineEditorTesting.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <map>

namespace {

// Builds each command from the same inputs its owner would give it and compares the whole model as
// text, so that a side effect on another clip shows as well.
class ClipTransformCommandsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        // Sends the standard paths to Qt's test locations, so files written by the tests stay
        // apart from the user's own. It has to be set before the timeline is loaded.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    }
    void TearDown() override
    {
        // The manager is a singleton and would carry a selected keyframe into the next test; -1
        // means none is selected.
        CTNEditPanelWidgetManager::getInstance()->setSelectedKeyframeTime(-1);
        TimelineEditorTest::TearDown();
    }

    int overlayRow() const { return firstRowOfKind(CTNTrackWidget::kVideoRow); }
    CTNClipData* viewAt(int row, int index) const { return list->trackWidgetAt(row)->getClipDataByIndex(index); }
    CTNVideoClip* clipAt(int row, int index) const { return qobject_cast<CTNVideoClip*>(viewAt(row, index)->getModelClip()); }

    // The model with every video clip's effects and the transform values that these edits touch.
    QString fullState() const
    {
        // The volume is added because muting shows there and not in the clips' effects.
        QString text = modelState()
            + QStringLiteral("main volume %1\n").arg(double(timeline->getVideoTrackByIndex(1)->getVolume()));
        for (int track = 1; track < timeline->getVideoTrackCount(); ++track) {
            CTNVideoTrack* videoTrack = timeline->getVideoTrackByIndex(track);
            for (int index = 0; index < videoTrack->getClipCount(); ++index) {
                auto* clip = qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(index));
                const bool reversed = clip->getAttachment("ZVTemplate-FootageNeedReverse") == QLatin1String("true");
                text += QStringLiteral("clip %1.%2%3:").arg(track).arg(index).arg(reversed ? " reversed" : "");
                // The effects are listed one by one, so an effect left behind by an undo counts as
                // a difference even when its values have no influence.
                for (int fx = 0; fx < clip->getRawFxCount(); ++fx) {
                    const CTNVideoClipFilter* effect = clip->getRawFxByIndex(fx);
                    text += QStringLiteral(" %1(%2 sx %3)")
                                .arg(effect->getName(), effect->getAttachment("forMirror"))
                                .arg(effect->getFloatVal("Scale X"));
                }
                // Rotation and place are read from the property effect, followed by one part per
                // rotation keyframe, such as " k500000=60".
                const CTNVideoClipFilter* property = clip->getPropertyVideoFx();
                text += QStringLiteral(" rot %1 tx %2").arg(property->getFloatVal("Rotation")).arg(property->getFloatVal("Trans X"));
                VxFxKeyframeMap keyframes;
                property->getParamKeyframes("Rotation", &keyframes);
                for (const auto& keyframe : keyframes)
                    text += QStringLiteral(" k%1=%2").arg(keyframe.first).arg(property->getFloatValAtTime("Rotation", keyframe.first));
                text += QLatin1Char('\n');
            }
        }
        return text;
    }

    // Uses fullState for the comparison, since a turn, a crop or a mirror changes effect values
    // and need not change where clips lie.
    void cycle(const char* what, const std::function<bool()>& edit)
    {
        runThrough(what, edit, [this] { return fullState(); });
    }

    // As the crop dialog's owner does it: a snapshot before, the dialog's own change, one after.
    bool crop(int row, int index, float transX)
    {
        // Trans X alone plays the part of the dialog's change. If either snapshot fails, the
        // command is not run and the result is false.
        CTNTrackWidget* widget = list->trackWidgetAt(row);
        STNCopyData before;
        STNCopyData after;
        if (!list->copy(widget, *viewAt(row, index), &before))
            return false;
        clipAt(row, index)->getPropertyVideoFx()->setFloatVal("Trans X", transX);
        if (!list->copy(widget, *viewAt(row, index), &after))
            return false;
        return execute(QSharedPointer<CTNCmdCropClip>::create(list.get(), row, index, before, after));
    }

    bool rotate(int row, int index)
    {
        CTNVideoClipFilter* fx = clipAt(row, index)->getPropertyVideoFx();
        // A keyframed rotation is read at the time where the turn will be written, which depends
        // on the selected keyframe and the needle. Without keyframes there is just the one fixed
        // value.
        const float angle = float(fx->hasKeyframes("Rotation")
                ? fx->getFloatValAtTime("Rotation", list->keyFrameTime(*viewAt(row, index)))
                : fx->getFloatVal("Rotation"));
        // Turns by -90 and keeps the angle from going below zero: 90 becomes 0, 0 becomes 270 and
        // 45 becomes 315.
        const float turned = angle - 90 < 0 ? angle + 270 : angle - 90;
        return execute(QSharedPointer<CTNCmdRotateClip>::create(list.get(), row, index, angle, turned));
    }
};

TEST_F(ClipTransformCommandsTest, EachTransformIsUndoneAndMadeAgain)
{
    // Clip 1 gets a transition on each side, with different lengths so that swapping them would
    // show.
    ASSERT_TRUE(addTransition(mainRow(), 0, QStringLiteral("Fade"), 600));
    ASSERT_TRUE(addTransition(mainRow(), 1, QStringLiteral("Fade"), 400));
    const auto mirror = [&] { return execute(QSharedPointer<CTNCmdMirrorClip>::create(list.get(), mainRow(), 1)); };
    // The first mirror makes the clip's mirror effect, which stays after an undo.
    ASSERT_TRUE(mirror());
    // fullState lists the effects, so without this first round the state after undo would hold a
    // mirror effect that the state before did not, and the cycle would fail.
    CTNCommandManager::instance()->undo();
    cycle("mirror on the main row", mirror);
    cycle("rotate off the main row", [&] { return rotate(overlayRow(), 0); });
    // The clips beside keep their transitions while the cropped clip is made again between them.
    cycle("crop between two transitions", [&] { return crop(mainRow(), 1, 0.25f); });
    // This clip has a transition only on its left side and no clip after it, unlike the case
    // before.
    cycle("crop the last clip of the main row", [&] { return crop(mainRow(), 2, -0.5f); });
    cycle("crop off the main row", [&] { return crop(overlayRow(), 0, 0.125f); });
    // The switch turned before the command; the command only records it.
    cycle("mute", [&] {
        list->muteMainTrack(true);
        return execute(QSharedPointer<CTNCmdMute>::create(list.get(), true));
    });
}

TEST_F(ClipTransformCommandsTest, FourTurnsComeRoundAndTheFirstRunsOfCropAndMuteChangeNothing)
{
    CTNVideoClipFilter* fx = clipAt(mainRow(), 0)->getPropertyVideoFx();
    std::vector<double> angles;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(rotate(mainRow(), 0));
        angles.push_back(fx->getFloatVal("Rotation"));
    }
    // From 0 the turns give 270, 180, 90 and 0, so a full round ends exactly where it began. The
    // same fx pointer is read throughout, as a turn changes the effect in place.
    EXPECT_EQ(angles, (std::vector<double> { 270, 180, 90, 0 }));
    fx->setFloatVal("Rotation", 45);
    ASSERT_TRUE(rotate(mainRow(), 0));
    // 45 - 90 is below zero, so 270 is added to the 45.
    EXPECT_DOUBLE_EQ(fx->getFloatVal("Rotation"), 315);

    const QString state = fullState();
    STNCopyData snapshot;
    ASSERT_TRUE(list->copy(list->trackWidgetAt(mainRow()), *viewAt(mainRow(), 1), &snapshot));
    // Both snapshots are the same, and the command is still accepted: its first run relies on the
    // change having been made already.
    EXPECT_TRUE(execute(QSharedPointer<CTNCmdCropClip>::create(list.get(), mainRow(), 1, snapshot, snapshot)));
    EXPECT_TRUE(execute(QSharedPointer<CTNCmdMute>::create(list.get(), true)));
    EXPECT_EQ(fullState(), state);
    // The command was told true, but the switch had not been turned, and the first run does not
    // turn it.
    EXPECT_FALSE(list->mainTrackMuted());
}

TEST_F(ClipTransformCommandsTest, UndoingAKeyframedTurnKeepsTheKeyframeTheUserHadThere)
{
    CTNVideoClipFilter* fx = clipAt(mainRow(), 1)->getPropertyVideoFx();
    // Two keyframes of the user's: 30 at the clip's start and 60 at half a second.
    fx->setFloatValAtTime("Rotation", 30, 0);
    fx->setFloatValAtTime("Rotation", 60, 500000);
    struct SCase {
        const char* what;
        std::int64_t selectedKeyframe;
        std::int64_t needle;
        std::int64_t at;
    };
    // In the first case the turn overwrites the user's 60 with 330, and undo must put 60 back
    // instead of removing the keyframe. In the second the needle at 2250 is 250 ms into a clip
    // that starts at 2000, so the turn adds a keyframe at 250000, which undo must remove.
    const SCase cases[] = {
        { "on the user's keyframe, selected in the panel", 500000, 0, 500000 },
        { "between keyframes, at the needle", -1, 2250, 250000 },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Selection and needle have to be set before the turn, because rotate() asks for the
        // keyframe time at once.
        CTNEditPanelWidgetManager::getInstance()->setSelectedKeyframeTime(test.selectedKeyframe);
        CTNTimelineWidgetManager::getInstance()->m_needleTime = test.needle;
        const QString before = fullState();
        const double old = fx->getFloatValAtTime("Rotation", test.at);
        ASSERT_TRUE(rotate(mainRow(), 1));
        EXPECT_DOUBLE_EQ(fx->getFloatValAtTime("Rotation", test.at), old - 90 < 0 ? old + 270 : old - 90);
        const QString after = fullState();
        for (int round = 0; round < 3; ++round) {
            // The time of the first run holds even when the needle has moved since.
            CTNTimelineWidgetManager::getInstance()->m_needleTime = 3900;
            // With nothing selected and the needle at 3900, a time worked out anew would be
            // 1900000, and undo or redo would touch the wrong place.
            CTNEditPanelWidgetManager::getInstance()->setSelectedKeyframeTime(-1);
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
            EXPECT_EQ(fullState().toStdString(), before.toStdString());
            ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
            EXPECT_EQ(fullState().toStdString(), after.toStdString());
        }
        // Leaves only the user's two keyframes for the next case.
        ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    }
}

TEST_F(ClipTransformCommandsTest, ACropWhoseCleanClipCannotBeMadeKeepsTheClip)
{
    CTNTrackWidget* overlay = list->trackWidgetAt(overlayRow());
    STNCopyData before;
    ASSERT_TRUE(list->copy(overlay, *viewAt(overlayRow(), 0), &before));
    // The snapshot now names a file that does not exist, so undo cannot make the uncropped clip
    // from it.
    before.path = folder.filePath(QStringLiteral("gone.mp4"));
    clipAt(overlayRow(), 0)->getPropertyVideoFx()->setFloatVal("Trans X", 0.5);
    STNCopyData after;
    ASSERT_TRUE(list->copy(overlay, *viewAt(overlayRow(), 0), &after));
    // Succeeds all the same, since the first run makes no clip and so does not need the file.
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdCropClip>::create(list.get(), overlayRow(), 0, before, after)));
    const QString cropped = fullState();
    CTNCommandManager::instance()->undo();
    // Undo has to keep the cropped clip when its replacement fails; taking the old one away first
    // would leave a gap in the row.
    EXPECT_EQ(fullState(), cropped);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// Keeps the reversing tests on the same fixture and full-state comparison as the other transforms.
class ClipReverseTest : public ClipTransformCommandsTest {
protected:
    bool reverse(int row, int index)
    {
        // No direction is passed: the same command reverses a clip that plays its source and
        // switches back one that plays the reversed copy.
        return execute(QSharedPointer<CTNCmdReverseClip>::create(list.get(), row, index));
    }
};

TEST_F(ClipReverseTest, ReversingMirrorsTheTrimRangeAndUndoSwitchesBack)
{
    // Two seconds of which 0.4 to 1.2 are used.
    CTNVideoTrack* overlay = timeline->getVideoTrackByIndex(2);
    const QString source = generatedVideo(QStringLiteral("numbered.mp4"), 320, 180, false);
    ASSERT_NE(overlay->addClip(source, 4000000, 400000, 1200000, QString(), QString(), QString(), "n"), nullptr);
    // The clip was added straight to the model, so the rows must be built again before a view for
    // it can be found.
    list->loadTimeline(timeline.data());
    const int index = overlay->getClipCount() - 1;
    CTNVideoClip* clip = clipAt(overlayRow(), index);
    // The source path has to be on record, since it is what reversing back returns to.
    ASSERT_EQ(clip->getOriPath(), source);

    cycle("reverse", [&] { return reverse(overlayRow(), index); });
    clip = clipAt(overlayRow(), index);
    EXPECT_EQ(clip->getFilePath().toStdString(), clip->getReversePath().toStdString());
    EXPECT_NE(clip->getFilePath().toStdString(), source.toStdString());
    // The copy is the draft's, in its folder, where no clean-up of the cache reaches.
    const QString draft = draftFolder(CTNEngineManager::instance()->getDraftId());
    EXPECT_FALSE(draft.isEmpty());
    EXPECT_EQ(QFileInfo(clip->getFilePath()).absolutePath().toStdString(), draft.toStdString());
    EXPECT_TRUE(QFileInfo(clip->getFilePath()).isFile());
    // In the reversed file the range counts from the other end: 2000000 - 1200000 = 800000 and
    // 2000000 - 400000 = 1600000. The used length stays 800000.
    EXPECT_EQ(clip->getTrimIn(), 800000);
    EXPECT_EQ(clip->getTrimOut(), 1600000);
    EXPECT_EQ(clip->getAttachment("ZVTemplate-FootageNeedReverse").toStdString(), "true");
    // The row's view keeps a file path of its own, which has to follow the model's.
    EXPECT_EQ(viewAt(overlayRow(), index)->filePath.toStdString(), clip->getFilePath().toStdString());

    // Reversing back is a command of its own, with the file made once.
    cycle("reverse back", [&] { return reverse(overlayRow(), index); });
    EXPECT_EQ(clip->getFilePath().toStdString(), source.toStdString());
    EXPECT_EQ(clip->getTrimIn(), 400000);
    EXPECT_EQ(clip->getTrimOut(), 1200000);
}

TEST_F(ClipReverseTest, AReversedClipsKeyframesAreMirroredInItsEffectsOnFrames)
{
    // Clip b is two seconds long.
    CTNVideoClipFilter* fx = clipAt(mainRow(), 1)->getPropertyVideoFx();
    // Uneven gaps and four different values, so a key that is moved wrongly or paired with the
    // wrong value shows.
    const std::map<std::int64_t, double> keys { { 0, 0.1 }, { 100000, 0.2 }, { 666000, 0.3 }, { 2000000, 0.4 } };
    for (const auto& [time, value] : keys)
        fx->setFloatValAtTime("Opacity", value, time);
    // The keyframes were set directly on the effect, so the view has to read them in before the
    // reverse.
    viewAt(mainRow(), 1)->refreshKeyframes();
    const auto modelKeys = [&] {
        VxFxKeyframeMap found;
        clipAt(mainRow(), 1)->getPropertyVideoFx()->getParamKeyframes("Opacity", &found);
        std::map<std::int64_t, double> times;
        // Effect values are floats, and 0.1 as a float is not equal to the double 0.1. Rounding to
        // one decimal lets the maps be compared exactly.
        for (const auto& [time, value] : found)
            times.emplace(time, std::round(value.value.floatValue * 10) / 10);
        return times;
    };
    // 2 s - 0.666 s is 40 frames and a little: 1.333 s.
    const std::map<std::int64_t, double> mirrored { { 0, 0.4 }, { 1333000, 0.3 }, { 1900000, 0.2 }, { 2000000, 0.1 } };
    // With a length of 2000000, the key at 100000 goes to 1900000 and the two at the ends change
    // places, each keeping its value.
    ASSERT_TRUE(reverse(mainRow(), 1));
    EXPECT_EQ(modelKeys(), mirrored);
    EXPECT_EQ(viewAt(mainRow(), 1)->keyframes.keys(), QList<std::int64_t>({ 0, 1333000, 1900000, 2000000 }));
    // The frozen row shows the same clip, so its keyframe marks must move too.
    EXPECT_EQ(list->frozenTrackWidget()->getClipDataByIndex(1)->keyframes.keys(), viewAt(mainRow(), 1)->keyframes.keys());
    // Undo reverses them back onto their places.
    ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
    // The way back is exact in spite of the rounding: 2000000 - 1333000 = 667000 is just over 20
    // frames and lands on 666000 again.
    EXPECT_EQ(modelKeys(), keys);
    ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
    EXPECT_EQ(modelKeys(), mirrored);
}

TEST_F(ClipReverseTest, AFailedReverseIsNotRecordedAndLeavesTheClip)
{
    CTNVideoClip* clip = clipAt(mainRow(), 1);
    struct SCase {
        const char* what;
        std::function<void()> prepare;
    };
    // Both cases change only the recorded source path, so the clip goes on playing a file that no
    // longer matches it.
    const SCase cases[] = {
        { "a file neither the source nor its reversed copy", [&] { clip->setOriPath(folder.filePath("other.mp4")); } },
        { "cloud media, whose copy the server makes", [&] { clip->setOriPath(clip->getFilePath() + ".m3u8"); } },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        const QString path = clip->getFilePath();
        test.prepare();
        // Taken after the preparation, so the comparison covers only what the refused command
        // might have done.
        const QString before = fullState();
        EXPECT_FALSE(reverse(mainRow(), 1));
        EXPECT_EQ(fullState(), before);
        // Checked separately because fullState does not add the file path to its text.
        EXPECT_EQ(clip->getFilePath(), path);
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
        // Puts the source path back, so the next case does not build on this one's change.
        clip->setOriPath(path);
    }
}

} // namespace
