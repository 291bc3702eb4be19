// The edit panels' apply-to-all of a clip's sound, background and base transform, built as the
// panels build them: every other clip of the kind changed, the source and the background track
// left alone, undone and made again three times.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdAudioApplyAll.h"
#include "CTNCmdBKApplyAll.h"
#include "CTNCmdClipBaseApplyAll.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TimelineEditorTesting.h"

namespace {

// Stands in for the edit panel. It writes down every apply-to-all it is told of together with the
// refresh switch at that moment, so a test can check both the number of calls and that the switch
// was off during them.
class CCountingHost : public ITNEditPanelHost {
public:
    void emitTransitionApplyAll() override {}
    // The text is the source's kind and then the switch: "0 0" is an audio source heard while
    // refresh was off.
    void emitApplyAll(bool sourceIsVideo) override { told << QStringLiteral("%1 %2").arg(sourceIsVideo).arg(refresh); }
    void setRefreshOnTimelineChange(bool on) override { refresh = on; }

    bool refresh = true;
    QStringList told;
};

class ApplyAllCommandsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        // An apply-to-all leaves its source out, so the audio track needs a further clip for the
        // command to change.
        ASSERT_NE(timeline->getAudioTrackByIndex(0)->addClip(soundPath(), 3000000, 0, 1000000, QString(), QString(),
                      QString(), "t"),
            nullptr);
        // The clip was added to the model directly. Loading again gives the rows a view of it.
        list->loadTimeline(timeline.data());
    }

    // The panel's part: every other clip's settings recorded, then the source's given to it.
    template <typename Settings, typename Read, typename Apply>
    TNSettingsByClip<Settings> applyAsThePanel(bool video, int sourceTrack, int sourceClip, const Settings& applied,
        Read read, Apply apply)
    {
        // The result is keyed by track and then by clip index, the form in which the commands take
        // it. It holds no entry for the source, so an undo built from it has nothing to write
        // there.
        TNSettingsByClip<Settings> previous;
        const int count = video ? timeline->getVideoTrackCount() : timeline->getAudioTrackCount();
        // Video track 0 is the background track, so video begins at 1. Audio has no such track and
        // begins at 0.
        for (int track = video ? 1 : 0; track < count; ++track) {
            CTNTrack* each = video ? static_cast<CTNTrack*>(timeline->getVideoTrackByIndex(track))
                                   : timeline->getAudioTrackByIndex(track);
            for (int index = 0; index < each->getClipCount(); ++index) {
                // Both indices have to match. A clip with the source's index on another track is
                // still a target.
                if (track == sourceTrack && index == sourceClip)
                    continue;
                // Has to come before apply(), which overwrites the very settings recorded here.
                previous[track].insert(index, read(*each->getClipByIndex(index)));
                apply(*each->getClipByIndex(index), applied);
            }
        }
        return previous;
    }

    // Every clip's sound and transform as text.
    QString clipsState() const
    {
        // Starts from the fixture's description of the model and adds what the apply-to-all
        // commands change, so two equal texts mean that neither part has moved.
        QString text = modelState();
        const auto describe = [&text](const CTNClip& clip) {
            const STNAudioSettings sound = STNAudioSettings::of(clip);
            text += QStringLiteral("%1 gain %2 fades %3/%4 fx '%5' speed %6")
                        .arg(clip.getDisplayName())
                        .arg(double(sound.gain))
                        .arg(sound.fadeIn)
                        .arg(sound.fadeOut)
                        .arg(sound.audioFx)
                        .arg(double(sound.speed));
            // The cast gives null for an audio clip, which then gets just its sound described. The
            // const is cast away to reach the video clip's settings, which are read and not
            // changed.
            if (auto* video = qobject_cast<CTNVideoClip*>(const_cast<CTNClip*>(&clip))) {
                const STNBackgroundSettings back = STNBackgroundSettings::of(*video);
                const STNClipBaseSettings base = STNClipBaseSettings::of(*video);
                // The numbers follow the order of the arg() calls and not the order in the text.
                // The last call fills %11, which stands right after %6 so that the two scales read
                // side by side. -1 is written for a clip without a vertical scale of its own.
                text += QStringLiteral(" back %1 %2 %3 %4 '%5' base %6/%11 %7 %8 %9 %10")
                            .arg(back.mode)
                            .arg(double(back.color[0]))
                            .arg(double(back.color[3]))
                            .arg(double(back.blurRadius))
                            .arg(back.imagePath)
                            .arg(double(base.scale))
                            .arg(double(base.opacity))
                            .arg(double(base.rotation))
                            .arg(double(base.transX))
                            .arg(double(base.transY))
                            .arg(double(base.scaleY.value_or(-1.0f)));
                // The effects are listed in their order on the clip, so an undo that brought them
                // back in another order would show as a difference.
                for (int index = 0; index < video->getFxCount(); ++index) {
                    const CTNVideoClipFilter* fx = video->getFxByIndex(index);
                    text += QStringLiteral(" fx %1 '%2' '%3' %4")
                                .arg(fx->getPackageId())
                                .arg(fx->getAttachment(QStringLiteral("TagFilter")))
                                .arg(fx->getAttachment(QStringLiteral("TagEffect")))
                                .arg(double(fx->getFilterIntensity()));
                }
            }
            text += QLatin1Char('\n');
        };
        // The background track is included here although the commands skip it. A command that
        // touched it would change the text.
        for (int track = 0; track < timeline->getVideoTrackCount(); ++track)
            for (int index = 0; index < timeline->getVideoTrackByIndex(track)->getClipCount(); ++index)
                describe(*timeline->getVideoTrackByIndex(track)->getClipByIndex(index));
        for (int index = 0; index < timeline->getAudioTrackByIndex(0)->getClipCount(); ++index)
            describe(*timeline->getAudioTrackByIndex(0)->getClipByIndex(index));
        return text;
    }

    // The panel applied before the command: its first run changes nothing, and each undo and
    // redo gives back the state before and after.
    void recordAndCycle(const QString& before, const QSharedPointer<CTNCommand>& command)
    {
        const QString after = clipsState();
        // Guards the test itself: had the panel's part changed nothing, every comparison below
        // would hold without proving anything.
        EXPECT_NE(before, after);
        ASSERT_TRUE(execute(command));
        EXPECT_EQ(clipsState(), after);
        // Undo and redo take effects off and make them again. Repeating the round shows a loss
        // that builds up, such as an effect left behind or added twice.
        for (int round = 0; round < 3; ++round) {
            CTNCommandManager::instance()->undo();
            // Compared as std::string so that a failure prints readable text.
            ASSERT_EQ(clipsState().toStdString(), before.toStdString());
            CTNCommandManager::instance()->redo();
            ASSERT_EQ(clipsState().toStdString(), after.toStdString());
        }
    }

    CTNClip* video(int track, int index) const { return timeline->getVideoTrackByIndex(track)->getClipByIndex(index); }
    CTNClip* sound(int index) const { return timeline->getAudioTrackByIndex(0)->getClipByIndex(index); }

    // The sound commands are given this object's address, so it has to live for as long as one of
    // them can still be undone or redone.
    CCountingHost host;
};

