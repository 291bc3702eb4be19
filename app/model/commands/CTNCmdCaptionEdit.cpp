#include "CTNCmdCaptionEdit.h"

#include "TNClipRestore.h"
#include "TNItemSnapshots.h"

CTNCmdCaptionEdit::CTNCmdCaptionEdit(ITNTimelineEditor* editor, const STNItemPanels& panels,
    const STNPanelEdit& edit, int animationKind, int editOperation,
    const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand)
    : CTNCmdSnapshotEdit(editor, edit)
    , m_animationKind(animationKind)
    , m_editOperation(editOperation)
    , m_panels(panels)
    , m_subCommand(subCommand)
{
}

CTNCmdCaptionEdit::~CTNCmdCaptionEdit() = default;

bool CTNCmdCaptionEdit::apply(const STNCopyData& snapshot, bool isAfter)
{
    // The bound captions follow first; what they answer does not count.
    if (m_subCommand && isAfter)
        m_subCommand->redo();
    else if (m_subCommand)
        m_subCommand->undo();
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_edit.row);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_edit.index) : nullptr;
    if (!view || !TNItemSnapshots::applyToItem(*view, snapshot))
        return false;
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::Always);
    if (CTNTimelineCompoundCaption* compound = TNItemSnapshots::compoundCaptionOf(*view)) {
        if (m_panels.compoundCaption)
            m_panels.compoundCaption->emitCaptionChange(compound, m_editOperation);
    } else if (m_panels.caption) {
        CTNTimelineCaption* caption = TNItemSnapshots::captionOf(*view);
        m_panels.caption->returnToPages(m_edit.page, m_edit.subPage);
        if (m_edit.page && m_edit.page->objectName() == QLatin1String("pageEdit_Animation"))
            m_panels.caption->emitCaptionAnimationChange(caption, m_animationKind);
        else
            m_panels.caption->emitCaptionChange(caption, m_editOperation);
    }
    return true;
}
