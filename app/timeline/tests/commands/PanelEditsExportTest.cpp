// The toolbar's and panels' edits of a generated timeline, each undone and made again three
// times, then exported: the mirrored clip's frames are the source's flipped, the reversed clip's
// come backwards.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdBKApplyAll.h"
#include "CTNCmdCaptionEdit.h"
#include "CTNCmdClipEditBaseFx.h"
#include "CTNCmdMirrorClip.h"
#include "CTNCmdMute.h"
#include "CTNCmdReverseClip.h"
#include "CTNCmdRotateClip.h"
#include "CTNCmdTransApplyAll.h"
#include "CTNCommandManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "RecordingPanels.h"
#include "TimelineEditorTesting.h"
#include "VxTestMedia.h"

#include <QStandardPaths>

namespace {

// Lays three clips of one numbered video end to end, with a caption and a sticker over the third,
// and runs the panels' edits on them one after another through cycle(), which has state() describe
// the model for comparison. The edits build on each other and stay in place for the export at the
// end. There the frame numbers read from the file show whether the mirror and the reversal reached
// the picture.
constexpr int kFrames = 50;
// 25 frames a second, so the 50 frames last two seconds and the clips start at 0, 2 and 4 s.
constexpr std::int64_t kFrameUs = 40000;

class PanelEditsExportTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_NO_FATAL_FAILURE(createEmptyTimeline());
        // The sticker's package has to be installed before a sticker with its id can be added
        // below.
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        // Numbered frames at the size of the export, so that it keeps every pixel.
        ASSERT_TRUE(timeline->changeVideoSize(640, 360, 0));
        STestVideoSpec media;
        media.width = 640;
        media.height = 360;
        media.frameCount = kFrames;
        const QString numbered = folder.filePath(QStringLiteral("numbered.mp4"));
        ASSERT_TRUE(VxWriteTestVideo(numbered.toStdString(), media));
        ASSERT_TRUE(appendNamedClips(*timeline->getVideoTrackByIndex(1), numbered, { "m", "r", "t" }));
        caption = timeline->addCaption(QStringLiteral("Hello"), 4200000, 600000, false, QString());
        sticker = timeline->addAnimatedSticker(5000000, 600000, kTestStickerId, false, false, QString());
        ASSERT_TRUE(caption && sticker);
        list->loadTimeline(timeline.data());
        // Loading comes first, then the caption and the sticker are put in rows of their own.
        CTNTrackWidget* captionWidget = putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
        CTNTrackWidget* stickerWidget = putItemInNewRow(CTNTrackWidget::kStickerRow, STNClipViewFields::kSticker, *sticker);
        list->renumberRows();
        // Rows are looked up after both have been added and renumbered, as a number taken earlier
        // might no longer hold. They are then written back to the items, so that model and list
        // name the same row.
        captionRow = list->rowOfTrackWidget(captionWidget);
        stickerRow = list->rowOfTrackWidget(stickerWidget);
        caption->uiIndex = captionRow;
        sticker->uiIndex = stickerRow;
    }

    // The item's snapshot as its panel takes it.
    STNCopyData snapshotOf(int row, int kind, std::int64_t position) const
    {
        // Kind, position and row tell the bridge which item to record. The position is in
        // milliseconds, so the caption added at 4200000 us is asked for at 4200. The check is not
        // a fatal one because those cannot be used in a function that returns a value.
        STNCopyData record;
        record.kind = kind;
        record.position = position;
        record.trackRow = row;
        record.displayText = kind == STNClipViewFields::kSticker ? QString() : caption->getText();
        EXPECT_TRUE(bridge()->writeCopyData(&record, nullptr, 0));
        return record;
    }

    CTNVideoClip* mainClip(int index) const
    {
        return qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(1)->getClipByIndex(index));
    }

    // The model with every clip's file, effects and background, the transitions and the items.
    QString state() const
    {
        // Whatever an edit changes has to appear in this text, or an undo that fails to restore it
        // goes unnoticed. A new kind of edit may need its value added here.
        QString text = modelState()
            + QStringLiteral("volume %1 caption %2 %3 sticker %4\n")
                  .arg(double(timeline->getVideoTrackByIndex(1)->getVolume()))
                  .arg(caption->getText())
                  .arg(double(caption->getOpacity()))
                  .arg(double(sticker->getScale()));
        for (int index = 0; index < 3; ++index) {
            CTNVideoClip* clip = mainClip(index);
            text += QStringLiteral("%1 rot %2 back %3:").arg(clip->getFilePath()).arg(clip->getPropertyVideoFx()->getFloatVal("Rotation")).arg(clip->getPropertyVideoFx()->getIntVal("Background Mode"));
            for (int fx = 0; fx < clip->getRawFxCount(); ++fx)
                text += QStringLiteral(" %1 %2").arg(clip->getRawFxByIndex(fx)->getName()).arg(clip->getRawFxByIndex(fx)->getFloatVal("Scale X"));
            text += QLatin1Char('\n');
            // Without a transition after the clip the cast gives null and no line is written, so
            // adding or removing one changes the text.
            if (const auto* join = qobject_cast<CTNVideoTransition*>(timeline->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(index)))
                text += QStringLiteral("join %1 %2 %3\n").arg(index).arg(join->getDuration()).arg(join->getDisplayName());
        }
        return text;
    }

    void cycle(const char* what, const std::function<bool()>& edit)
    {
        runThrough(what, edit, [this] { return state(); });
    }

    CTNTimelineCaption* caption = nullptr;
    CTNTimelineSticker* sticker = nullptr;
    CRefreshingHost host { list };
    // Not a valid row until SetUp() has placed the items.
    int captionRow = -1;
    int stickerRow = -1;
};

