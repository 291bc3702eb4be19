#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

// The base of the commands that record an edit of one item made before the command, by its
// snapshots from before and after: the first redo changes nothing, later ones give the item the
// after snapshot, undo the before one.
class CTNCmdSnapshotEdit : public CTNCommand {
    Q_OBJECT

public:
    ~CTNCmdSnapshotEdit() override;

    bool redo() override;
    void undo() override;

protected:
    CTNCmdSnapshotEdit(ITNTimelineEditor* editor, const STNPanelEdit& edit);

    // Gives the item the snapshot (the after one when isAfter); false when it cannot.
    virtual bool apply(const STNCopyData& snapshot, bool isAfter) = 0;

    const STNPanelEdit m_edit;
    ITNTimelineEditor* const m_editor;

private:
    bool m_undone = false;
};
