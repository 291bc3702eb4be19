// The binding sub-commands over a recording track list: what each asks of the rows in redo() and
// undo(), and what it does to the captions and auto caption lists of a real timeline.
#include "CTNClip.h"
#include "CTNCmdAddBindingCaptionHelper.h"
#include "CTNCmdSubMoveBindingCaption.h"
#include "CTNSubCmdDelBindingCaptionHelper.h"
#include "CTNSubCmdSpliteBindingCaption.h"
#include "CTNSubCmdTrimBindingCaptionHelper.h"
#include "CTNTimelineCaption.h"
#include "CTNVideoTrack.h"
#include "ITNTimelineEditor.h"
#include "ModelTesting.h"
#include "STNCopyData.h"

#include <QHash>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

// Failures show the calls as text.
void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

// The recording track list's rows; the model knows rows by pointer only.
class CTNTrackWidget {
public:
    // Rows made through appendRow() and insertRow() get their kind set; this default matters just
    // for a row made in another way.
    int kind = ITNTimelineEditor::kMainRow;
    // A view's index in this list is the clip index that the recorded calls name. The list is not
    // kept sorted by itself: a test may fill it in any order, and insertClipDataInOrder() is what
    // places a view by time.
    QList<TNClipViewPtr> views;
};

namespace {

// The kind that insertRow() gives to every row it makes. It has to differ from kMainRow, since
// removeEmptyTracks() spares main rows even when they are empty.
constexpr int kCaptionRow = 3;

// View times are a thousandth of the timeline's: a caption at 3000000 has a view at 3000. Mixing
// the two units makes the expected calls and caption positions wrong by that factor.
struct STestView : STNClipViewFields {
    STestView(int viewKind, std::int64_t in, std::int64_t out)
    {
        kind = viewKind;
        inPoint = in;
        outPoint = out;
    }
};

// The object becomes entry 0 of modelObjects, where copy() and removeAutoCaptionItems() look for
// the caption. Without one the list stays empty, and both methods treat the view as having no
// caption.
QSharedPointer<STestView> makeView(int kind, std::int64_t in, std::int64_t out, QObject* object = nullptr)
{
    auto view = QSharedPointer<STestView>::create(kind, in, out);
    if (object)
        view->modelObjects.append(object);
    return view;
}

// A track list of plain rows (list row 1 is the first) that records what it is asked, and does to
// the timeline's captions and clips what the real one does where the sub-commands rely on it.
class CRecordingTrackList final : public ITNBoundCaptionRows {
public:
    explicit CRecordingTrackList(CTNTimeline& timeline)
        : m_timeline(timeline)
    {
    }

    // The list owns the row. The returned pointer stays good while other rows are added, because
    // the vector holds pointers to rows and not the rows themselves, and ends with the removal of
    // the row in removeEmptyTracks(). Adding a row here is test setup and is not recorded.
    CTNTrackWidget* appendRow(int kind, const QList<TNClipViewPtr>& views = {})
    {
        m_rows.push_back(std::make_unique<CTNTrackWidget>());
        m_rows.back()->kind = kind;
        m_rows.back()->views = views;
        return m_rows.back().get();
    }
    // Requests in the order they came. Queries and plain view moves such as copy(), canHold(),
    // takeItems() and insertClipData() leave no entry, so tests check those through the rows,
    // captions and lists. Tests clear this before the step whose calls they compare.
    QStringList calls;
    // The views bound to a view, keyed by its address, so the test must keep the key view alive.
    // Tests fill it by hand; collectBoundItems() and rebuildCaptionBindings() record their call
    // and leave it as it is.
    QHash<const STNClipViewFields*, QList<TNClipViewPtr>> bound;
    // The model clip behind a media view. A view without an entry answers an empty auto caption
    // list, and a list set on it goes nowhere.
    QHash<const STNClipViewFields*, CTNClip*> clips;
    // What splitBoundCaptions() answers, set by the test beforehand, as nothing is really split
    // here.
    TNAutoCaptionList splitAnswer;