TEST_F(PanelEditsExportTest, EveryEditUndoesAndRedoesAndTheExportShowsTheMirroredAndReversedClips)
{
    const int main = mainRow();
    // The mirror effect is made by the first mirror and stays, so that the cycle compares like with like.
    ASSERT_TRUE(execute(QSharedPointer<CTNCmdMirrorClip>::create(list.get(), main, 0)));
    CTNCommandManager::instance()->undo();
    cycle("mirror", [&] { return execute(QSharedPointer<CTNCmdMirrorClip>::create(list.get(), main, 0)); });
    // Takes the old and the new angle. It turns the third clip, which the export checks do not
    // sample.
    cycle("rotate", [&] { return execute(QSharedPointer<CTNCmdRotateClip>::create(list.get(), main, 2, 0.0f, 270.0f)); });
    cycle("reverse", [&] { return execute(QSharedPointer<CTNCmdReverseClip>::create(list.get(), main, 1)); });
    cycle("mute", [&] {
        // The list is muted before the command is executed, and this is repeated whenever the edit
        // is run.
        list->muteMainTrack(true);
        return execute(QSharedPointer<CTNCmdMute>::create(list.get(), true));
    });
    cycle("a transition", [&] { return addTransition(main, 0, QStringLiteral("Fade"), 400); });
    cycle("the transition to all joins", [&] {
        // Needs the transition left at the first join by the cycle before, so the order of these
        // two matters.
        auto* source = qobject_cast<CTNVideoTransition*>(timeline->getVideoTrackByIndex(1)->getTransitionBySourceClipIndex(0));
        const auto applied = CTNCmdTransApplyAll::Record::of(*source);
        // Saved before applyToAll() changes the joins; taken later, it would hold the new
        // transitions and undo would have nothing to go back to.
        const auto saved = CTNCmdTransApplyAll::savedTransitions(*timeline, 1, 0);
        CTNCmdTransApplyAll::applyToAll(*timeline, 1, 0, applied);
        host.emitTransitionApplyAll();
        return execute(QSharedPointer<CTNCmdTransApplyAll>::create(&host, 1, 0, saved, applied));
    });
    cycle("a background to all clips", [&] {
        const STNBackgroundSettings blur { false, 1, { 0, 0, 0, 0 }, 8.0f, QString() };
        TNSettingsByClip<STNBackgroundSettings> previous;
        // Starts at 1 because clip 0 is the one whose background is applied to the others. Each
        // clip's settings are recorded, under track 1 and its own index, before they are
        // overwritten.
        for (int index = 1; index < 3; ++index) {
            previous[1].insert(index, STNBackgroundSettings::of(*mainClip(index)));
            CTNCmdBKApplyAll::apply(*mainClip(index), blur);
        }
        return execute(QSharedPointer<CTNCmdBKApplyAll>::create(1, 0, previous, blur));
    });
    cycle("a caption", [&] {
        // The first snapshot is taken while the edit is being built, before the text and opacity
        // change, and the second after both changes. The command gets the two as its before and
        // after, so neither may move across the setters.
        STNPanelEdit edit { captionRow, 0, snapshotOf(captionRow, STNClipViewFields::kFirstCaption, 4200), {},
            nullptr, nullptr };
        caption->setText(QStringLiteral("Hello again"));
        caption->setOpacity(0.5f);
        edit.after = snapshotOf(captionRow, STNClipViewFields::kFirstCaption, 4200);
        return execute(QSharedPointer<CTNCmdCaptionEdit>::create(list.get(), STNItemPanels {}, edit, 0, 0, nullptr));
    });
    cycle("a sticker", [&] {
        STNPanelEdit edit { stickerRow, 0, snapshotOf(stickerRow, STNClipViewFields::kSticker, 5000), {}, nullptr,
            nullptr };
        // Lies between the two snapshots for the same reason, and shows in state() as the
        // sticker's scale.
        sticker->setScale(0.5f);
        edit.after = snapshotOf(stickerRow, STNClipViewFields::kSticker, 5000);
        return execute(QSharedPointer<CTNCmdClipEditBaseFx>::create(list.get(), nullptr, edit, 0));
    });

    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString file = exported(QStringLiteral("edited.mp4"));
    // The mirrored clip: read flipped back, the source's frame at each time.
    for (const std::int64_t time : { 400000, 800000, 1200000 })
        EXPECT_EQ(frameNumberAt(file, time, true), int(time / kFrameUs)) << time;
    // The reversed clip: its frames from the last one down.
    std::vector<int> numbers;
    // 2400000 is 400000 into the second clip, ten frames in, so played backwards it shows 49 - 10
    // = 39, followed by 29, 19 and 9. The caption and the sticker start later, at 4.2 and 5 s, and
    // do not cover these frames.
    for (const std::int64_t time : { 2400000, 2800000, 3200000, 3600000 })
        numbers.push_back(frameNumberAt(file, time));
    EXPECT_EQ(numbers, (std::vector<int> { kFrames - 1 - 10, kFrames - 1 - 20, kFrames - 1 - 30, kFrames - 1 - 40 }));
}

} // namespace
