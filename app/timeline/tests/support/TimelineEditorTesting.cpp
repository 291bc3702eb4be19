/*
 * Builds small timelines, performs edits on them the way the editor's gestures do, and checks that
 * the rows still show what the model holds. An edit helper refuses what a gesture could not do,
 * moves the views first where the gesture itself would, and then hands a command to execute(),
 * which tells whether it was recorded. Views count in milliseconds and the model in microseconds,
 * so comparisons go through tnUsToMs(). runThrough() takes an edit through undo and redo,
 * comparing the model as text; randomEdit() picks one of the helpers by chance.
 */
#include "TimelineEditorTesting.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNCmdDelClip.h"
#include "CTNCmdFreezeClip.h"
#include "CTNCmdKeyFrame.h"
#include "CTNCmdMoveClip.h"
#include "CTNCmdPasteClip.h"
#include "CTNCmdSpliteClip.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineObj.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNTransition.h"
#include "CTNVideoTrack.h"
#include "ModelTesting.h"
#include "STNCopyData.h"
#include "TNCaptionBindingSelection.h"
#include "TNTimeUnits.h"
#include "VxBoundedWait.h"
#include "VxTestMedia.h"

#include <QFile>

#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <vector>

namespace {

// Index of the main row's video track. The track before it has no ordinary row, so it is left out
// of the state text and of the row count.
constexpr int kMainTrack = 1;

// Writes out what an edit may change on a track. Two states count as equal when these texts are
// equal, so a property missing here can change unnoticed by runThrough().
QString describeTrack(const CTNTrack& track)
{
    QString text;
    for (int index = 0; index < track.getClipCount(); ++index) {
        const CTNClip& clip = *track.getClipByIndex(index);
        // Both names go in through one arg() call, so a percent sign in the file name is not taken
        // as the place of the display name.
        text += QStringLiteral(" [%1 %2 %3-%4 trim %5-%6 gain %7]")
                    .arg(QFileInfo(clip.getFilePath()).fileName(), clip.getDisplayName())
                    .arg(clip.getInPoint())
                    .arg(clip.getOutPoint())
                    .arg(clip.getTrimIn())
                    .arg(clip.getTrimOut())
                    .arg(double(clip.getVolumeGain()));
        // A transition is written right after the clip it starts from, which ties it to its place
        // in the track.
        if (const CTNTransition* transition = track.getTransitionBySourceClipIndex(index))
            text += QStringLiteral(" <%1 %2>").arg(transition->getNameOrPackageId()).arg(transition->getDuration());
    }
    return text;
}

::testing::AssertionResult viewMatches(const CTNClipData& view, const CTNClip& clip, const QString& where)
{
    // Compared in the view's milliseconds, so a difference lost in the conversion does not count:
    // 500000 µs in the model matches 500 in the view.
    const bool same = view.inPoint == tnUsToMs(clip.getInPoint()) && view.outPoint == tnUsToMs(clip.getOutPoint())
        && view.trimIn == tnUsToMs(clip.getTrimIn()) && view.trimOut == tnUsToMs(clip.getTrimOut())
        && view.filePath == clip.getFilePath();
    if (same)
        return ::testing::AssertionSuccess();
    // The view's numbers in this message are milliseconds and the model's are microseconds.
    return ::testing::AssertionFailure() << where.toStdString() << ": view " << view.inPoint << "-" << view.outPoint
                                         << " trim " << view.trimIn << "-" << view.trimOut << ", model "
                                         << clip.getInPoint() << "-" << clip.getOutPoint() << " trim "
                                         << clip.getTrimIn() << "-" << clip.getTrimOut();
}

::testing::AssertionResult rowAgrees(const CTNTrackWidget& row, const QString& where)
{
    // The row's own lookups are checked before its content is compared with the model.
    if (::testing::AssertionResult searched = searchesAgreeWithViews(row); !searched)
        return searched << " (" << where.toStdString() << ")";
    const CTNTrack* track = row.getTrack();
    if (!track)
        return ::testing::AssertionFailure() << where.toStdString() << ": no model track";
    if (!agreesWithSdkTrack(*track))
        return agreesWithSdkTrack(*track) << " (" << where.toStdString() << ")";
    // The loop below dereferences the view and the clip at each index, so unequal counts have to
    // end the check here.
    if (row.getClipCount() != track->getClipCount())
        return ::testing::AssertionFailure()
            << where.toStdString() << ": " << row.getClipCount() << " views, " << track->getClipCount() << " clips";
    for (int index = 0; index < row.getClipCount(); ++index) {
        const ::testing::AssertionResult same = viewMatches(*row.getClipDataByIndex(index),
            *track->getClipByIndex(index), where + QStringLiteral(" clip %1").arg(index));
        if (!same)
            return same;
        // The row may answer with a join that has no transition, or with null. Both count as none
        // shown.
        const QSharedPointer<CTNClipData> transition = row.getTransitionAfterIndex(index);
        const bool held = track->getTransitionBySourceClipIndex(index) != nullptr;
        if (held != (transition && transition->hasTransition))
            return ::testing::AssertionFailure() << where.toStdString() << ": transition after " << index
                                                 << (held ? " not shown" : " shown without one");
    }
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult searchesAgreeWithViews(const CTNTrackWidget& row)
{
    // Checks the row's lookups against a plain scan over all its views, which is slow but easy to
    // trust as the expected answer.
    const QList<QSharedPointer<CTNClipData>>& views = row.clipDatas();
    // Errors in a search show at the edges, so each start and end is tried one before, on and one
    // after, and a second later. An edge at 2000 gives 1999, 2000, 2001 and 3000.
    std::vector<std::int64_t> times = { -1, 0 };
    for (const QSharedPointer<CTNClipData>& view : views)
        for (const std::int64_t edge : { std::int64_t(view->inPoint), std::int64_t(view->outPoint) })
            times.insert(times.end(), { edge - 1, edge, edge + 1, edge + 1000 });
    // The first view plays the one being moved. On an empty row there is none, and only the two
    // other lookups are checked.
    const CTNClipData* moved = views.isEmpty() ? nullptr : views.first().data();
    constexpr std::int64_t kSpan = 500;
    for (const std::int64_t time : times) {
        const CTNClipData* under = nullptr;
        int startingAfter = 0;
        bool fits = moved != nullptr;
        for (const QSharedPointer<CTNClipData>& view : views) {
            // The end is not part of a view: one from 0 to 2000 covers 1999 but not 2000, where
            // the next may begin.
            const auto covers = [&view](std::int64_t at) { return view->inPoint <= at && at < view->outPoint; };
            if (!under && covers(time))
                under = view.data();
            // The insertion index is the number of views starting at or before the time. With
            // starts at 0, 2000 and 4000, time 2000 gives 2.
            startingAfter += view->inPoint <= time ? 1 : 0;
            // The span clashes with another view that covers its first or last millisecond, or
            // that lies wholly inside it. The last case is needed for short views: one from 100 to
            // 300 covers neither 0 nor 499 of a span starting at 0.
            if (view.data() != moved
                && (covers(time) || covers(time + kSpan - 1)
                    || (view->inPoint >= time && view->outPoint <= time + kSpan)))
                fits = false;
        }
        // Compares pointers, so a time in a gap must give null.
        if (row.getClipDataAtTime(time) != under)
            return ::testing::AssertionFailure() << "the view at " << time << " is not the one there";
        if (row.getInsertIndexForTime(time) != startingAfter)
            return ::testing::AssertionFailure() << "the insertion index at " << time << " is "
                                                 << row.getInsertIndexForTime(time) << ", not " << startingAfter;
        if (moved && row.canMoveClipTo(moved, time, time + kSpan) != fits)
            return ::testing::AssertionFailure() << "the first view " << (fits ? "fits" : "does not fit") << " at "
                                                 << time << ", the row answers otherwise";
    }
    return ::testing::AssertionSuccess();
}

// A view of a whole item, untrimmed and starting at 0; the callers then move it to its place. The
// length is in milliseconds and serves as trim end, media length and duration alike.
QSharedPointer<CTNClipData> newView(int kind, const QString& path, const QString& name, std::int64_t length)
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = kind;
    view->filePath = path;
    view->displayName = name;
    view->trimOut = length;
    view->mediaLength = length;
    view->setTimeRange(0, length, false);
    return view;
}

// The list is made new for each test, after the base has set up the engine side.
void TimelineEditorTest::SetUp()
{
    BridgeTest::SetUp();
    list = std::make_unique<CTNTrackListWidget>();
}

void TimelineEditorTest::TearDown()
{
    // The order matters. The commands were given the list's address and its views, so they go
    // first; the list goes before the state, and the timeline is destroyed through the bridge
    // while the base still has it.
    CTNCommandManager::instance()->destroyInstance();
    list.reset();
    CTNTimelineWidgetManager::destroyInstance();
    // Null when a test made no timeline or its creation failed.
    if (timeline)
        bridge()->destroyVxsTimeline(timeline.data());
    timeline.reset();
    BridgeTest::TearDown();
}

QString TimelineEditorTest::videoPath() const
{
    // Static, so the file is written once per run and shared by the tests; the directory removes
    // itself when the program ends.
    static QTemporaryDir media;
    static const QString path = media.filePath(QStringLiteral("two-seconds.mp4"));
    // One frame lasts 40 ms, so a length of 2000 ms would take 50 frames.
    static const bool written = writeQuarterClip(path, int(kVideoLength / 40));
    // The result is kept with the file, so a failed write is reported by each test that asks for
    // the path and not only by the first.
    EXPECT_TRUE(written);
    return path;
}

QString TimelineEditorTest::soundPath() const
{
    static QTemporaryDir media;
    static const QString path = media.filePath(QStringLiteral("two-seconds.m4a"));
    static const bool written = VxWriteTestAudio(path.toStdString(), 48000, 2, int(kSoundLength));
    EXPECT_TRUE(written);
    return path;
}

QString TimelineEditorTest::picturePath() const
{
    static QTemporaryDir media;
    static const QString path = media.filePath(QStringLiteral("still.png"));
    QImage picture(320, 180, QImage::Format_RGB32);
    // Filled before the static below is initialised, since the first call saves the picture at
    // that point.
    picture.fill(Qt::darkCyan);
    static const bool written = picture.save(path);
    EXPECT_TRUE(written);
    return path;
}

void TimelineEditorTest::createEmptyTimeline()
{
    ASSERT_NE(bridge(), nullptr);
    timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    // This track lands at index 1, where loadStartingTimeline() looks for the main one.
    ASSERT_NE(timeline->appendVideoTrack(), nullptr);
}

// Three clips on the main track, one on an overlay and one sound, so that each kind of media row
// has something to edit. An assertion that fails here leaves only this function, so callers have
// to check for fatal failures themselves.
void TimelineEditorTest::loadStartingTimeline()
{
    createEmptyTimeline();
    CTNVideoTrack* main = timeline->getVideoTrackByIndex(1);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(appendNamedClips(*main, videoPath(), { "a", "b", "c" }));
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->addClip(videoPath(), 500000, 0, 1000000, QString(), QString(), QString(), "d"), nullptr);
    CTNAudioTrack* audio = timeline->appendAudioTrack();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->addClip(soundPath(), 0, 0, 1500000, QString(), QString(), QString(), "s"), nullptr);
    // The rows are built from the model as it stands, so the tracks are filled first.
    list->loadTimeline(timeline.data());
    // Rows that disagreed from the start would make the first edit look guilty.
    ASSERT_TRUE(rowsAgreeWithModel());
}