    CTNTimeline* timeline() const override { return &m_timeline; }
    CTNTrackWidget* trackWidgetAt(int row) const override
    {
        // List rows count from 1 and the vector from 0, so row 0, a negative row or one past the
        // end gives null.
        return row >= 1 && row <= int(m_rows.size()) ? m_rows[std::size_t(row - 1)].get() : nullptr;
    }
    CTNTrackWidget* mainTrackWidget() const override
    {
        for (const auto& row : m_rows)
            if (row->kind == ITNTimelineEditor::kMainRow)
                return row.get();
        return nullptr;
    }
    int rowOfTrackWidget(CTNTrackWidget* row) const override
    {
        // The inverse of trackWidgetAt(): the vector index plus one, or -1 for a row that is not
        // in the list, which is how tests see that a row has gone.
        for (std::size_t index = 0; index < m_rows.size(); ++index)
            if (m_rows[index].get() == row)
                return int(index) + 1;
        return -1;
    }
    int rowKind(CTNTrackWidget* row) const override { return row->kind; }
    CTNTrackWidget* insertTrackRow(int row, const TNClipViewPtr& view, int trackIndex) override
    {
        // The call is noted with the row as asked for, before insertRow() clamps it.
        calls << QStringLiteral("insertTrackRow %1 %2").arg(row).arg(trackIndex);
        return insertRow(row, { view });
    }
    CTNTrackWidget* placeInCaptionRow(int row, const QList<TNClipViewPtr>& views, int trackIndex) override
    {
        // An empty group is still recorded but makes no row and answers null.
        calls << QStringLiteral("placeInCaptionRow %1 %2 %3").arg(row).arg(views.size()).arg(trackIndex);
        return views.isEmpty() ? nullptr : insertRow(row, views);
    }
    void removeEmptyTracks() override
    {
        calls << QStringLiteral("removeEmptyTracks");
        // Erasing a row also destroys it, and the rows below move up by one, so list row numbers
        // taken before this call may name other rows after it.
        m_rows.erase(
            std::remove_if(m_rows.begin(), m_rows.end(),
                [](const auto& row) { return row->kind != ITNTimelineEditor::kMainRow && row->views.isEmpty(); }),
            m_rows.end());
    }
    void rebuildCaptionBindings() override { calls << QStringLiteral("rebuildCaptionBindings"); }
    void realignRowCaptions(int a, int b) override { calls << QStringLiteral("realign %1 %2").arg(a).arg(b); }
    void updateCaptionTracks() override { calls << QStringLiteral("updateCaptionTracks"); }
    bool copy(CTNTrackWidget* row, const STNClipViewFields& view, STNCopyData* record) override
    {
        // A view whose first model object is not a caption is refused before the record is
        // touched.
        const auto* caption = qobject_cast<const CTNTimelineCaption*>(view.modelObjects.value(0).data());
        if (!caption)
            return false;
        record->kind = view.kind;
        // The index is looked up in the row as it is now, so a view already taken out would be
        // recorded with -1. Copying has to come before the taking out.
        record->clipIndex = indexIn(row, view);
        record->position = view.inPoint;
        record->displayText = caption->getText();
        // The recording list's own document: the caption's z value.
        record->xml = QByteArray::number(caption->getZValue());
        return true;
    }
    bool pasteCopyData(
        std::int64_t time, const STNCopyData& record, CTNTrackWidget* row, const TNClipViewPtr& view) override
    {
        // Noted before the caption is made, so a paste that fails still shows in the calls.
        calls << QStringLiteral("paste %1 at %2 on %3").arg(record.displayText).arg(time).arg(rowOfTrackWidget(row));
        // Both the time and the length go from view units to timeline units: a view from 1000 to
        // 1500 pasted at 1000 gives a caption at 1000000 that lasts 500000.
        CTNTimelineCaption* caption
            = m_timeline.addCaption(record.displayText, time * 1000, view->length() * 1000, false, QString());
        if (!caption)
            return false;
        // Takes back the z value that copy() wrote as a decimal number. Auto caption lists name a
        // caption by its z value and in point, so without this the remade caption would not match
        // its pair.
        caption->setZValue(record.xml.toInt());
        // The other methods read entry 0, so the view's list must be empty at this point for the
        // new caption to be the one they find.
        view->modelObjects.append(caption);
        return true;
    }
    int getClipCount(CTNTrackWidget* row) const override { return row->views.size(); }
    void insertClipData(CTNTrackWidget* row, int index, const TNClipViewPtr& view) override
    {
        // An index outside the row lands at the nearer end instead of failing.
        row->views.insert(std::clamp(index, 0, int(row->views.size())), view);
    }
    void insertClipDataInOrder(CTNTrackWidget* row, const TNClipViewPtr& view) override
    {
        // Looks for the first view that starts strictly later, so a view with an equal start goes
        // after the ones already there. With 1300 in the row, adding 1000 and then 1200 gives
        // 1000, 1200, 1300.
        const auto later = std::find_if(row->views.begin(), row->views.end(),
            [&view](const TNClipViewPtr& held) { return held->inPoint > view->inPoint; });
        row->views.insert(later, view);
    }
    QList<TNClipViewPtr> takeItems(CTNTrackWidget* row, const QList<TNClipViewPtr>& views) override
    {
        // Holds what was really in the row, in the order asked for; views that were not there are
        // left out of the answer.
        QList<TNClipViewPtr> taken;
        for (const TNClipViewPtr& view : views)
            if (row->views.removeOne(view))
                taken.append(view);
        return taken;
    }
    bool canHold(CTNTrackWidget* row, const QList<TNClipViewPtr>& views, int) const override
    {
        // Needs at least one view, as the span starts from the first. The group is tested as one
        // block from its earliest start to its latest end, so a view standing in a gap between two
        // of its members blocks it too.
        std::int64_t start = views.first()->inPoint;
        std::int64_t end = views.first()->outPoint;
        for (const TNClipViewPtr& view : views) {
            start = std::min<std::int64_t>(start, view->inPoint);
            end = std::max<std::int64_t>(end, view->outPoint);
        }
        // Both comparisons are strict, so views that merely touch do fit. A group over 1000..1400
        // against a view over 1300..1600 does not: 1300 is before 1400 and 1600 is after 1000.
        // Members of the group that are already in the row do not count against it.
        return std::none_of(row->views.begin(), row->views.end(), [&](const TNClipViewPtr& other) {
            return !views.contains(other) && other->inPoint < end && other->outPoint > start;
        });
    }
    void refreshBoundItems(CTNTrackWidget* row, int from, int to, const STNClipViewFields* except) override
    {
        // The text tells that a view was excepted but not which one. A range such as 1..0 is noted
        // as it came.
        calls << QStringLiteral("refreshBoundItems %1 %2..%3%4")
                     .arg(rowOfTrackWidget(row))
                     .arg(from)
                     .arg(to)
                     .arg(except ? " except" : "");
    }
    void syncBoundCaptions(CTNTrackWidget* row, int first, int last, bool repaint) override
    {
        calls << QStringLiteral("sync %1 %2..%3%4")
                     .arg(rowOfTrackWidget(row))
                     .arg(first)
                     .arg(last)
                     .arg(repaint ? " repaint" : "");
    }
    TNAutoCaptionList splitBoundCaptions(CTNTrackWidget* row, std::int64_t cutTime, int index, bool gap) override
    {
        // The cut time is in view units. Neither views nor captions are changed; the sub-command
        // gets the prepared answer.
        calls << QStringLiteral("split %1 at %2 index %3%4")
                     .arg(rowOfTrackWidget(row))
                     .arg(cutTime)
                     .arg(index)
                     .arg(gap ? " gap" : "");
        return splitAnswer;
    }
    void repaint(CTNTrackWidget* row) override { calls << QStringLiteral("repaint %1").arg(rowOfTrackWidget(row)); }
    CTNTrackWidget* ownerTrack(const STNClipViewFields& view) const override
    {
        // Found by address in the rows, so a view that has been taken out has no owner and gives
        // null.
        for (const auto& row : m_rows)
            if (indexIn(row.get(), view) >= 0)
                return row.get();
        return nullptr;
    }
    QList<TNClipViewPtr> boundItems(const STNClipViewFields& view) const override { return bound.value(&view); }
    void collectBoundItems(STNClipViewFields*) override { calls << QStringLiteral("collectBoundItems"); }
    void removeBoundItem(STNClipViewFields* view, const STNClipViewFields* item) override
    {
        // Matches by address, not by times. A view without an entry gets an empty one here, which
        // boundItems() answers just as it would a missing one.
        QList<TNClipViewPtr>& items = bound[view];
        items.erase(std::remove_if(
                        items.begin(), items.end(), [item](const TNClipViewPtr& held) { return held.data() == item; }),
            items.end());
    }
    void shiftBoundItems(STNClipViewFields*, std::int64_t delta) override
    {
        // Only the delta is kept; the bound views' times do not move.
        calls << QStringLiteral("shiftBoundItems %1").arg(delta);
    }
    TNAutoCaptionList getAutoCaptionList(const STNClipViewFields& view) const override
    {
        const CTNClip* clip = clips.value(&view);
        return clip ? clip->getAutoCaptionList() : TNAutoCaptionList();
    }
    void setAutoCaptionList(STNClipViewFields* view, const TNAutoCaptionList& list) override
    {
        if (CTNClip* clip = clips.value(view))
            clip->setAutoCaptionList(list);
    }
    void rebindAutoCaptions(STNClipViewFields*) override { calls << QStringLiteral("rebindAutoCaptions"); }
    void removeAutoCaptionItems(STNClipViewFields* view, const QList<TNClipViewPtr>& items) override
    {
        // The pairs are gathered first and taken out of the clip's list in one go at the end.
        TNAutoCaptionList pairs;
        for (const TNClipViewPtr& item : items) {
            // An item in no row is skipped with its caption left alone, so an item named twice is
            // handled once.
            CTNTrackWidget* row = ownerTrack(*item);
            if (!row)
                continue;
            row->views.removeOne(item);
            auto* caption = qobject_cast<CTNTimelineCaption*>(item->modelObjects.value(0).data());
            if (!caption)
                continue;
            // Read before the caption is removed on the next line, because the pair comes from the
            // caption itself.
            pairs.insert({ caption->getZValue(), caption->getInPoint() });
            m_timeline.removeCaption(caption);
        }
        if (CTNClip* clip = clips.value(view))
            clip->removeAutoCaptions(pairs);
    }
    void removeFromBoundClip(STNClipViewFields*, int zValue, std::int64_t inPoint) override
    {
        // The clip's list is not changed here; the test checks that the right pair was named.
        calls << QStringLiteral("removeFromBoundClip %1 %2").arg(zValue).arg(inPoint);
    }

private:
    // Compares addresses, so two views with the same times are still told apart.
    static int indexIn(const CTNTrackWidget* row, const STNClipViewFields& view)
    {
        for (int index = 0; index < row->views.size(); ++index)
            if (row->views.at(index).data() == &view)
                return index;
        return -1;
    }
    // The new row takes the given list row and pushes the one there down: row 1 becomes the first,
    // and one past the last row appends. Numbers beyond that are clamped to the ends.
    CTNTrackWidget* insertRow(int row, const QList<TNClipViewPtr>& views)
    {
        auto made = std::make_unique<CTNTrackWidget>();
        made->kind = kCaptionRow;
        made->views = views;
        // Taken before the move below, which leaves the unique pointer empty.
        CTNTrackWidget* widget = made.get();
        m_rows.insert(
            m_rows.begin() + std::clamp<std::ptrdiff_t>(row - 1, 0, std::ptrdiff_t(m_rows.size())), std::move(made));
        return widget;
    }

