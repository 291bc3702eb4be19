#pragma once

#include "CTNCmdSnapshotEdit.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

// Records a crop that the crop dialog made before the command: the snapshots of the clip taken
// before the dialog ran and after it was accepted. The first redo changes nothing; later ones make
// the clip again from the after snapshot, undo from the before one. The clip is found by its row
// and index on every run.
class CTNCmdCropClip : public CTNCmdSnapshotEdit {
    Q_OBJECT

public:
    CTNCmdCropClip(
        ITNTimelineEditor* editor, int row, int index, const STNCopyData& before, const STNCopyData& after);
    ~CTNCmdCropClip() override;

private:
    bool apply(const STNCopyData& snapshot, bool isAfter) override;
};