// Written into the test's own folder at every call; the callers below reuse a file that is already
// there.
QString TimelineEditorTest::generatedVideo(const QString& name, int width, int height, bool withAudio) const
{
    STestVideoSpec media;
    media.width = width;
    media.height = height;
    media.frameCount = 50;
    media.withAudio = withAudio;
    const QString path = folder.filePath(name);
    EXPECT_TRUE(VxWriteTestVideo(path.toStdString(), media)) << name.toStdString();
    return path;
}

QString TimelineEditorTest::wideVideoPath() const
{
    const QString path = folder.filePath(QStringLiteral("wide.mp4"));
    // Wide and with sound, while the portrait file below has none, so a test can tell sound and
    // shape apart by the file it picks.
    return QFile::exists(path) ? path : generatedVideo(QStringLiteral("wide.mp4"), 1280, 720, true);
}

QString TimelineEditorTest::portraitVideoPath() const
{
    const QString path = folder.filePath(QStringLiteral("portrait.mp4"));
    return QFile::exists(path) ? path : generatedVideo(QStringLiteral("portrait.mp4"), 720, 1280, false);
}

// True when the manager announced an operation to save while the command ran. A command that ran
// but was not recorded counts as failed.
bool TimelineEditorTest::execute(const QSharedPointer<CTNCommand>& command)
{
    CTNCommandManager* manager = CTNCommandManager::instance();
    int recorded = 0;
    // The lambda refers to a local variable, so the connection must be cut before this function
    // returns.
    const QMetaObject::Connection counting
        = QObject::connect(manager, &CTNCommandManager::signal_saveCurrentOperation, [&recorded] { ++recorded; });
    manager->execute(command);
    QObject::disconnect(counting);
    return recorded > 0;
}

