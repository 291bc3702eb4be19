/*
 * Turns recognised speech into bound captions and can take that back. A redo records and removes
 * the old captions if asked, finds one row for the whole span, then makes the captions and their
 * clip pairs. What it removed and added is kept in maps keyed by list row or by the clip's place,
 * and undo works from these. The keys fit only while the timeline is as the last redo left it.
 */
#include "CTNCmdIdentifyCaption.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimelineCaption.h"

#include <QSet>

#include <algorithm>

namespace {

// Names a clip by kind, track index and index in the track, so that it can be compared with the
// tag a caption carries. The key fits only while the clip keeps its place.
TNClipLocation speechClipKey(const CTNClip& clip)
{
    TNClipLocation key;
    key.trackType = clip.getClipKind();
    key.trackIndex = clip.getTrackIndex();
    key.clipIndex = clip.getIndex();
    return key;
}

constexpr float kSpeechCaptionScale = 0.4f;

// The captions of one clip are told apart in its list by their start and kind.
using SpeechLookupKey = QPair<int, int>;

} // namespace

CTNCmdIdentifyCaption::CTNCmdIdentifyCaption(ITNTimelineEditor* editor, ITNBoundCaptionRows* rows,
    ITNSpeechCaptionRows* speech, const QList<SSpeechCaption>& records, const QList<TNClipViewPtr>& clipViews,
    bool deleteOld, int pictureHeight)
    : m_editor(editor)
    , m_rows(rows)
    , m_speech(speech)
    , m_records(records)
    , m_clipViews(clipViews)
    , m_deleteOld(deleteOld)
    , m_pictureHeight(pictureHeight)
{
}

CTNCmdIdentifyCaption::~CTNCmdIdentifyCaption() = default;

bool CTNCmdIdentifyCaption::redo()
{
    // A redo after an undo starts from empty records, as entries appended to the old ones would be
    // there twice.
    m_removedCaptions.clear();
    m_oldLists.clear();
    m_createdViews.clear();
    m_addedPairs.clear();
    m_emptiedRows.clear();
    if (m_deleteOld)
        deleteBoundCaptions();
    // The span of every caption with a text, whichever clip it came from.
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool any = false;
    for (const SSpeechCaption& record : m_records) {
        if (record.text.isEmpty())
            continue;
        // The first text sets both ends, so the initial 0 is not taken for a start. Captions at
        // 1000 for 500 and at 3000 for 1000 give start 1000, end 4000 and length 3000.
        start = any ? std::min<std::int64_t>(start, record.start) : record.start;
        end = any ? std::max<std::int64_t>(end, record.start + record.duration) : record.start + record.duration;
        any = true;
    }
    CTNTrackWidget* row = any ? targetRow(start, end - start) : nullptr;
    if (!row) {
        // Nothing is recorded: what went must be back.
        if (m_deleteOld)
            restoreDeletedCaptions();
        finish();
        return false;
    }
    insertCaptions(row);
    finish();
    return true;
}

// For each clip, the snapshots and the old pair list are saved before its captions are removed.
// Emptied rows stay until the loop is over, so the list rows used as keys mean the same
// throughout.
void CTNCmdIdentifyCaption::deleteBoundCaptions()
{
    // The views that go may be selected; the selection is cleared at the end all the same.
    m_editor->clearSelection();
    QList<CTNTrackWidget*> touched;
    for (const TNClipViewPtr& clipView : m_clipViews) {
        m_rows->collectBoundItems(clipView.data());
        const QList<TNClipViewPtr> bound = m_rows->boundItems(*clipView);
        for (const TNClipViewPtr& caption : bound) {
            CTNTrackWidget* row = m_rows->ownerTrack(*caption);
            if (!row)
                continue;
            STNCopyData snapshot;
            if (m_rows->copy(row, *caption, &snapshot))
                m_removedCaptions[m_rows->rowOfTrackWidget(row)].append({ snapshot, caption });
            if (!touched.contains(row))
                touched.append(row);
        }
        CTNClip* clip = m_editor->modelClipOf(*clipView);
        if (!clip)
            continue;
        m_oldLists.insert(speechClipKey(*clip), clip->getAutoCaptionList());
        m_rows->removeAutoCaptionItems(clipView.data(), bound);
        clip->setAutoCaptionList({});
    }
    settleTouchedRows(touched);
}

// Reads all the list rows before any row is removed, as a removal would shift the numbers of those
// after it.
void CTNCmdIdentifyCaption::settleTouchedRows(const QList<CTNTrackWidget*>& rows)
{
    bool emptied = false;
    for (CTNTrackWidget* row : rows) {
        const int listRow = m_rows->rowOfTrackWidget(row);
        if (listRow < 0)
            continue;
        if (m_rows->getClipCount(row) > 0) {
            m_rows->repaint(row);
            continue;
        }
        m_emptiedRows.insert(listRow, row);
        emptied = true;
    }
    if (!emptied)
        return;
    m_rows->removeEmptyTracks();
    m_rows->rebuildCaptionBindings();
}

// Gives one row with room for the whole span, as all captions of a run share it. The search starts
// at list row 1, so row 0 is not considered. With no caption row, or when none could be inserted
// at the full one, a new row is tried at 1; null means that failed too.
CTNTrackWidget* CTNCmdIdentifyCaption::targetRow(std::int64_t start, std::int64_t length)
{
    for (int listRow = 1; CTNTrackWidget* row = m_editor->trackWidgetAt(listRow); ++listRow) {
        if (m_editor->rowKind(row) != ITNSpeechCaptionRows::kCaptionRow)
            continue;
        if (m_speech->isFreeForCaptions(row, start, length))
            return row;
        // Only the first caption row is looked at; a full one gets a new row above it.
        if (CTNTrackWidget* inserted = m_speech->insertCaptionRow(listRow))
            return inserted;
        break;
    }
    return m_speech->insertCaptionRow(1);
}