TEST_F(ApplyAllCommandsTest, AnAudioClipsSoundGoesToEveryOtherAudioClip)
{
    // Gives the target an effect of its own, so that applying takes something away and undo has
    // something to put back.
    sound(1)->appendAudioFx(QStringLiteral("Audio Echo"));
    const QString before = clipsState();
    // A gain of 0.5, a fade in of 200000, a fade out of 300000 and no effect name. The gain and
    // the fades are non-zero so that their arrival can be seen.
    const STNAudioSettings applied { 0.5f, 200000, 300000, QString(), true, 1.0f };
    const auto previous = applyAsThePanel<STNAudioSettings>(false, 0, 0, applied,
        [](CTNClip& clip) { return STNAudioSettings::of(clip); },
        [](CTNClip& clip, const STNAudioSettings& settings) { CTNCmdAudioApplyAll::apply(clip, settings, true); });
    // An empty effect name takes the other clip's effect away.
    EXPECT_EQ(sound(1)->getAudioFxCount(), 0);
    recordAndCycle(before, QSharedPointer<CTNCmdAudioApplyAll>::create(&host, false, 0, 0, previous, applied));
    // Three undos and three redos, each heard with the host's refresh off.
    EXPECT_EQ(host.told, QVector<QString>(6, QStringLiteral("0 0")).toList());
    EXPECT_TRUE(host.refresh);
}