    CTNTimeline& m_timeline;
    std::vector<std::unique_ptr<CTNTrackWidget>> m_rows;
};

// A main track of two clips with the recording track list over the timeline.
class BindingSubCommandsTest : public ModelTimelineTest {
protected:
    // The base comes first, because the timeline, the folder and the clip file used below are its
    // own.
    void SetUp() override
    {
        ModelTimelineTest::SetUp();
        // A still under everything makes the timeline long enough for captions far out.
        const QString still = folder.filePath(QStringLiteral("still.png"));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::black);
        ASSERT_TRUE(picture.save(still));
        CTNVideoTrack* background = timeline->appendVideoTrack();
        ASSERT_NE(background, nullptr);
        // The still must outlast the farthest caption, which a test moves to 4500000000 with a
        // length of 500000.
        ASSERT_NE(background->appendClip(still, 0, 5000000000), nullptr);
        CTNVideoTrack* track = timeline->appendVideoTrack();
        ASSERT_NE(track, nullptr);
        ASSERT_NE(track->appendClip(clip), nullptr);
        ASSERT_NE(track->appendClip(clip), nullptr);
        // The track appended second holds the two clips; this is the earlier of them.
        first = track->getClipByIndex(0);
        trackList = std::make_unique<CRecordingTrackList>(*timeline);
    }
    // Sorted, so that a comparison does not depend on the order in which the timeline lists its
    // captions. Each entry joins text and in point, so a caption that came back twice or at
    // another time shows up.
    QStringList captionTexts() const
    {
        QList<CTNTimelineCaption*> all;
        timeline->getAllCaptions(all);
        QStringList texts;
        for (const CTNTimelineCaption* caption : all)
            texts << QStringLiteral("%1@%2").arg(caption->getText()).arg(caption->getInPoint());
        texts.sort();
        return texts;
    }