// Asked of the list each time, since a row inserted above moves the main row down.
int TimelineEditorTest::mainRow() const
{
    return list->rowOfTrackWidget(list->mainTrackWidget());
}

int TimelineEditorTest::firstRowOfKind(int kind) const
{
    // Leaves out the first and the last row of the list. The answer is -1 when no row has the
    // kind.
    for (int row = 1; row + 1 < list->rowCount(); ++row)
        if (list->trackWidgetAt(row)->getTrackType() == kind)
            return row;
    return -1;
}

bool TimelineEditorTest::addVideoToMainRow(int index, const QString& name, bool onFrozenCopy)
{
    CTNTrackWidget* row = onFrozenCopy ? list->frozenTrackWidget() : list->mainTrackWidget();
    // There is no view before index 0, and the new one then starts at 0. Otherwise it starts where
    // the view before it ends.
    const CTNClipData* before = row->getClipDataByIndex(index - 1);
    const QSharedPointer<CTNClipData> view = newView(STNClipViewFields::kVideoClip, videoPath(), name, kVideoLength);
    view->setTimeRange(before ? before->outPoint : 0, (before ? before->outPoint : 0) + kVideoLength, false);
    // The gesture has already put the view into the row when the command is made, so the helper
    // does the same before executing.
    row->insertClipDataAtTime(view->inPoint, view);
    const auto command = QSharedPointer<CTNCmdAddClip>::create(list.get(), view, mainRow(), index, onFrozenCopy);
    // The binding step has to be on the command before it is executed, here and in the helpers
    // below.
    command->setBindingStep(list->addBindingStep());
    return execute(command);
}

bool TimelineEditorTest::addToNewRow(int kind, int row, int dropSide, const QString& name)
{
    const bool audio = kind == STNClipViewFields::kAudioClip;
    const QSharedPointer<CTNClipData> view
        = newView(kind, audio ? soundPath() : videoPath(), name, audio ? kSoundLength : kVideoLength);
    // The view is not put into any row here: the command gets the row of the drop and the side of
    // it on which the new row opens.
    view->setTimeRange(300, 300 + view->mediaLength, false);
    const auto command = QSharedPointer<CTNCmdAddClip>::create(list.get(), view, row, 0, false);
    command->setNewRow(dropSide);
    return execute(command);
}