void CTNCmdIdentifyCaption::insertCaptions(CTNTrackWidget* row)
{
    // Read once the row is chosen, as inserting it may have changed the numbers. Undo finds the
    // row again by this one.
    const int listRow = m_editor->rowOfTrackWidget(row);
    QMap<SpeechLookupKey, CTNTimelineCaption*> lookup;
    for (const SSpeechCaption& record : m_records) {
        if (record.text.isEmpty())
            continue;
        const TNClipViewPtr view = m_speech->newCaptionView(record.text, record.start, record.duration);
        // In time order, which the rows' lookups rely on, wherever the row already holds captions.
        m_rows->insertClipDataInOrder(row, view);
        if (!m_editor->addModelObject(row, view))
            continue;
        auto* caption = qobject_cast<CTNTimelineCaption*>(view->modelObjects.value(0).data());
        if (!caption)
            continue;
        // The tag is what matches the caption to its clip when the pairs are built below.
        caption->setClipTag(record.clipIndexInTrack, record.trackIndex, record.clipType);
        // Smaller than a new caption, which is already as large as one made in 16:9 and fitted.
        caption->setScaleX(kSpeechCaptionScale * caption->getScaleX());
        caption->setScaleY(kSpeechCaptionScale * caption->getScaleY());
        caption->setBold(true);
        // The division is in whole numbers: a height of 1080 moves the caption by -270, a height
        // of 0 not at all.
        caption->translateCaption(CVxPointF { 0.0f, float(-(m_pictureHeight / 4)) });
        caption->setAttachment(QStringLiteral("isAllApply"), QStringLiteral("true"));
        m_createdViews.insert(listRow, view);
        lookup.insert({ record.start, record.clipType }, caption);
    }
    m_speech->renumberRows();
    for (const TNClipViewPtr& clipView : m_clipViews) {
        CTNClip* clip = m_editor->modelClipOf(*clipView);
        if (!clip)
            continue;
        const TNClipLocation key = speechClipKey(*clip);
        // Each pair holds the z value and in point of a caption tagged with this clip. Undo
        // removes this same list, so pairs the clip had before stay.
        TNAutoCaptionList pairs;
        for (CTNTimelineCaption* caption : qAsConst(lookup))
            if (caption->getClipTagInfo() == key)
                pairs.emplace(caption->getZValue(), caption->getInPoint());
        clip->addAutoCaptions(pairs);
        m_addedPairs.insert(key, pairs);
        m_rows->collectBoundItems(clipView.data());
    }
}

// The pairs go first, then the views, then the emptied rows, and the old captions return last. A
// clip not found at its recorded place is passed over.
void CTNCmdIdentifyCaption::undo()
{
    for (auto added = m_addedPairs.cbegin(); added != m_addedPairs.cend(); ++added)
        if (CTNClip* clip = CTNEngineManager::getClipByLocation(
                m_editor->timeline(), added.key().clipIndex, added.key().trackIndex, added.key().trackType))
            clip->removeAutoCaptions(added.value());
    m_editor->clearSelection();
    QList<CTNTrackWidget*> touched;
    // The map has one entry for each view, so unique keys make this one pass for each row.
    for (const int listRow : m_createdViews.uniqueKeys()) {
        CTNTrackWidget* row = m_editor->trackWidgetAt(listRow);
        if (!row)
            continue;
        touched.append(row);
        for (const TNClipViewPtr& view : m_createdViews.values(listRow))
            m_editor->removeClipData(row, view, true);
    }
    // The rows this took away are not among those the redo emptied: the old captions go back
    // into the rows as the redo found them.
    const QMap<int, CTNTrackWidget*> redoEmptied = m_emptiedRows;
    settleTouchedRows(touched);
    m_emptiedRows = redoEmptied;
    if (m_deleteOld)
        restoreDeletedCaptions();
    finish();
}

void CTNCmdIdentifyCaption::restoreDeletedCaptions()
{
    // Lowest list row first, so that every row that went comes back where it was.
    for (auto removed = m_removedCaptions.cbegin(); removed != m_removedCaptions.cend(); ++removed) {
        const int listRow = removed.key();
        // A row the redo emptied counts as gone even if another row now has its number. With rows
        // 2 and 4 gone, inserting at 2 moves the rest up by one, so 4 is the right place again.
        CTNTrackWidget* row = m_emptiedRows.contains(listRow) ? nullptr : m_editor->trackWidgetAt(listRow);
        for (const RemovedCaption& caption : removed.value()) {
            const TNClipViewPtr& view = caption.second;
            view->modelObjects.clear();
            if (row) {
                m_editor->insertClipData(row, caption.first.clipIndex, view);
            } else {
                // The row went with its last caption, or is not there: a caption row there again.
                row = m_editor->insertTrackRow(listRow, view, -1);
                if (!row)
                    break;
            }
            m_rows->pasteCopyData(view->inPoint, caption.first, row, view);
        }
    }
    for (const TNClipViewPtr& clipView : m_clipViews) {
        CTNClip* clip = m_editor->modelClipOf(*clipView);
        if (!clip)
            continue;
        // A clip without a saved list keeps the one it has.
        const auto old = m_oldLists.constFind(speechClipKey(*clip));
        if (old == m_oldLists.cend())
            continue;
        m_rows->setAutoCaptionList(clipView.data(), old.value());
        m_rows->collectBoundItems(clipView.data());
    }
}

// Ends redo and undo alike, also when no row was found, with nothing selected and a null clip
// reported as clicked.
void CTNCmdIdentifyCaption::finish()
{
    m_editor->emitUpdateTotalDuration();
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
}