    // Owned by the timeline. Tests whose sub-command reaches it through a media view must also
    // enter that view in trackList->clips.
    CTNClip* first = nullptr;
    std::unique_ptr<CRecordingTrackList> trackList;
};

// A pair is a caption's z value and in point. The move changes the in point, so the old pair has
// to be replaced by one with the new in point, while the list's other pair stays.
TEST_F(BindingSubCommandsTest, AMovedBoundCaptionTakesItsPairAlongInItsClipsListAndUndoPutsItBack)
{
    struct SMove {
        std::int64_t from;
        std::int64_t to;
    };
    // The second move uses in points above 2147483647, which would come out wrong if one were held
    // in 32 bits on the way.
    for (const SMove move : { SMove { 3000000, 4500000 }, SMove { 3000000000, 4500000000 } }) {
        CTNTimelineCaption* caption
            = timeline->addCaption(QStringLiteral("bound"), move.from, 500000, false, QString());
        ASSERT_NE(caption, nullptr);
        caption->setZValue(2);
        caption->setClipTag(0, 1, 0);
        // No view is entered in trackList->clips in this test, so the list can change only by way
        // of the timeline's own clips, not through the track list's setAutoCaptionList().
        first->setAutoCaptionList({ { 2, move.from }, { 3, 100 } });
        const auto view
            = makeView(STNClipViewFields::kFirstCaption, move.from / 1000, (move.from + 500000) / 1000, caption);
        trackList->appendRow(kCaptionRow, { view });

        CTNCmdSubMoveBindingCaption sub;
        sub.trackList = trackList.get();
        // The old z value and in point name the pair to look for, since the caption itself has
        // already moved when redo() runs.
        sub.oldZValue = 2;
        sub.oldInPoint = move.from;
        // The caller moves the caption before redo() and moves it back before undo(); the
        // sub-command then brings the clip's list in line with it.
        caption->movePosition(move.to - move.from);
        sub.movedView = view;
        sub.newRow = true;
        trackList->calls.clear();
        ASSERT_TRUE(sub.redo());
        EXPECT_EQ(first->getAutoCaptionList(), (TNAutoCaptionList { { 2, move.to }, { 3, 100 } })) << move.to;
        EXPECT_EQ(trackList->calls, QStringList { "rebuildCaptionBindings" }) << "a new row names the bindings again";
        caption->movePosition(move.from - move.to);
        sub.undo();
        EXPECT_EQ(first->getAutoCaptionList(), (TNAutoCaptionList { { 2, move.from }, { 3, 100 } })) << move.from;
        timeline->removeCaption(caption);
    }
    // With no moved view set, redo() answers false.
    CTNCmdSubMoveBindingCaption empty;
    empty.trackList = trackList.get();
    EXPECT_FALSE(empty.redo()) << "nothing moved";
}

