#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

#include <QList>

// Records a click on a clip's "Replacable" box in template-making mode, which the click made
// before the command, with the marks of every other selected clip it changed and the footage
// groups it dissolved: the first redo changes nothing, later ones give the clips their marks after
// the click again, undo the ones before. The clips are found by their row and index on every run.
class CTNCmdFootageMarks : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdFootageMarks(ITNTimelineEditor* editor, QList<STNFootageMark> before, QList<STNFootageMark> after);
    ~CTNCmdFootageMarks() override;

    bool redo() override;
    void undo() override;

private:
    void apply(const QList<STNFootageMark>& marks);

    bool m_undone = false;
    QList<STNFootageMark> m_before;
    QList<STNFootageMark> m_after;
    ITNTimelineEditor* m_editor;
};