TEST_F(ApplyAllCommandsTest, AVideoClipsSoundTakesTheGainTheSourceHasAtRedoAndLeavesTheBackground)
{
    // The source gets the gain alone. The fade in of 100000 exists just in the settings passed to
    // the command, which lets the redo below show where it takes its values from.
    video(1, 1)->setVolumeGain(0.25f);
    const STNAudioSettings applied { 0.25f, 100000, 0, QStringLiteral("Audio Echo"), false, 1.0f };
    const auto previous = applyAsThePanel<STNAudioSettings>(true, 1, 1, applied,
        [](CTNClip& clip) { return STNAudioSettings::of(clip); },
        [](CTNClip& clip, const STNAudioSettings& settings) { CTNCmdAudioApplyAll::apply(clip, settings, false); });
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdAudioApplyAll>::create(&host, true, 1, 1, previous, applied)));
    // After the undo the first clip has its own gain of 1 again and no effect, so what the redo
    // brings can't be left over from the first run.
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(video(1, 0)->getVolumeGain(), 1.0f);
    EXPECT_EQ(video(1, 0)->getAudioFxCount(), 0);
    // The source now has a gain of 0.6, which the redo carries; the effect is the command's.
    video(1, 1)->setVolumeGain(0.6f);
    CTNCommandManager::instance()->redo();
    // The three clips besides the source on tracks 1 and 2.
    for (CTNClip* clip : { video(1, 0), video(1, 2), video(2, 0) }) {
        EXPECT_FLOAT_EQ(clip->getVolumeGain(), 0.6f);
        // 0 is the source's own fade in, not the 100000 of the settings: the redo reads the fades
        // from the source as it does the gain.
        EXPECT_EQ(clip->getAudioFadeInDuration(), 0);
        ASSERT_EQ(clip->getAudioFxCount(), 1);
    }
    // Neither the background track nor the audio track takes part when the source is a video clip.
    EXPECT_EQ(video(0, 0)->getAudioFxCount(), 0);
    EXPECT_FLOAT_EQ(sound(0)->getVolumeGain(), 1.0f);
}

// A clip the panel left out (one of another kind) stays as it was through undo and redo.
TEST_F(ApplyAllCommandsTest, TheSoundsRedoChangesOnlyTheClipsTheFirstRunChanged)
{
    const QString before = clipsState();
    const float ownGain = video(2, 0)->getVolumeGain();
    const STNAudioSettings applied { 0.5f, 100000, 200000, QStringLiteral("Audio Echo"), false, 1.0f };
    // The redo reads gain and fades from the source, so the source has to hold the same values as
    // the settings. Otherwise the state after a redo would differ from the one the panel left.
    video(1, 1)->setVolumeGain(applied.gain);
    video(1, 1)->setAudioFadeInDuration(applied.fadeIn);
    video(1, 1)->setAudioFadeOutDuration(applied.fadeOut);
    // This is the state an undo has to reach, and not the one in before: the source's own new
    // settings are no part of the command.
    const QString sourceSet = clipsState();
    auto previous = applyAsThePanel<STNAudioSettings>(true, 1, 1, applied,
        [](CTNClip& clip) { return STNAudioSettings::of(clip); },
        [](CTNClip& clip, const STNAudioSettings& settings) { CTNCmdAudioApplyAll::apply(clip, settings, false); });
    // As though the panel had skipped the second track's clip.
    CTNCmdAudioApplyAll::apply(*video(2, 0), previous[2].take(0), false);
    // take(0) has emptied the entry of track 2 and the clip has its old settings back. Removing
    // the key leaves a record in which that track does not occur.
    previous.remove(2);
    ASSERT_NE(before, sourceSet);
    recordAndCycle(sourceSet, QSharedPointer<CTNCmdAudioApplyAll>::create(&host, true, 1, 1, previous, applied));
    // The last thing recordAndCycle() did was a redo, so this shows that the redo kept to the
    // recorded clips instead of walking through every track.
    EXPECT_FLOAT_EQ(video(2, 0)->getVolumeGain(), ownGain);
    EXPECT_EQ(video(2, 0)->getAudioFxCount(), 0);
}

