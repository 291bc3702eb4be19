/*
 * Puts one clip into the state of a snapshot, then brings the selection, the panel's pages and the
 * clip's marks in line with it. The model clip is rebuilt first; the row and view are looked up
 * after that, and the marks are read from the rebuilt clip.
 */
#include "CTNCmdAddDelClipFx.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNClipRestore.h"

CTNCmdAddDelClipFx::CTNCmdAddDelClipFx(ITNTimelineEditor* editor, ITNClipEditPanel* panel, const STNPanelEdit& edit)
    : CTNCmdSnapshotEdit(editor, edit)
    , m_panel(panel)
{
}

CTNCmdAddDelClipFx::~CTNCmdAddDelClipFx() = default;

bool CTNCmdAddDelClipFx::apply(const STNCopyData& snapshot, bool)
{
    CTNClip* clip = TNClipRestore::restoreFromSnapshot(*m_editor, m_edit.row, m_edit.index, snapshot);
    if (!clip)
        return false;
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_edit.row);
    const TNClipViewPtr view = m_editor->getClipDataByIndex(row, m_edit.index);
    // A clip that is already selected leaves the selection alone, so others selected with it stay
    // selected.
    if (!m_editor->isClipDataSelected(*view)) {
        m_editor->clearSelection();
        m_editor->addSelectedClipData(view.data());
    }
    if (m_panel)
        m_panel->returnToPages(m_edit.page, m_edit.subPage);
    // Only a tag that is found raises a flag, so a clip that has lost its last tagged effect is
    // reported with false.
    bool effect = false;
    bool filter = false;
    // A dropped package goes to the clip's effects; tagged built-in ones may stand among the raw.
    if (auto* video = qobject_cast<CTNVideoClip*>(clip)) {
        const auto look = [&](const CTNVideoClipFilter* fx) {
            if (!fx)
                return;
            effect = effect || !fx->getAttachment(QStringLiteral("TagEffect")).isEmpty();
            filter = filter || !fx->getAttachment(QStringLiteral("TagFilter")).isEmpty();
        };
        for (int index = 0; index < video->getRawFxCount(); ++index)
            look(video->getRawFxByIndex(index));
        for (int index = 0; index < video->getFxCount(); ++index)
            look(video->getFxByIndex(index));
    }
    m_editor->setTaggedMarks(row, m_edit.index, effect, filter);
    m_editor->emitClipClicked(view.data());
    return true;
}
