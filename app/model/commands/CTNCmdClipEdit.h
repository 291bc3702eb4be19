#pragma once

#include "CTNCmdSnapshotEdit.h"
#include "ITNClipEditPanel.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

// Records an edit that the clip edit panel made before the command on its frame, audio, speed,
// adjust or face page: the first redo changes nothing, later ones give the item the after
// snapshot, undo the before one (a media clip made again from it, an adjustment's effects given
// its values); then the item is selected again, the panel goes back to the page of the edit and
// that page reads it afresh and tells its listeners. Found by its row and index on every run.
class CTNCmdClipEdit : public CTNCmdSnapshotEdit {
    Q_OBJECT

public:
    // The mask types are those of an edit on "pageFrame_Mask", the edit operation that of an
    // edit on "pageFrame_Base". The panel may be null.
    CTNCmdClipEdit(ITNTimelineEditor* editor, ITNClipEditPanel* panel, const STNPanelEdit& edit, int editOperation,
        int oldMaskType, int newMaskType);
    ~CTNCmdClipEdit() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;
    void tellPages(CTNClip* clip, bool isAfter);

    int m_editOperation;
    int m_oldMaskType;
    int m_newMaskType;
    ITNClipEditPanel* m_panel;
};