TEST_F(ApplyAllCommandsTest, BackgroundsAndBaseTransformsAreUndoneClipByClip)
{
    // Each clip its own background first, so that undo has something to give back.
    static_cast<CTNVideoClip*>(video(1, 0))->getPropertyVideoFx()->setFloatVal("Background Blur Radius", 4);
    // The clips get different backgrounds, a blur here and a colour on track 2. An undo that gave
    // all of them the same one would be noticed.
    static_cast<CTNVideoClip*>(video(1, 0))->getPropertyVideoFx()->setMenuVal("Background Mode", 1);
    static_cast<CTNVideoClip*>(video(2, 0))->getPropertyVideoFx()->setColorVal("Background Color", { 1, 0, 0, 1 });
    struct SCase {
        const char* what;
        STNBackgroundSettings applied;
    };
    // The first member is true just for the case that takes the background away. The other two
    // give a colour with mode 0 and an image with mode 2.
    const SCase cases[] = {
        { "a colour", { false, 0, { 0, 0.5f, 1, 1 }, 0, QString() } },
        { "an image", { false, 2, { 0, 0, 0, 0 }, 0, picturePath() } },
        { "none at all", { true, 0, { 0, 0, 0, 0 }, 0, QString() } },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Taken anew in each pass, because recordAndCycle() ends with a redo: the second case
        // starts from the colour of the first, and the third from the image.
        const QString before = clipsState();
        const auto previous = applyAsThePanel<STNBackgroundSettings>(true, 1, 1, test.applied,
            [](CTNClip& clip) { return STNBackgroundSettings::of(static_cast<CTNVideoClip&>(clip)); },
            [](CTNClip& clip, const STNBackgroundSettings& settings) { CTNCmdBKApplyAll::apply(clip, settings); });
        recordAndCycle(before, QSharedPointer<CTNCmdBKApplyAll>::create(1, 1, previous, test.applied));
    }
    // The last case was "none at all", so colour, image and mode have to be empty here, with
    // nothing left from the two cases before.
    const CTNVideoClipFilter* fx = static_cast<CTNVideoClip*>(video(1, 0))->getPropertyVideoFx();
    EXPECT_EQ(fx->getColorVal("Background Color"), (CTNFilter::Rgba { 0, 0, 0, 0 }));
    EXPECT_EQ(fx->getStringVal("Background Image"), QString());
    EXPECT_EQ(fx->getIntVal("Background Mode"), 0);

    // A clip scaled unevenly gets both its scales back at undo.
    static_cast<CTNVideoClip*>(video(2, 0))->getPropertyVideoFx()->setFloatVal("Scale Y", 0.3);
    // Read after the vertical scale was set to 0.3, so each undo has to bring that 0.3 back and
    // not copy the horizontal scale into it.
    const QString before = clipsState();
    // The vertical scale is left unset. The clips then take the one scale of 0.5 both ways, which
    // is why "Scale Y" is 0.5 at the end.
    const STNClipBaseSettings base { 0.5f, 0.75f, 90.0f, 0.125f, -0.25f };
    CTNCmdClipBaseApplyAll::Record previous;
    // Here the command's own static function does the panel's part: it changes the clips and fills
    // the record. The callback returns the address of a local, which has to outlive the call.
    ASSERT_TRUE(CTNCmdClipBaseApplyAll::applyToOtherClips(list.get(), 1, 1, [&](int, int) { return &base; }, &previous));
    recordAndCycle(before, QSharedPointer<CTNCmdClipBaseApplyAll>::create(list.get(), 1, 1, previous, base));
    EXPECT_DOUBLE_EQ(static_cast<CTNVideoClip*>(video(2, 0))->getPropertyVideoFx()->getFloatVal("Scale Y"), 0.5);
    EXPECT_TRUE(rowsAgreeWithModel());
}

