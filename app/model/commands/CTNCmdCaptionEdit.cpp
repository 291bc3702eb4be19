/*
 * Puts a stored caption state back onto the item's current view and then brings the interface in
 * line with it. The view comes from followBoundCaptions; it is given the snapshot and selected
 * again, and only then is a panel told, so listeners meet the restored values.
 */
#include "CTNCmdCaptionEdit.h"

#include "TNClipRestore.h"
#include "TNItemSnapshots.h"

CTNCmdCaptionEdit::CTNCmdCaptionEdit(ITNTimelineEditor* editor, const STNItemPanels& panels,
    const STNPanelEdit& edit, int animationKind, int editOperation,
    const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand)
    : CTNCmdBoundItemEdit(editor, panels, edit, editOperation, subCommand)
    , m_animationKind(animationKind)
{
}

CTNCmdCaptionEdit::~CTNCmdCaptionEdit() = default;

bool CTNCmdCaptionEdit::apply(const STNCopyData& snapshot, bool isAfter)
{
    CTNTrackWidget* row = nullptr;
    const TNClipViewPtr view = followBoundCaptions(isAfter, row);
    if (!view || !TNItemSnapshots::applyToItem(*view, snapshot))
        return false;
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::Always);
    // The compound test comes first and settles the branch: with no compound panel nobody is told,
    // and the caption panel is not tried in its place.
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
