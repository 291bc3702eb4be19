#pragma once

#include "CTNCmdSnapshotEdit.h"
#include "ITNClipEditPanel.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

// Records an effect or filter added to a clip (dropped on it in the timeline) or deleted from it
// (the clip edit panel's buttons) before the command: the first redo changes nothing, later ones
// make the clip again from the after snapshot, undo from the before one; the clip's view and its
// twin in the frozen copy then mark whether the clip holds a tagged effect and a tagged filter.
class CTNCmdAddDelClipFx : public CTNCmdSnapshotEdit {
    Q_OBJECT

public:
    // The panel is null for a drop; the edit's pages are then null too.
    CTNCmdAddDelClipFx(ITNTimelineEditor* editor, ITNClipEditPanel* panel, const STNPanelEdit& edit);
    ~CTNCmdAddDelClipFx() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;

    ITNClipEditPanel* m_panel;
};