bool TimelineEditorTest::deleteItem(int row, int index)
{
    CTNTrackWidget* widget = list->trackWidgetAt(row);
    // A shared pointer keeps the view alive after the command has taken it out of its row.
    const QSharedPointer<CTNClipData> view = widget ? widget->getSharedClipDataByIndex(index) : nullptr;
    if (!view)
        return false;
    const auto command = QSharedPointer<CTNCmdDelClip>::create(list.get(), view, row, index, false);
    command->setBindingStep(list->deleteBindingStep(*view));
    return execute(command);
}

// A transition is named by the clip on its left, so index 0 is the one between the first two
// clips.
bool TimelineEditorTest::deleteTransition(int row, int clipIndex)
{
    CTNTrackWidget* widget = list->trackWidgetAt(row);
    const QSharedPointer<CTNClipData> view = widget ? widget->getTransitionAfterIndex(clipIndex) : nullptr;
    return view && view->hasTransition
        && execute(QSharedPointer<CTNCmdDelClip>::create(list.get(), view, row, clipIndex, false));
}

bool TimelineEditorTest::addTransition(int row, int clipIndex, const QString& name, std::int64_t length)
{
    CTNTrackWidget* widget = list->trackWidgetAt(row);
    const QSharedPointer<CTNClipData> join = widget ? widget->getTransitionAfterIndex(clipIndex) : nullptr;
    // The row has a join to offer even where no transition is. One that already has a transition
    // is refused, as is a place without a join.
    if (!join || join->hasTransition)
        return false;
    const QSharedPointer<CTNClipData> view = newView(STNClipViewFields::kBuiltinTransition, QString(), name, length);
    view->builtinTransitionName = name;
    // The new view takes its left neighbour from the join, which ties it to the clip it follows.
    view->leftItem = join->leftItem;
    return execute(QSharedPointer<CTNCmdAddClip>::create(list.get(), view, row, clipIndex, false));
}

bool TimelineEditorTest::moveInMainRow(int from, int to)
{
    CTNTrackWidget* row = list->mainTrackWidget();
    const QSharedPointer<CTNClipData> view = row->getSharedClipDataByIndex(from);
    // The target must be the index of an existing clip. As it also differs from the source, the
    // row has at least two clips, which the lookup of the index before it relies on below.
    if (!view || !row->getClipDataByIndex(to) || from == to)
        return false;
    // Noted before the view moves, because its start is overwritten further down.
    CTNCmdMoveClip::Place source { mainRow(), from, false, view->inPoint };
    // The gesture's reorder: the view leaves its place and goes in before the clip now at the index.
    row->takeClipDataAt(from);
    row->shiftClipsLeft(from, view->length());
    // The index counts in the row without the moved view. With three clips of 2000 ms, moving 0 to
    // 2 leaves ends at 2000 and 4000 and nothing at index 2, so the view goes to 4000.
    const CTNClipData* next = row->getClipDataByIndex(to);
    const std::int64_t start = next ? next->inPoint : row->getClipDataByIndex(to - 1)->outPoint;
    view->setTimeRange(start, start + view->length(), false);
    row->insertClipDataAtTime(start, view);
    CTNCmdMoveClip::Place target { mainRow(), to, false, start };
    const auto command = QSharedPointer<CTNCmdMoveClip>::create(list.get(), view, source, target);
    command->setBindingStep(list->moveBindingStep());
    return execute(command);
}

// Does the whole drop by hand, views included, and then gives the command both places. The start
// asked for is honoured only off the main row.
bool TimelineEditorTest::moveToRow(int fromRow, int fromIndex, int toRow, std::int64_t start)
{
    CTNTrackWidget* from = list->trackWidgetAt(fromRow);
    CTNTrackWidget* to = list->trackWidgetAt(toRow);
    const QSharedPointer<CTNClipData> view = from ? from->getSharedClipDataByIndex(fromIndex) : nullptr;
    if (!view || !to || !to->acceptsClip(*view))
        return false;
    const std::int64_t length = view->length();
    const bool toMain = to->getTrackType() == CTNTrackWidget::kMainRow;
    // Off the main row the gesture drops only where the item fits.
    for (const QSharedPointer<CTNClipData>& other : to->clipDatas())
        if (!toMain && other != view && other->inPoint < start + length && start < other->outPoint)
            return false;
    // Taken before the view leaves its row, since both its index and its start change below.
    CTNCmdMoveClip::Place source { fromRow, fromIndex, false, view->inPoint };
    from->takeClipDataAt(fromIndex);
    // Only the main row closes the gap; on the other rows the remaining items keep their times.
    if (from->getTrackType() == CTNTrackWidget::kMainRow)
        from->shiftClipsLeft(fromIndex, length);
    // On the main row the item goes to its front or its end.
    if (toMain)
        start = start <= 0 || !to->getClipCount() ? 0 : to->clipDatas().last()->outPoint;
    // The end of the main row was read after the view was taken out and the gap closed, so a view
    // moved within that row lands directly behind the rest.
    view->setTimeRange(start, start + length, false);
    if (toMain)
        to->insertClipDataAtTime(start, view);
    else
        to->insertClipData(to->getInsertIndexForTime(start), view);
    // The index is read after the insertion: it is the place the view really got.
    CTNCmdMoveClip::Place target { toRow, to->indexOfClipData(view.data()), false, start };
    const auto command = QSharedPointer<CTNCmdMoveClip>::create(list.get(), view, source, target);
    command->setBindingStep(list->moveBindingStep());
    return execute(command);
}

