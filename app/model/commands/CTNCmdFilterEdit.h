#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

#include <QString>

class ITNFilterEditPanel;

// Records a change of an effect's intensity that the filter panel made: the first redo does
// nothing, later ones set the new value, undo the old one, on the effect of the view found again
// by its row and index. The panel, when there is one, shows the value set.
class CTNCmdFilterEdit : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdFilterEdit(ITNTimelineEditor* editor, int row, int index, float oldValue, float newValue,
        const QString& title, ITNFilterEditPanel* panel);
    ~CTNCmdFilterEdit() override;

    bool redo() override;
    void undo() override;

private:
    bool applyIntensity(float value);

    bool m_undone = false;
    int m_index;
    int m_row;
    float m_oldValue;
    float m_newValue;
    QString m_title;
    ITNFilterEditPanel* m_panel;
    ITNTimelineEditor* m_editor;
};