// The caption row holds 1000..1200, 1300..1600 and 1200..1400; the first and last are bound to the
// clip. The bound pair spans 1000..1400, which the middle view cuts into.
TEST_F(BindingSubCommandsTest, AMovedClipsBoundGroupThatNoLongerFitsItsRowGoesToANewRowAndComesBack)
{
    const auto media = makeView(STNClipViewFields::kVideoClip, 1000, 1400);
    CTNTimelineCaption* one = timeline->addCaption(QStringLiteral("one"), 1000000, 200000, false, QString());
    CTNTimelineCaption* two = timeline->addCaption(QStringLiteral("two"), 1200000, 200000, false, QString());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The same z value for both makes them one group, which is why placedViews is expected to have
    // a single entry with two views.
    one->setZValue(1);
    two->setZValue(1);
    const auto boundOne = makeView(STNClipViewFields::kFirstCaption, 1000, 1200, one);
    const auto boundTwo = makeView(STNClipViewFields::kFirstCaption, 1200, 1400, two);
    const auto other = makeView(STNClipViewFields::kFirstCaption, 1300, 1600);
    // Given out of time order on purpose: the undo is expected to give the row back sorted by in
    // point, not in this order.
    CTNTrackWidget* captions = trackList->appendRow(kCaptionRow, { boundOne, other, boundTwo });
    CTNTrackWidget* main = trackList->appendRow(ITNTimelineEditor::kMainRow, { makeView(0, 0, 1000), media });
    trackList->bound.insert(media.data(), { boundOne, boundTwo });

    CTNCmdSubMoveBindingCaption sub;
    sub.trackList = trackList.get();
    // List row 2 is the main row, below the caption row, and the clip changes its index within
    // that row.
    sub.sourceRow = sub.targetRow = 2;
    sub.sourceIndex = 0;
    sub.targetIndex = 1;
    sub.movedView = media;
    sub.sourceRowWidget = main;
    ASSERT_TRUE(sub.redo());
    // The group of z 1 overlaps the other view: a new row at the caption row's place takes it.
    EXPECT_EQ(trackList->calls, (QStringList { "placeInCaptionRow 1 2 -1", "sync 3 0..1", "collectBoundItems" }))
        << "a new row at list row 1 names no binding anew";
    EXPECT_EQ(captions->views, QList<TNClipViewPtr> { other });
    ASSERT_EQ(sub.placedViews.size(), 1);
    EXPECT_EQ(sub.placedViews.first(), (QList<TNClipViewPtr> { boundOne, boundTwo }));

    trackList->calls.clear();
    // The calls were cleared before both steps, so the list below covers the two together. With
    // the new row gone the main row is back at 2, and the sync names that row.
    sub.restoreCaptionRows();
    sub.undo();
    EXPECT_EQ(captions->views, (QList<TNClipViewPtr> { boundOne, boundTwo, other }));
    EXPECT_EQ(trackList->rowOfTrackWidget(captions), 1) << "the new row is gone";
    EXPECT_EQ(trackList->calls,
        (QStringList { "removeEmptyTracks", "sync 2 0..1 repaint", "collectBoundItems" }))
        << "the rows given back are not laid out again";
}