// Works out the values before and after and leaves the view as it is; the command gets both sets.
// A positive delta moves the edge to the right, whichever side it is.
bool TimelineEditorTest::trim(int row, int index, bool inSide, std::int64_t delta)
{
    CTNTrackWidget* widget = list->trackWidgetAt(row);
    const QSharedPointer<CTNClipData> view = widget ? widget->getSharedClipDataByIndex(index) : nullptr;
    if (!view || !view->isClip())
        return false;
    // Milliseconds, in the order trim start, trim end, start, end and media length.
    CTNCmdTrimClip::Values before { view->trimIn, view->trimOut, view->inPoint, view->outPoint, view->mediaLength };
    CTNCmdTrimClip::Values after = before;
    if (inSide && view->isImage) {
        // A still's left edge changes its length.
        after.trimOut -= delta;
        // With trim 0 to 4000 and a delta of 400, the trim end and the length become 3600 and the
        // start moves 400 to the right, so the right edge stays where it was.
        after.mediaLength = after.trimOut - after.trimIn;
        after.start += delta;
    } else if (inSide) {
        // Trim start and start move together, so the end keeps its time: a delta of 80 turns trim
        // 0 at 2000 into trim 80 at 2080.
        after.trimIn += delta;
        after.start += delta;
    } else {
        after.trimOut += delta;
        after.end += delta;
    }
    // How far the trim end may go. A still has no media to run out of, so its own trim end is the
    // limit and never refuses.
    const std::int64_t media = view->isImage          ? after.trimOut
        : view->kind == STNClipViewFields::kAudioClip ? kSoundLength
                                                      : kVideoLength;
    // At least 200 ms must remain, within the media and not before time 0.
    if (after.trimIn < 0 || after.trimOut > media || after.trimOut - after.trimIn < 200 || after.start < 0)
        return false;
    const CTNClipData* next = widget->getClipDataByIndex(index + 1);
    const CTNClipData* previous = widget->getClipDataByIndex(index - 1);
    const bool main = widget->getTrackType() == CTNTrackWidget::kMainRow;
    // Off the main row an item may not be trimmed into its neighbour. On the main row neighbours
    // set no limit here.
    if (!main && ((next && after.end > next->inPoint) || (previous && after.start < previous->outPoint)))
        return false;
    const auto command = QSharedPointer<CTNCmdTrimClip>::create(list.get(), view, row, false, inSide, before, after);
    command->setBindingStep(list->trimBindingStep(*view));
    return execute(command);
}

bool TimelineEditorTest::split(int row, int index, std::int64_t time)
{
    const CTNClipData* view = list->trackWidgetAt(row) ? list->trackWidgetAt(row)->getClipDataByIndex(index) : nullptr;
    // Both parts must keep at least 100 ms: a clip from 0 to 2000 can be split from 100 to 1900. A
    // missing row or clip is refused as well.
    if (!view || time < view->inPoint + 100 || time > view->outPoint - 100)
        return false;
    // The clip's values before the split, which the command cannot read from the view once it has
    // been cut.
    const CTNCmdSpliteClip::Before before { view->trimIn, view->trimOut, view->inPoint, view->outPoint };
    const auto command = QSharedPointer<CTNCmdSpliteClip>::create(list.get(), row, index, false, time, before);
    command->setBindingStep(list->splitBindingStep());
    return execute(command);
}

bool TimelineEditorTest::freeze(int row, int index, std::int64_t time)
{
    const CTNClipData* view = list->trackWidgetAt(row) ? list->trackWidgetAt(row)->getClipDataByIndex(index) : nullptr;
    // Only a video clip that is not frozen already, and only at a time strictly inside it, as at
    // an edge one of the two parts would be empty.
    if (!view || view->kind != STNClipViewFields::kVideoClip || view->isFreeze || time <= view->inPoint
        || time >= view->outPoint)
        return false;
    const CTNCmdSpliteClip::Before before { view->trimIn, view->trimOut, view->inPoint, view->outPoint };
    const auto command = QSharedPointer<CTNCmdFreezeClip>::create(list.get(), row, index, false, time, before);
    // A freeze cuts the clip too, hence the same binding step as for a split.
    command->setBindingStep(list->splitBindingStep());
    return execute(command);
}

bool TimelineEditorTest::pasteAtEnd(int fromRow, int fromIndex, int toRow)
{
    CTNTrackWidget* from = list->trackWidgetAt(fromRow);
    CTNTrackWidget* to = list->trackWidgetAt(toRow);
    const CTNClipData* view = from ? from->getClipDataByIndex(fromIndex) : nullptr;
    STNCopyData record;
    // The copy fills the record, so it comes last, after the rows and the view are known to exist
    // and to fit each other.
    if (!view || !to || !to->acceptsClip(*view) || !list->copy(from, *view, &record))
        return false;
    // Behind the last item, or at 0 on an empty row, so a paste cannot meet another item.
    const std::int64_t end = to->getClipCount() ? to->clipDatas().last()->outPoint : 0;
    return execute(
        QSharedPointer<CTNCmdPasteClip>::create(list.get(), record, end, toRow, to->getClipCount(), false, false));
}

