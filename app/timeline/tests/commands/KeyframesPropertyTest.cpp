// Items with keyframes moved, trimmed, re-timed and reversed at random: after each step every
// keyframe lies inside its item on the frame grid of 30 per second (or at its end), and each view's
// table is what the model holds. The seed is printed so that a failure can be replayed with TARNELO_SEED.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdReverseClip.h"
#include "CTNTimeline.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TimelineEditorTesting.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdlib>

namespace {

// Puts random opacity keyframes on the video clips of the starting timeline and then applies
// random edits to the main row and the first video row, checking all rows after each edit that
// took effect. Gesture times come from frameTime() and keyframes are judged by onGrid(), so the
// two have to agree on rounding. One generator supplies the keyframes and all choices, which makes
// the order of its draws part of what a seed means: an added or moved draw changes the rest of the
// run.
class KeyframesPropertyTest : public TimelineEditorTest {
protected:
    // A gesture's time: a whole frame, in whole milliseconds.
    static std::int64_t frameTime(int frame) { return std::int64_t(frame * 1000.0 / 30); }
    // Allows 1 ms of distance because frameTime() cuts off fractions. Frame 1 is at 33.33 ms but
    // is keyed at 33000 us, which is 0.99 of a frame and 0.33 ms off.
    static bool onGrid(std::int64_t microseconds)
    {
        const double frames = double(microseconds) / 1000 / (1000.0 / 30);
        return std::abs(frames - std::round(frames)) * (1000.0 / 30) <= 1.0;
    }
    void keyAll(QRandomGenerator& random)
    {
        for (int row = 0; row < list->rowCount(); ++row) {
            CTNTrackWidget* widget = list->trackWidgetAt(row);
            for (int index = 0; widget && widget->getTrack() && index < widget->getClipCount(); ++index) {
                CTNClipData* view = widget->getClipDataByIndex(index);
                auto* clip = qobject_cast<CTNVideoClip*>(view->getModelClip());
                if (!clip)
                    continue;
                // A clip of 2000 ms has 60 frames, and the draw below gives 0 to 60, so a key may
                // sit right at the end. Draws may also coincide, which leaves the clip with fewer
                // than three keys.
                const int frames = int(view->length() * 30 / 1000);
                for (int key = 0; key < 3; ++key)
                    clip->getPropertyVideoFx()->setFloatValAtTime(
                        "Opacity", 0.3 * key, frameTime(int(random.bounded(frames + 1))) * 1000);
                view->refreshKeyframes();
            }
        }
    }
    ::testing::AssertionResult keyframesHold() const
    {
        for (int row = 0; row < list->rowCount(); ++row) {
            CTNTrackWidget* widget = list->trackWidgetAt(row);
            for (int index = 0; widget && index < widget->getClipCount(); ++index) {
                CTNClipData* view = widget->getClipDataByIndex(index);
                // Copied before the refresh, which rebuilds the view's table from the model;
                // afterwards there would be nothing left to compare the model with. The comparison
                // covers the key times, not their values.
                const TNKeyframeTable shown = view->keyframes;
                view->refreshKeyframes();
                const QString where = QStringLiteral("row %1 item %2 (%3 ms):").arg(row).arg(index).arg(view->length());
                if (shown.keys() != view->keyframes.keys())
                    return ::testing::AssertionFailure() << where.toStdString() << " the table is not the model's";
                // The item's end is a keyframe's place too, where a speed change left it between frames.
                const std::int64_t end = view->length() * 1000;
                for (const std::int64_t time : view->keyframes.keys())
                    if (time < 0 || time > end || (time != end && !onGrid(time)))
                        return ::testing::AssertionFailure() << where.toStdString() << " keyframe at " << time;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(KeyframesPropertyTest, KeyframesStayInsideTheirItemsOnFramesThroughEveryEdit)
{
    const char* fixed = std::getenv("TARNELO_SEED");
    // Text that is not a number is read by strtoul as 0, which then serves as the seed.
    const quint32 seed = fixed ? quint32(std::strtoul(fixed, nullptr, 10)) : QRandomGenerator::global()->generate();
    std::printf("KeyframesPropertyTest seed %u\n", seed);
    QRandomGenerator random(seed);
    ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
    keyAll(random);
    // Checked once before any edit, so that a later failure belongs to the edit named in the
    // trace.
    ASSERT_TRUE(keyframesHold());

    int edits = 0;
    // Edits that are refused or skipped use up an attempt without counting, so the limit on
    // attempts is what ends a run with many of them.
    for (int attempt = 0; attempt < 80 && edits < 30; ++attempt) {
        const int row = random.bounded(2) ? mainRow() : firstRowOfKind(CTNTrackWidget::kVideoRow);
        const int clips = clipsIn(row);
        // An empty row has no valid index to draw.
        if (clips == 0)
            continue;
        const int index = int(random.bounded(clips));
        std::string what;
        bool made = false;
        switch (random.bounded(4)) {
        case 0:
            what = "move";
            // The main row is reordered by index, while an item in the other row goes to a time,
            // at most frame 149 or 4966 ms.
            made = row == mainRow() ? moveInMainRow(index, int(random.bounded(clips)))
                                    : moveToRow(row, index, row, frameTime(int(random.bounded(150))));
            break;
        case 1: {
            what = "trim";
            // The fixture's trims are built as the gesture builds them at normal speed.
            if (list->trackWidgetAt(row)->getModelClipByIndex(index)->getSpeed() != 1.0f)
                break;
            // The edge goes to another frame, as the pointer's time snaps to one.
            const bool inSide = random.bounded(2);
            const CTNClipData* view = list->trackWidgetAt(row)->getClipDataByIndex(index);
            const std::int64_t edge = inSide ? view->inPoint : view->outPoint;
            // Rounds the edge to its nearest frame and shifts it by -9 to 9 frames. An edge at
            // 2000 ms is frame 60; with the lowest draw it goes to frame 51, 1700 ms, and trim()
            // gets the difference, -300.
            const int frame = int(std::lround(double(edge) * 30 / 1000)) + int(random.bounded(19)) - 9;
            made = trim(row, index, inSide, frameTime(frame) - edge);
            break;
        }
        case 2: {
            what = "speed";
            CTNClip* clip = list->trackWidgetAt(row)->getModelClipByIndex(index);
            const float before = clip->getSpeed();
            const float after = random.bounded(2) ? 2.0f : 0.5f;
            // Here "after" is a factor and the product is the new speed, kept between 0.25 and 4.
            // From normal speed two doublings reach 4 and a third is skipped.
            if (before * after > 4.0f || before * after < 0.25f)
                break;
            clip->changeSpeed(before * after, true);
            list->loadTimeline(timeline.data());
            // The speed is changed on the model without a command, so the views are reloaded first
            // and the new view is then rescaled. It takes the factor of this step, not the clip's
            // total speed.
            list->trackWidgetAt(row)->getClipDataByIndex(index)->rescaleForSpeed(after);
            made = true;
            break;
        }
        default:
            what = "reverse";
            made = execute(QSharedPointer<CTNCmdReverseClip>::create(list.get(), row, index));
            break;
        }
        if (!made)
            continue;
        ++edits;
        SCOPED_TRACE(what + " of item " + std::to_string(index) + " in row " + std::to_string(row) + ", edit "
            + std::to_string(edits));
        ASSERT_TRUE(keyframesHold());
    }
    // Keeps a run from passing when nearly all its edits were refused and little was checked.
    EXPECT_GT(edits, 10);
}

} // namespace