// The rows are caption 1, video 2, main 3 and audio 4. The first two cases differ just in whether
// the target row is new: a new row 2 realigns from 2, while a row 2 that was there already
// realigns from 1.
TEST_F(BindingSubCommandsTest, AClipMovedToAnotherRowHasTheRowsBetweenRealignedAsItsRowsCameAndWent)
{
    struct SCase {
        int kind;
        bool sourceRemoved;
        bool newRow;
        int targetRow;
        QStringList calls;
    };
    for (const SCase& move : {
             SCase { STNClipViewFields::kVideoClip, true, true, 2,
                 { "refreshBoundItems 2 1..0", "realign 2 5", "sync 2 0..0", "collectBoundItems" } },
             SCase { STNClipViewFields::kVideoClip, true, false, 2,
                 { "refreshBoundItems 2 1..0", "realign 1 5", "sync 2 0..0", "collectBoundItems" } },
             // From the main row, which stays: it syncs from the view's old place on.
             SCase { STNClipViewFields::kAudioClip, false, true, 4,
                 { "refreshBoundItems 4 1..0", "realign 4 5", "sync 4 0..0", "sync 3 0..0", "collectBoundItems" } },
         }) {
        // A track list of its own for each case, so rows and calls start fresh; the fixture's list
        // is not used.
        CRecordingTrackList rows(*timeline);
        rows.appendRow(kCaptionRow);
        // The moved view is placed in its target row before redo(), as the sub-command runs after
        // the move itself.
        const auto view = makeView(move.kind, 0, 1000);
        CTNTrackWidget* video = rows.appendRow(ITNTimelineEditor::kVideoRow);
        CTNTrackWidget* main = rows.appendRow(ITNTimelineEditor::kMainRow, { makeView(0, 0, 1000) });
        CTNTrackWidget* audio = rows.appendRow(ITNTimelineEditor::kAudioRow);
        (move.targetRow == 2 ? video : audio)->views.append(view);
        CTNCmdSubMoveBindingCaption sub;
        sub.trackList = &rows;
        sub.sourceRemoved = move.sourceRemoved;
        sub.newRow = move.newRow;
        sub.sourceRow = 5;
        sub.targetRow = move.targetRow;
        sub.movedView = view;
        // A removed source row has no widget left to name. With the main row given, the expected
        // calls have one more sync, of row 3.
        sub.sourceRowWidget = move.sourceRemoved ? nullptr : main;
        ASSERT_TRUE(sub.redo());
        EXPECT_EQ(rows.calls, move.calls) << move.kind << move.sourceRemoved << move.newRow;
    }
}