// The gain is set on the model directly, between two copies of the clip. The command gets both
// copies, as the change is already made when it runs.
bool TimelineEditorTest::changeVolume(int row, int index, float gain)
{
    CTNTrackWidget* widget = list->trackWidgetAt(row);
    CTNClipData* view = widget ? widget->getClipDataByIndex(index) : nullptr;
    CTNClip* clip = view ? view->getModelClip() : nullptr;
    STNCopyData before;
    if (!clip || !list->copy(widget, *view, &before))
        return false;
    clip->setVolumeGain(gain);
    STNCopyData after;
    // Without the second copy there would be nothing to redo to, so no command is made then.
    return list->copy(widget, *view, &after)
        && execute(QSharedPointer<CTNCmdKeyFrame>::create(list.get(), row, index, false, before, after));
}

// For an item that is already in the model: it gets a new row at the top and a view with its times
// turned into milliseconds.
CTNTrackWidget* TimelineEditorTest::putItemInNewRow(int rowKind, int viewKind, CTNTimelineObj& item)
{
    CTNTrackWidget* row = list->insertTrackRow(1, rowKind);
    const std::int64_t start = tnUsToMs(item.getInPoint());
    const std::int64_t length = tnUsToMs(item.getDuration());
    auto view = newView(viewKind, QString(), QString(), length);
    view->setTimeRange(start, start + length, false);
    // The view refers to the item by address, so the item has to outlive its use through the row.
    view->modelObjects.append(&item);
    row->insertClipData(0, view);
    return row;
}

// The other way round from putItemInNewRow(): the view comes first and the list makes the model
// item from it. Null when that fails.
CTNTimelineObj* TimelineEditorTest::addAsTheRowsDo(
    CTNTrackWidget& row, int viewKind, const QString& material, std::int64_t startMs, std::int64_t lengthMs)
{
    auto view = newView(viewKind, material, QStringLiteral("New words"), lengthMs);
    view->setTimeRange(startMs, startMs + lengthMs, false);
    // Goes in behind the last view whatever its start, so the caller should pass a time after the
    // others.
    row.insertClipData(row.getClipCount(), view);
    return list->addModelObject(&row, view) ? view->getTimelineItem() : nullptr;
}

CTNTrackWidget* TimelineEditorTest::reloadIntoCaptionRow()
{
    list->loadTimeline(timeline.data());
    // Lets queued events run before the rows are read.
    QTest::qWait(20);
    CTNTrackWidget* row = list->trackWidgetAt(1);
    // Does not stop the test, so a wrong row is reported here and also answered with null, which
    // the caller has to check.
    EXPECT_EQ(row->getTrackType(), CTNTrackWidget::kCaptionRow);
    return row->getTrackType() == CTNTrackWidget::kCaptionRow ? row : nullptr;
}

QString TimelineEditorTest::exported(const QString& name)
{
    const QString output = folder.filePath(name);
    const std::int64_t length = timeline->getMaxOutPointExceptBackgroundTrack();
    // Read before the export starts, so that a completion arriving early still counts as new.
    const int completed = callback.compilesCompleted;
    EXPECT_TRUE(
        bridge()->compileTimeline(timeline.data(), 0, length, output, 360, CVxSettingsMap(), kSoftwareEncoding));
    // Pumps events while waiting, with a limit that depends on the length exported.
    EXPECT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > completed; }, VxExportWaitMs(length)));
    EXPECT_EQ(callback.lastCompletionCode, 0);
    return output;
}

// Reads the file through a second timeline of the same format, so the one under test is not
// touched. The image is null when the file could not be read.
QImage TimelineEditorTest::frameOf(const QString& file, std::int64_t time)
{
    QSharedPointer<CTNTimeline> reader = bridge()->createTimeline(
        timeline->getVideoResolution(), timeline->getFrameRate(), timeline->getAudioResolution(), timeline->getFlags());
    if (!reader)
        return QImage();
    CTNVideoTrack* track = reader->appendVideoTrack();
    const bool read = track && track->appendClip(file);
    QImage frame;
    // The engine's first frame of a file may outlast one wait on a busy machine.
    for (int attempt = 0; read && attempt < 3 && frame.isNull(); ++attempt)
        frame = bridge()->grabImageFromTimeline(reader.data(), time, 1, 1, 0);
    // Destroyed on the way out whether or not a frame came; only a failed creation returns
    // earlier.
    bridge()->destroyVxsTimeline(reader.data());
    return frame.convertToFormat(QImage::Format_RGB32);
}

int TimelineEditorTest::frameNumberAt(const QString& file, std::int64_t time, bool flippedBack)
{
    QImage frame = frameOf(file, time);
    // For a clip shown mirrored: flipping the frame left to right again makes its number readable.
    if (flippedBack)
        frame = frame.mirrored(true, false);
    const QImage luma = frame.convertToFormat(QImage::Format_Grayscale8);
    // The number is read from brightness alone, hence the grey image. A missing frame gives -1.
    return luma.isNull() ? -1 : VxTestFrameNumber(luma.constBits(), luma.bytesPerLine(), 1);
}

