#include "CTNCmdCaptionEdit.h"

#include "TNClipRestore.h"
#include "TNItemSnapshots.h"

CTNCmdCaptionEdit::CTNCmdCaptionEdit(ITNTimelineEditor* editor, const STNItemPanels& panels,
    const STNPanelEdit& edit, int animationKind, int editOperation,
    const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand)
    : m_edit(edit)
    , m_animationKind(animationKind)
    , m_editOperation(editOperation)
    , m_editor(editor)
    , m_panels(panels)
    , m_subCommand(subCommand)
{
}

CTNCmdCaptionEdit::~CTNCmdCaptionEdit() = default;

bool CTNCmdCaptionEdit::redo()
{
    if (!m_undone)
        return true;
    if (m_subCommand)
        m_subCommand->redo();
    return apply(m_edit.after);
}

void CTNCmdCaptionEdit::undo()
{
    if (m_subCommand)
        m_subCommand->undo();
    apply(m_edit.before);
    m_undone = true;
}

bool CTNCmdCaptionEdit::apply(const STNCopyData& snapshot)
{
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
