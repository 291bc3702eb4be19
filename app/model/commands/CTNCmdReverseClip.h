#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

class CTNClip;

// Makes a video clip play backwards by switching it to the reversed copy of its file (made by the
// row when there is none yet), or forwards again by switching it back; the trim range moves so
// that the used part of the one file mirrors that of the other. Redo switches; undo switches back
// only what the last redo switched. A switch that fails or that the user cancels answers false,
// the clip left as it was and the toast telling why. Found by its row and index on every run.
class CTNCmdReverseClip : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdReverseClip(ITNTimelineEditor* editor, int row, int index);
    ~CTNCmdReverseClip() override;

    bool redo() override;
    void undo() override;

private:
    bool toggle();
    // Changes the clip's file and mirrors its trim range in it.
    bool switchFile(CTNClip& clip, const QString& path, bool toReversed);

    // Whether the clip plays as the last redo left it.
    bool m_switched = false;
    int m_index;
    int m_row;
    ITNTimelineEditor* m_editor;
};