// One line per track and effect, used to compare the model before and after an edit. Captions are
// not in it, so tests about them pass their own state to runThrough().
QString TimelineEditorTest::modelState() const
{
    QString text;
    for (int index = kMainTrack; index < timeline->getVideoTrackCount(); ++index)
        text += QStringLiteral("video%1:%2\n").arg(index).arg(describeTrack(*timeline->getVideoTrackByIndex(index)));
    for (int index = 0; index < timeline->getAudioTrackCount(); ++index)
        text += QStringLiteral("audio%1:%2\n").arg(index).arg(describeTrack(*timeline->getAudioTrackByIndex(index)));
    QList<CTNTimelineFilter*> fxs;
    timeline->getAllTimelineVideoFx(fxs);
    for (const CTNTimelineFilter* fx : qAsConst(fxs))
        text += QStringLiteral("fx %1 %2+%3\n")
                    .arg(fx->getFxNameOrPackageId())
                    .arg(fx->getInPoint())
                    .arg(fx->getDuration());
    return text;
}

::testing::AssertionResult TimelineEditorTest::rowsAgreeWithModel() const
{
    // Rows are counted as they are checked, because a model track without a row would not show up
    // in the loop.
    int videoRows = 0;
    int audioRows = 0;
    for (int row = 1; row + 1 < list->rowCount(); ++row) {
        const CTNTrackWidget& widget = *list->trackWidgetAt(row);
        // Relies on the media rows having the lowest kinds, with audio the highest of them. Rows
        // of other kinds are not compared.
        if (widget.getTrackType() > CTNTrackWidget::kAudioRow)
            continue;
        (widget.getTrackType() == CTNTrackWidget::kAudioRow ? audioRows : videoRows) += 1;
        const ::testing::AssertionResult agrees = rowAgrees(widget, QStringLiteral("row %1").arg(row));
        if (!agrees)
            return agrees;
    }
    // The video track without a row is taken off: three video tracks must have two rows.
    if (videoRows != timeline->getVideoTrackCount() - kMainTrack || audioRows != timeline->getAudioTrackCount())
        return ::testing::AssertionFailure()
            << videoRows << " video and " << audioRows << " audio rows for " << timeline->getVideoTrackCount()
            << " video and " << timeline->getAudioTrackCount() << " audio tracks";
    // The frozen copy is no numbered row of the loop, so it is checked on its own.
    return rowAgrees(*list->frozenTrackWidget(), QStringLiteral("frozen copy"));
}

// The gesture has to be recorded, change the state and keep the rows true to the model; then undo
// and redo must lead exactly back and forth. Without a state function the model's text is
// compared.
void TimelineEditorTest::runThrough(
    const char* what, const std::function<bool()>& gesture, const std::function<QString()>& state)
{
    SCOPED_TRACE(what);
    const auto current = [&] { return state ? state() : modelState(); };
    const QString before = current();
    ASSERT_TRUE(gesture()) << before.toStdString();
    const QString after = current();
    // An edit that leaves the text unchanged would make the comparisons below prove nothing.
    EXPECT_NE(before, after);
    ASSERT_TRUE(rowsAgreeWithModel());
    CTNCommandManager* manager = CTNCommandManager::instance();
    // More than one round, because later undos work on what a redo has built and no longer on what
    // the gesture left.
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(manager->undo(), nullptr);
        ASSERT_EQ(current().toStdString(), before.toStdString());
        ASSERT_TRUE(rowsAgreeWithModel());
        ASSERT_NE(manager->redo(), nullptr);
        ASSERT_EQ(current().toStdString(), after.toStdString());
        ASSERT_TRUE(rowsAgreeWithModel());
    }
}

int TimelineEditorTest::rowOf(int kind) const
{
    return firstRowOfKind(kind);
}

// May be -1, when the starting rows of a kind are gone; clipsIn() turns that into no clips.
int TimelineEditorTest::anyMediaRow(QRandomGenerator& random) const
{
    const int kinds[] = { CTNTrackWidget::kMainRow, CTNTrackWidget::kVideoRow, CTNTrackWidget::kAudioRow };
    return rowOf(kinds[random.bounded(3)]);
}

int TimelineEditorTest::clipsIn(int row) const
{
    // A row number below 1 gives 0, which is how randomEdit() learns that it has nothing to work
    // on.
    return row >= 1 && list->trackWidgetAt(row) ? list->trackWidgetAt(row)->getClipCount() : 0;
}

std::int64_t TimelineEditorTest::startOf(int row, int index) const
{
    // Does not check the row or the index, and neither does endOf(): ask clipsIn() first.
    return list->trackWidgetAt(row)->getClipDataByIndex(index)->inPoint;
}

std::int64_t TimelineEditorTest::endOf(int row, int index) const
{
    return list->trackWidgetAt(row)->getClipDataByIndex(index)->outPoint;
}

