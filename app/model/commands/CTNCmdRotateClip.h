#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

// Turns a video clip a quarter turn: its property effect's "Rotation" goes from the old angle to
// the new one, as a keyframe at the keyframe time when the parameter has keyframes (undo then
// removes that keyframe), else as its plain value. The clip is found by its row and index on every
// run.
class CTNCmdRotateClip : public CTNCommand {
    Q_OBJECT

public:
    // Angles in degrees; the keyframe time in microseconds from the clip's start, the time a
    // keyframed rotation is written at.
    CTNCmdRotateClip(ITNTimelineEditor* editor, int row, int index, float oldAngle, float newAngle,
        std::int64_t keyframeTime);
    ~CTNCmdRotateClip() override;

    bool redo() override;
    void undo() override;

private:
    bool apply(float angle, bool isUndo);

    int m_index;
    int m_row;
    float m_oldAngle;
    float m_newAngle;
    std::int64_t m_keyframeTime;
    ITNTimelineEditor* m_editor;
};
