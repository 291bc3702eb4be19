#pragma once

#include "CTNCommand.h"
#include "ITNItemPanels.h"
#include "ITNTimelineEditor.h"
#include "STNPanelEdit.h"

// Records an edit that the sticker panel made before the command (an applied package, a control
// released, its mirror button): the first redo changes nothing, later ones give the item the after
// snapshot, undo the before one, a clip in place without being made again; the item is selected
// again and a sticker's panel told.
class CTNCmdClipEditBaseFx : public CTNCommand {
    Q_OBJECT

public:
    // The panel may be null.
    CTNCmdClipEditBaseFx(ITNTimelineEditor* editor, ITNStickerEditPanel* panel, const STNPanelEdit& edit,
        int editOperation);
    ~CTNCmdClipEditBaseFx() override;

    bool redo() override;
    void undo() override;

private:
    bool apply(const STNCopyData& snapshot);

    bool m_undone = false;
    STNPanelEdit m_edit;
    int m_editOperation;
    ITNTimelineEditor* m_editor;
    ITNStickerEditPanel* m_panel;
};