// Two rounds of redo and undo, so the second delete works on captions that the first undo pasted
// and not on the ones made here.
TEST_F(BindingSubCommandsTest, ADeletedClipsCaptionsGoWithTheirRowAndComeBackOnceInOrderAfterEachUndo)
{
    const auto media = makeView(STNClipViewFields::kVideoClip, 0, 4000);
    QList<TNClipViewPtr> boundViews;
    TNAutoCaptionList list;
    for (int index = 0; index < 3; ++index) {
        const QString text = QStringLiteral("caption %1").arg(index);
        CTNTimelineCaption* caption = timeline->addCaption(text, index * 1000000, 500000, false, QString());
        ASSERT_NE(caption, nullptr);
        caption->setZValue(1);
        list.insert({ 1, index * 1000000 });
        boundViews << makeView(STNClipViewFields::kFirstCaption, index * 1000, index * 1000 + 500, caption);
    }
    first->setAutoCaptionList(list);
    CTNTrackWidget* captions = trackList->appendRow(kCaptionRow, boundViews);
    trackList->appendRow(ITNTimelineEditor::kMainRow, { media });
    // Without this entry the track list would answer an empty list for the view, and the clip's
    // pairs would be neither saved nor removed.
    trackList->clips.insert(media.data(), first);
    const QStringList before = captionTexts();

    CTNSubCmdDelBindingCaptionHelper sub;
    sub.trackList = trackList.get();
    sub.clipIndex = 0;
    sub.clipView = media;
    for (int run = 0; run < 2; ++run) {
        // Given again in both rounds. The view objects stay the same throughout; the captions
        // behind them are new after an undo.
        sub.boundViews = boundViews;
        trackList->bound.insert(media.data(), boundViews);
        trackList->calls.clear();
        ASSERT_TRUE(sub.redo());
        EXPECT_TRUE(captionTexts().isEmpty());
        EXPECT_TRUE(first->getAutoCaptionList().empty());
        EXPECT_EQ(sub.recordedCopies.size(), 3);
        // Keyed by the list row that the deleted views emptied, which is where undo() must put the
        // row back.
        EXPECT_EQ(sub.emptiedRows.keys(), QList<int> { 1 });
        EXPECT_EQ(trackList->calls, (QStringList { "removeEmptyTracks", "rebuildCaptionBindings" }));
        EXPECT_EQ(trackList->rowOfTrackWidget(captions), -1);

        trackList->calls.clear();
        sub.undo();
        // The undo makes a new row object at the old place, so the earlier pointer is of no use
        // and the row is fetched by number.
        CTNTrackWidget* remade = trackList->trackWidgetAt(1);
        ASSERT_NE(remade, nullptr);
        EXPECT_EQ(remade->views, boundViews) << "the recorded order";
        // Paste times are in view units; the track list turns 1000 into a caption at 1000000.
        EXPECT_EQ(trackList->calls,
            (QStringList { "insertTrackRow 1 -1", "paste caption 0 at 0 on 1", "paste caption 1 at 1000 on 1",
                "paste caption 2 at 2000 on 1" }));
        EXPECT_EQ(captionTexts(), before) << "each caption once, run " << run;
        // The clip's list is compared after this step, not straight after undo(), which is checked
        // for the rows and captions.
        sub.rebindClip(true);
        EXPECT_EQ(first->getAutoCaptionList(), list);
        captions = remade;
    }
}

