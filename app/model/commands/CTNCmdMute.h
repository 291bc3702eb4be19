#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

// Records a click on the main track's sound switch, which the switch made before the command: the
// first redo changes nothing, later ones give the track the new state again, undo the other one.
class CTNCmdMute : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdMute(ITNTimelineEditor* editor, bool muted);
    ~CTNCmdMute() override;

    bool redo() override;
    void undo() override;

private:
    bool m_undone = false;
    bool m_muted;
    ITNTimelineEditor* m_editor;
};
