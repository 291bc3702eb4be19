#pragma once

#include "CTNCmdSnapshotEdit.h"
#include "ITNItemPanels.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

// Records an edit that the sticker panel made before the command (an applied package, a control
// released, its mirror button): the first redo changes nothing, later ones give the item the after
// snapshot, undo the before one, a clip in place without being made again; the item is selected
// again and a sticker's panel told.
class CTNCmdClipEditBaseFx : public CTNCmdSnapshotEdit {
    Q_OBJECT

public:
    // The panel may be null.
    CTNCmdClipEditBaseFx(ITNTimelineEditor* editor, ITNStickerEditPanel* panel, const STNPanelEdit& edit,
        int editOperation);
    ~CTNCmdClipEditBaseFx() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;

    int m_editOperation;
    ITNStickerEditPanel* m_panel;
};
