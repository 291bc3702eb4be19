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
    if (!m_editor->isClipDataSelected(*view)) {
        m_editor->clearSelection();
        m_editor->addSelectedClipData(view.data());
    }
    if (m_panel)
        m_panel->returnToPages(m_edit.page, m_edit.subPage);
    bool effect = false;
    bool filter = false;
    if (auto* video = qobject_cast<CTNVideoClip*>(clip)) {
        for (int index = 0; index < video->getRawFxCount() && !(effect && filter); ++index) {
            const CTNVideoClipFilter* fx = video->getRawFxByIndex(index);
            effect = effect || !fx->getAttachment(QStringLiteral("TagEffect")).isEmpty();
            filter = filter || !fx->getAttachment(QStringLiteral("TagFilter")).isEmpty();
        }
    }
    m_editor->setTaggedMarks(row, m_edit.index, effect, filter);
    m_editor->emitClipClicked(view.data());
    return true;
}