// The source's tagged filter goes to every other clip in place of their tagged effects, made
// again from its package file; undo gives each clip its own back, and the views their marks.
TEST_F(ApplyAllCommandsTest, TaggedFiltersAndEffectsGoInPlaceOfTheClipsOwn)
{
    // Writes a package, installs it, and puts its effect on a clip with a tag and the package's
    // path. It returns nothing because the fatal assertions inside need a void function, and the
    // calls are wrapped so that a failure ends the test.
    const auto tagged = [&](int track, int index, const QString& id, const char* key, float intensity) {
        const QString package = writeMaterialPackage(folder.path(), id, 0);
        ASSERT_EQ(bridge()->installAsset(package, 0), id);
        CTNVideoClipFilter* fx = static_cast<CTNVideoClip*>(video(track, index))->appendPackagedFx(id);
        ASSERT_NE(fx, nullptr);
        fx->setFilterIntensity(intensity);
        // The tag carries the index of the clip it was made for, so "tag of 1" found on another
        // clip can only have come from the source.
        fx->setAttachment(QLatin1String(key), QStringLiteral("tag of %1").arg(index));
        // The path of the package is kept under the tag's key with "Src" added. The effect is made
        // again from that file, so it has to stay in the folder during the test.
        fx->setAttachment(QLatin1String(key) + QStringLiteral("Src"), package);
    };
    ASSERT_NO_FATAL_FAILURE(tagged(1, 1, QStringLiteral("1A2B3C4D-0000-4E5F-8A9B-0123456789AB"), "TagFilter", 0.5f));
    // The first clip has an effect of its own, so the apply-to-all has one to replace and the undo
    // one to return.
    ASSERT_NO_FATAL_FAILURE(tagged(1, 0, QStringLiteral("2A2B3C4D-0000-4E5F-8A9B-0123456789AB"), "TagEffect", 1.0f));
    // The tags were set on the model behind the editor's back. Loading again brings the views'
    // marks in line before the command works on them.
    list->loadTimeline(timeline.data());
    auto* source = static_cast<CTNVideoClip*>(video(1, 1));
    const STNClipBaseSettings applied = STNClipBaseSettings::of(*source);
    // Effects appended to the clip are found at index 1 of the record. The source has a tagged
    // filter and no tagged effect there, and the missing effect is applied to the others too.
    ASSERT_TRUE(applied.filters[1].present);
    ASSERT_FALSE(applied.effects[1].present);

    const QString before = clipsState();
    CTNCmdClipBaseApplyAll::Record previous;
    ASSERT_TRUE(CTNCmdClipBaseApplyAll::applyToOtherClips(list.get(), 1, 1, [&](int, int) { return &applied; }, &previous));
    const auto taken = [&](int track, int index) { return static_cast<CTNVideoClip*>(video(track, index)); };
    for (CTNVideoClip* clip : { taken(1, 0), taken(1, 2), taken(2, 0) }) {
        // One effect on each clip also means that the first clip's tagged effect is gone and the
        // filter was not put beside it.
        ASSERT_EQ(clip->getFxCount(), 1);
        EXPECT_EQ(clip->getFxByIndex(0)->getAttachment(QStringLiteral("TagFilter")), QStringLiteral("tag of 1"));
        // The test did not set this attachment. Applying the filter writes it, with the id of the
        // package the effect was made from.
        EXPECT_EQ(clip->getFxByIndex(0)->getAttachment(QStringLiteral("TagFilterUUid")),
            QStringLiteral("1A2B3C4D-0000-4E5F-8A9B-0123456789AB"));
        EXPECT_FLOAT_EQ(float(clip->getFxByIndex(0)->getFilterIntensity()), 0.5f);
    }
    recordAndCycle(before, QSharedPointer<CTNCmdClipBaseApplyAll>::create(list.get(), 1, 1, previous, applied));
    // The state is that after the last redo. The pointer is used again after the undo below, which
    // relies on undo changing the marks of this view and not replacing it.
    const CTNClipData* first = list->mainTrackWidget()->getClipDataByIndex(0);
    EXPECT_TRUE(first->hasTaggedFilter);
    EXPECT_FALSE(first->hasTaggedEffect);
    CTNCommandManager::instance()->undo();
    EXPECT_FALSE(first->hasTaggedFilter);
    EXPECT_TRUE(first->hasTaggedEffect);
    // The frozen row has views of its own, and their marks have to follow the undo as well.
    EXPECT_TRUE(list->frozenTrackWidget()->getClipDataByIndex(0)->hasTaggedEffect);
}

