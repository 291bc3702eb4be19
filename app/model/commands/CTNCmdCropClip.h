#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

// Records a crop that the crop dialog made before the command: the snapshots of the clip taken
// before the dialog ran and after it was accepted. The first redo changes nothing; later ones make
// the clip again from the after snapshot, undo from the before one. The clip is found by its row
// and index on every run.
class CTNCmdCropClip : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdCropClip(
        ITNTimelineEditor* editor, int row, int index, const STNCopyData& before, const STNCopyData& after);
    ~CTNCmdCropClip() override;

    bool redo() override;
    void undo() override;

private:
    bool restore(const STNCopyData& snapshot);

    bool m_undone = false;
    int m_index;
    int m_row;
    STNCopyData m_before;
    STNCopyData m_after;
    ITNTimelineEditor* m_editor;
};