// Here the deleted view is itself a caption and no bound views are given. The sub-command names
// the caption's pair to the track list and leaves the caption on the timeline, as the last check
// still finds it.
TEST_F(BindingSubCommandsTest, ADeletedCaptionLeavesItsClipsListAndATrimTakesOnlyMediaViews)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("alone"), 2000000, 500000, false, QString());
    ASSERT_NE(caption, nullptr);
    caption->setZValue(4);
    const auto view = makeView(STNClipViewFields::kFirstCaption, 2000, 2500, caption);
    trackList->appendRow(kCaptionRow, { view });
    trackList->appendRow(ITNTimelineEditor::kMainRow);

    CTNSubCmdDelBindingCaptionHelper del;
    del.trackList = trackList.get();
    del.clipView = view;
    ASSERT_TRUE(del.redo());
    del.rebindClip(true);
    // The in point is the caption's own, in timeline units, not the view's 2000.
    EXPECT_EQ(trackList->calls, (QStringList { "removeFromBoundClip 4 2000000", "rebuildCaptionBindings" }));

    trackList->calls.clear();
    CTNSubCmdTrimBindingCaptionHelper trim;
    trim.trackList = trackList.get();
    trim.clipView = view;
    // The caption view is even listed as bound, yet redo() succeeds without a call and the caption
    // stays where it was.
    trim.boundViews = { view };
    ASSERT_TRUE(trim.redo());
    EXPECT_TRUE(trackList->calls.isEmpty());
    EXPECT_EQ(captionTexts(), QStringList { "alone@2000000" });
}

// The cut at 5000 in view units is 5000000 on the timeline, so of the two pairs one lies before it
// and one after.
TEST_F(BindingSubCommandsTest, ASplitOrFreezeSharesTheListOutAndUndoGivesItBackToTheFirstPiece)
{
    const auto piece = makeView(STNClipViewFields::kVideoClip, 0, 5000);
    trackList->appendRow(ITNTimelineEditor::kMainRow, { piece, makeView(0, 5000, 9000, nullptr) });
    trackList->clips.insert(piece.data(), first);
    const TNAutoCaptionList whole { { 2, 2000000 }, { 2, 7000000 } };
    struct SCase {
        bool freeze;
        QStringList redoCalls;
        QStringList undoCalls;
    };
    for (const SCase& cut : {
             SCase { false, { "split 1 at 5000 index 0" }, {} },
             SCase { true, { "split 1 at 5000 index 0 gap" }, { "sync 1 0..1 repaint" } },
         }) {
        trackList->splitAnswer = whole;
        // Before the cut the clip has just the first pair. Finding both after undo() proves that
        // the list came from savedList, which holds the answer of the split, and was not simply
        // left alone.
        first->setAutoCaptionList({ { 2, 2000000 } });
        CTNSubCmdSpliteBindingCaption sub;
        sub.trackList = trackList.get();
        sub.listRow = 1;
        sub.cutTime = 5000;
        sub.freeze = cut.freeze;
        sub.clipView = piece;
        trackList->calls.clear();
        ASSERT_TRUE(sub.redo());
        EXPECT_EQ(trackList->calls, cut.redoCalls);
        EXPECT_EQ(sub.savedList, whole);
        // Cleared between redo and undo: a plain split asks for nothing on undo, while a freeze
        // has the row's two views synced and repainted.
        trackList->calls.clear();
        sub.undo();
        EXPECT_EQ(trackList->calls, cut.undoCalls);
        EXPECT_EQ(first->getAutoCaptionList(), whole) << cut.freeze;
    }
}

// No caption or added view is given: redo() and undo() both ask for the same sync over the main
// row, at list row 2, from its first view to its last.
TEST_F(BindingSubCommandsTest, AnAddBringsTheMainRowsCaptionsInLineBothWays)
{
    trackList->appendRow(kCaptionRow);
    trackList->appendRow(ITNTimelineEditor::kMainRow, { makeView(0, 0, 1000), makeView(0, 1000, 2000) });
    CTNCmdAddBindingCaptionHelper sub;
    sub.trackList = trackList.get();
    ASSERT_TRUE(sub.redo());
    sub.undo();
    EXPECT_EQ(trackList->calls, (QStringList { "sync 2 0..1 repaint", "sync 2 0..1 repaint" }));
}

} // namespace
