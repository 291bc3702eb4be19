#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNCopyData.h"

// Records an edit of one item (its keyframes, or any setting a panel changed) that was made before
// the command: the snapshots of the item before and after it. The first redo does nothing; later
// ones give the item the after snapshot, undo the before one. The item is found again by its row
// and index on every run, and keeps its place: the snapshot goes onto the object there, which is
// never taken away, so that its transitions stay and a failure loses nothing.
class CTNCmdKeyFrame : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdKeyFrame(ITNTimelineEditor* editor, int row, int index, bool frozen, const STNCopyData& before,
        const STNCopyData& after);
    ~CTNCmdKeyFrame() override;

    bool redo() override;
    void undo() override;

private:
    bool applySnapshot(const STNCopyData& snapshot);

    bool m_undone = false;
    int m_index;
    int m_row;
    STNCopyData m_before;
    STNCopyData m_after;
    bool m_frozen;
    ITNTimelineEditor* m_editor;
};
