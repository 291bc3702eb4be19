#pragma once

#include "CTNCmdSnapshotEdit.h"
#include "CTNSubCmdCaptionProportyApplyAll.h"
#include "ITNItemPanels.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

#include <QSharedPointer>

// The base of the snapshot edits of one item that may carry an apply-to-all of the captions bound
// to the same clip: before the item takes a snapshot, those captions follow, and the item's view
// is found again at the edit's place.
class CTNCmdBoundItemEdit : public CTNCmdSnapshotEdit {
    Q_OBJECT

public:
    ~CTNCmdBoundItemEdit() override;

protected:
    // The sub-command may be null, and so may the panels.
    CTNCmdBoundItemEdit(ITNTimelineEditor* editor, const STNItemPanels& panels, const STNPanelEdit& edit,
        int editOperation, const QSharedPointer<CTNSubCmdCaptionProportyApplyAll>& subCommand);

    // The sub-command's redo for the after snapshot, its undo for the before one (what it answers
    // does not count); then the item's row and view, null when either is gone.
    TNClipViewPtr followBoundCaptions(bool isAfter, CTNTrackWidget*& row);

    const int m_editOperation;
    const STNItemPanels m_panels;

private:
    QSharedPointer<CTNSubCmdCaptionProportyApplyAll> m_subCommand;
};