// Tries one edit and names it in `what`, also when it is refused. False means that the edit was
// not possible or not recorded. Each draw moves the generator on, so a draw added or left out
// changes all later edits of a seed.
bool TimelineEditorTest::randomEdit(QRandomGenerator& random, std::string& what)
{
    const int main = mainRow();
    const int row = anyMediaRow(random);
    const int clips = clipsIn(row);
    // No draw is made for an empty row; the index is then unused, as the edits needing it test for
    // clips first.
    const int index = clips ? int(random.bounded(clips)) : 0;
    // Times on the frame grid, so that the model keeps them as given.
    const auto frames = [&](int most) { return std::int64_t(40 * (1 + random.bounded(most))); };
    switch (random.bounded(12)) {
    case 0:
        what = "add to the main row";
        // One more than the clip count, so that the end of the row can be drawn too.
        return addVideoToMainRow(int(random.bounded(clipsIn(main) + 1)), "n", random.bounded(2));
    case 1:
        what = "add to a new row";
        // Without a row of the drawn kind the new one opens beside the main row.
        return addToNewRow(random.bounded(2) ? STNClipViewFields::kAudioClip : STNClipViewFields::kVideoClip,
            row < 1 ? main : row, int(random.bounded(2)), "r");
    case 2:
        what = "delete";
        return clips && deleteItem(row, index);
    case 3:
        // Among n clips there are n - 1 joins. The test for more than one clip keeps the draw's
        // bound above zero. Lengths run from 200 to 560 ms.
        what = "add a transition";
        return clipsIn(main) > 1
            && addTransition(main, int(random.bounded(clipsIn(main) - 1)), "Fade", 40 * (5 + random.bounded(10)));
    case 4:
        what = "delete a transition";
        return clipsIn(main) > 1 && deleteTransition(main, int(random.bounded(clipsIn(main) - 1)));
    case 5:
        // The two draws may give the same index, which moveInMainRow() refuses.
        what = "reorder the main row";
        return clipsIn(main) > 1
            && moveInMainRow(int(random.bounded(clipsIn(main))), int(random.bounded(clipsIn(main))));
    case 6: {
        what = "move to another row";
        const int to = anyMediaRow(random);
        // Starts from 40 to 6000 ms. The target may be the row the clip is in.
        return clips && to >= 1 && moveToRow(row, index, to, frames(150));
    }
    case 7:
        what = "trim";
        // Up to 400 ms to either side; what would leave the media, the minimum length or the free
        // room is refused by trim().
        return clips && trim(row, index, random.bounded(2), frames(10) * (random.bounded(2) ? 1 : -1));
    case 8:
        what = "split";
        // The offset can reach the clip's very end. split() refuses what is too near an edge, and
        // freeze() below refuses the end itself.
        return clips
            && split(row, index, startOf(row, index) + frames(int((endOf(row, index) - startOf(row, index)) / 40)));
    case 9:
        what = "freeze";
        return clips
            && freeze(row, index, startOf(row, index) + frames(int((endOf(row, index) - startOf(row, index)) / 40)));
    case 10:
        what = "paste";
        return clips && pasteAtEnd(row, index, row);
    default:
        what = "change a setting";
        // A gain from 0 to 0.99.
        return clips && changeVolume(row, index, float(random.bounded(100)) / 100.0f);
    }
}

// Starts at video track 0, unlike modelState(), so clips on the track without an ordinary row are
// included.
QList<CTNTrack*> TimelineEditorTest::mediaTracks() const
{
    QList<CTNTrack*> tracks;
    for (int index = 0; index < timeline->getVideoTrackCount(); ++index)
        tracks.append(timeline->getVideoTrackByIndex(index));
    for (int index = 0; index < timeline->getAudioTrackCount(); ++index)
        tracks.append(timeline->getAudioTrackByIndex(index));
    return tracks;
}

::testing::AssertionResult TimelineEditorTest::bindingsHold() const
{
    QList<CTNTimelineCaption*> captions;
    // The check runs both ways. First, each caption that carries a clip's tag must be listed by
    // the clip at the place its tag names.
    timeline->getAllCaptions(captions);
    for (CTNTimelineCaption* caption : captions) {
        // A caption without a tag is bound to no clip.
        if (caption->getClipTag().isEmpty())
            continue;
        const TNClipLocation location = caption->getClipTagInfo();
        CTNClip* clip = CTNEngineManager::getClipByLocation(
            timeline.data(), location.clipIndex, location.trackIndex, location.trackType);
        if (!clip || !timeline->getBoundCaptions(clip).contains(caption))
            return ::testing::AssertionFailure()
                << "the clip of " << caption->getClipTag().toStdString() << " does not list its caption";
    }
    // Then, from the clips' side, each listed caption must exist and carry the tag of the clip's
    // present place.
    for (CTNTrack* track : mediaTracks()) {
        for (int index = 0; index < track->getClipCount(); ++index) {
            CTNClip* clip = track->getClipByIndex(index);
            const QList<CTNTimelineCaption*> bound = timeline->getBoundCaptions(clip);
            // Built from where the clip is now, so a tag left behind by a move or a split shows as
            // a difference.
            const QString tag = clipTagText(locationOfClip(*clip));
            // The raw list can hold entries that no longer lead to a caption. Fewer captions found
            // than entries listed means that one is gone.
            if (std::size_t(bound.size()) != clip->getAutoCaptionList().size())
                return ::testing::AssertionFailure() << "clip " << tag.toStdString() << " lists a caption that is gone";
            for (CTNTimelineCaption* caption : bound)
                if (caption->getClipTag() != tag)
                    return ::testing::AssertionFailure() << "clip " << tag.toStdString() << " lists a caption tagged "
                                                         << caption->getClipTag().toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

// As a set, so lists compare equal whatever their order; a pair listed twice counts once.
std::set<std::pair<int, std::int64_t>> pairsOf(const TNAutoCaptionList& list)
{
    return { list.begin(), list.end() };
}
