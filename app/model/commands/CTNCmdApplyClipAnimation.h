#pragma once

#include "CTNCmdSnapshotEdit.h"
#include "ITNClipEditPanel.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

// Records an in, out or loop animation applied to a clip or taken off it by the clip edit panel
// before the command: the first redo changes nothing, later ones make the clip again from the
// after snapshot, undo from the before one; the panel then shows the kind in force (the new one
// after a redo, the old one after an undo) on the page of the edit. Animation kinds: 4 none, 5 in,
// 6 out, 7 loop.
class CTNCmdApplyClipAnimation : public CTNCmdSnapshotEdit {
    Q_OBJECT

public:
    CTNCmdApplyClipAnimation(ITNTimelineEditor* editor, ITNClipEditPanel* panel, const STNPanelEdit& edit,
        int oldKind, int newKind);
    ~CTNCmdApplyClipAnimation() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;

    int m_oldKind;
    int m_newKind;
    ITNClipEditPanel* m_panel;
};