// A clip base apply-to-all that cannot reach every clip changes none of them and records none.
TEST_F(ApplyAllCommandsTest, TheClipBaseApplyToAllChangesAndRecordsNothingWhenATrackHasNoRow)
{
    // A track the editor shows no row for, made behind its back.
    CTNVideoTrack* hidden = timeline->appendVideoTrack();
    // The list is not loaded again after this, so the track stays without a row. It is the last
    // track: a run that changed clips as it went would have altered the earlier ones before
    // meeting it.
    ASSERT_NE(hidden->addClip(videoPath(), 0, 0, 1000000, QString(), QString(), QString(), "h"), nullptr);
    const QString before = clipsState();
    const STNClipBaseSettings base { 0.5f, 0.75f, 90.0f, 0.125f, -0.25f };
    CTNCmdClipBaseApplyAll::Record previous;
    EXPECT_FALSE(CTNCmdClipBaseApplyAll::applyToOtherClips(list.get(), 1, 1, [&](int, int) { return &base; }, &previous));
    // An empty record matters as much as the unchanged clips, since a command built from a partial
    // one would undo changes that were not made.
    EXPECT_TRUE(previous.empty());
    EXPECT_EQ(clipsState().toStdString(), before.toStdString());
}

// A clip's record keeps the first tagged filter and the first tagged effect of each list, however
// they are interleaved, and nothing for a list without tags.
TEST_F(ApplyAllCommandsTest, TheRecordKeepsTheFirstTaggedFilterAndEffectOfEachList)
{
    auto* clip = static_cast<CTNVideoClip*>(video(1, 0));
    // An untagged effect comes first, then two filters and two effects. Picking by position
    // instead of by tag would fail at once, and the differing filter intensities tell the first
    // filter from the second.
    const struct {
        const char* key;
        const char* tag;
        float intensity;
    } effects[] = { { "", "", 1.0f }, { "TagFilter", "first filter", 0.25f }, { "TagFilter", "second filter", 0.5f },
        { "TagEffect", "first effect", 1.0f }, { "TagEffect", "second effect", 1.0f } };
    for (const auto& each : effects) {
        CTNVideoClipFilter* fx = clip->appendBuiltinFx(QStringLiteral("Box Blur"));
        ASSERT_NE(fx, nullptr);
        fx->setFilterIntensity(each.intensity);
        // An empty key leaves the effect without any attachment, so that the record has to pass
        // over it.
        if (*each.key) {
            fx->setAttachment(QLatin1String(each.key), QLatin1String(each.tag));
            fx->setAttachment(QLatin1String(each.key) + QStringLiteral("Src"), QLatin1String(each.tag) + ".zip");
        }
    }
    const STNClipBaseSettings record = STNClipBaseSettings::of(*clip);
    const STNTaggedFx& filter = record.filters[1];
    const STNTaggedFx& effect = record.effects[1];
    EXPECT_TRUE(filter.present);
    EXPECT_EQ(filter.tag, QStringLiteral("first filter"));
    EXPECT_EQ(filter.sourcePath, QStringLiteral("first filter.zip"));
    // 0.25 belongs to the first filter. 1 would be the untagged effect's intensity and 0.5 the
    // second filter's.
    EXPECT_FLOAT_EQ(filter.intensity, 0.25f);
    EXPECT_TRUE(effect.present);
    EXPECT_EQ(effect.tag, QStringLiteral("first effect"));
    EXPECT_EQ(effect.sourcePath, QStringLiteral("first effect.zip"));
    // Index 0 is the record's other list, to which this test added nothing, so neither a filter
    // nor an effect may be reported there.
    EXPECT_FALSE(record.filters[0].present);
    EXPECT_FALSE(record.effects[0].present);
}

} // namespace
