#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

// Flips a video clip horizontally: the sign of "Scale X" of its mirror effect (a "Transform 2D"
// marked "forMirror", made on the first mirror and kept after an undo). Flipping twice gives the
// sign back, so redo and undo are one step. The clip is found by its row and index on every run.
class CTNCmdMirrorClip : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdMirrorClip(ITNTimelineEditor* editor, int row, int index);
    ~CTNCmdMirrorClip() override;

    bool redo() override;
    void undo() override;

private:
    bool flip();

    int m_index;
    int m_row;
    ITNTimelineEditor* m_editor;
};
