// A timeline dressed with captions bound to a clip, a compound caption and a sticker, edited
// through the clip commands with undo and redo, then exported: its frames differ from those of the
// same export without them exactly where one of them is shown.
#include "BridgeTesting.h"
#include "CTNClipData.h"
#include "CTNCmdCaptionBinding.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TimelineEditorTesting.h"
#include "VxBoundedWait.h"

#include <QImage>

#include <cstdlib>
#include <functional>

namespace {

// Exports one edited timeline twice, first with its captions, compound caption and sticker and
// then with them removed, and compares frames of the two files. The clips and their edits are the
// same in both exports, so a clear difference at a given time can only come from the removed
// items. The pixel count in the fixture decides whether a sampled frame counts as changed. The
// items have to be removed between the two exports, after the last undo has settled where they
// lie.
class BoundCaptionsExportTest : public TimelineEditorTest {
protected:
    // Pixels that differ clearly between the two frames.
    static int differingPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // The three channel differences are summed, so small deviations between two
                // separately encoded files don't count: 30 in each channel gives 90 and is
                // ignored, 31 in each gives 93 and counts.
                if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 90)
                    ++differing;
            }
        return differing;
    }
};

TEST_F(BoundCaptionsExportTest, TheExportShowsTheEditedCaptionsTheCompoundCaptionAndTheStickerWhereTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    QList<STNClipViewFields*> selection { list->mainTrackWidget()->getClipDataByIndex(1) };
    // Owns the caption views; the selection holds only raw pointers to them, so this list has to
    // outlive the binding command.
    QList<QSharedPointer<CTNClipData>> views;
    for (const std::int64_t start : { 2500000, 3500000 }) {
        CTNTimelineCaption* caption = start == 2500000
            ? timeline->addModularCaption(QStringLiteral("MODULAR"), start, 300000)
            : timeline->addCaption(QStringLiteral("CAPTION"), start, 300000, false, QString());
        ASSERT_NE(caption, nullptr);
        // Whole seconds give the captions layers 2 and 3, so they differ in layer as well as in
        // time.
        caption->setZValue(int(start / 1000000));
        caption->setFontSize(120.0f);
        // The view's length is in milliseconds, the timeline's in microseconds: 300 here is the
        // 300000 above.
        views.append(newView(STNClipViewFields::kFirstCaption, QString(), caption->getText(), 300));
        views.last()->modelObjects.append(caption);
        selection.append(views.last().data());
    }
    ASSERT_TRUE(execute(QSharedPointer<CTNCommand>(new CTNCmdCaptionBinding(list.get(), true, selection))));
    ASSERT_NE(timeline->addCompoundCaption(2500000, 500000, kTestCompoundCaptionId), nullptr);
    ASSERT_NE(timeline->addAnimatedSticker(4500000, 500000, kTestStickerId, false, false, QString()), nullptr);

    // Each edit made, undone and made again; the delete is taken back at the end.
    CTNCommandManager* manager = CTNCommandManager::instance();
    // The order matters, as each index refers to the row the previous edit left. The clip goes to
    // the front, loses 200 ms to end at 1.8 s, just where its second caption ends, and is split at
    // 1 s; item 1 is then its second half, with that caption.
    const std::function<bool()> edits[] = {
        [this] { return moveInMainRow(1, 0); },
        [this] { return trim(mainRow(), 0, false, -200); },
        [this] { return split(mainRow(), 0, 1000); },
        [this] { return deleteItem(mainRow(), 1); },
    };
    for (const auto& edit : edits) {
        ASSERT_TRUE(edit());
        ASSERT_NE(manager->undo(), nullptr);
        ASSERT_NE(manager->redo(), nullptr);
    }
    ASSERT_NE(manager->undo(), nullptr);
    // Read only after the last undo, since the delete takes the second caption off the timeline.
    QList<CTNTimelineCaption*> captions;
    timeline->getAllCaptions(captions);
    ASSERT_EQ(captions.size(), 2);

    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString dressed = exported(QStringLiteral("dressed.mp4"));
    for (CTNTimelineCaption* caption : captions)
        timeline->removeCaption(caption);
    timeline->removeCompoundCaption(timeline->getFirstCompoundCaption());
    timeline->removeAnimatedSticker(timeline->getFirstAnimatedSticker());
    const QString plain = exported(QStringLiteral("plain.mp4"));

    // b now starts the main row, cut at 1 s: its captions lie at 0.5 s and 1.5 s.
    const struct {
        std::int64_t time;
        bool shown;
    } frames[] = { { 200000, false }, { 600000, true }, { 1200000, false }, { 1600000, true }, { 2200000, false },
        { 2700000, true }, { 3500000, false }, { 4700000, true }, { 5300000, false } };
    for (const auto& frame : frames) {
        const QImage withThem = frameOf(dressed, frame.time);
        const QImage without = frameOf(plain, frame.time);
        // Two null images have equal sizes and no differing pixels, so they would pass as an
        // unchanged frame.
        ASSERT_FALSE(withThem.isNull() || without.isNull()) << frame.time;
        const int differing = differingPixels(withThem, without);
        // A count from 20 to 200 fails either way, which keeps a faint difference from passing as
        // shown or as absent.
        if (frame.shown)
            EXPECT_GT(differing, 200) << frame.time;
        else
            EXPECT_LT(differing, 20) << frame.time;
    }
}

} // namespace
