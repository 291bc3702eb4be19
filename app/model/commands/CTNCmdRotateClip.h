#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

// Turns a video clip a quarter turn: its property effect's "Rotation" goes from the old angle to
// the new one, as a keyframe at the edit-panel relay's keyframe time when the parameter has
// keyframes, else as its plain value. Undo gives a keyframe that was there before its old value
// and takes away only one the command made. The clip is found by its row and index on every run.
class CTNCmdRotateClip : public CTNCommand {
    Q_OBJECT

public:
    // Angles in degrees.
    CTNCmdRotateClip(ITNTimelineEditor* editor, int row, int index, float oldAngle, float newAngle);
    ~CTNCmdRotateClip() override;

    bool redo() override;
    void undo() override;

private:
    bool apply(float angle, bool isUndo);

    bool m_undone = false;
    int m_index;
    int m_row;
    float m_oldAngle;
    float m_newAngle;
    // Microseconds from the clip's start, taken on the first run; -1 until a keyframe is written.
    std::int64_t m_keyframeTime = -1;
    // Whether the user had a keyframe of "Rotation" there before, and its value.
    bool m_keptKeyframe = false;
    double m_keptValue = 0.0;
    ITNTimelineEditor* m_editor;
};
