/*
 * Puts a saved state onto the item at a row and index. Undo and later redos share one path: find
 * the row and view, apply the snapshot in the way the kind of item needs, then refresh its
 * keyframes and select it again. A failed lookup or apply returns before the refresh, so the
 * selection stays as it was.
 */
#include "CTNCmdKeyFrame.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimelineFilter.h"
#include "CTNTrack.h"
#include "TNEditorSteps.h"
#include "TNItemSnapshots.h"

#include <vector>

using namespace TNEditorSteps;

CTNCmdKeyFrame::CTNCmdKeyFrame(
    ITNTimelineEditor* editor, int row, int index, bool frozen, const STNCopyData& before, const STNCopyData& after)
    : m_index(index)
    , m_row(row)
    , m_before(before)
    , m_after(after)
    , m_frozen(frozen)
    , m_editor(editor)
{
}

CTNCmdKeyFrame::~CTNCmdKeyFrame() = default;

bool CTNCmdKeyFrame::redo()
{
    // Until the first undo the item already has the after state, so this succeeds without a
    // lookup.
    return !m_undone || applySnapshot(m_after);
}

void CTNCmdKeyFrame::undo()
{
    applySnapshot(m_before);
    m_undone = true;
}

bool CTNCmdKeyFrame::applySnapshot(const STNCopyData& snapshot)
{
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    if (!view)
        return false;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    if (view->isClip()) {
        CTNTrack* track = m_editor->modelTrack(row);
        CTNClip* clip = track ? track->getClipByIndex(m_index) : nullptr;
        if (!clip)
            return false;
        bridge->applyClipCopyData(&snapshot, clip);
    } else if (view->isTimelineEffect() || view->kind == STNClipViewFields::kAdjustment) {
        // A view may hold several filters, which take the snapshot together. Objects that are gone
        // or of another class are left out, and having none left is a failure.
        std::vector<CTNTimelineFilter*> fxs;
        for (const QPointer<QObject>& object : qAsConst(view->modelObjects))
            if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data()))
                fxs.push_back(fx);
        if (fxs.empty())
            return false;
        bridge->applyTimelineFxCopyData(&snapshot, fxs);
    } else if (STNClipViewFields::isTimelineItemKind(view->kind)) {
        // Captions and stickers keep their keyframes in the snapshot like the rest of their look.
        if (!TNItemSnapshots::applyToItem(*view, snapshot))
            return false;
    }
    m_editor->refreshKeyframes(view.data());
    // The other main row, when there is one, has its view at the same index refreshed too.
    if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
        m_editor->refreshKeyframes(m_editor->getClipDataByIndex(other, m_index).data());
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    selectShown(*m_editor, row, m_index, view.data());
    m_editor->emitClipClicked(view.data());
    return true;
}
