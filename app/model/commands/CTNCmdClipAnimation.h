#pragma once

#include "CTNCommand.h"
#include "ITNClipEditPanel.h"
#include "ITNTimelineEditor.h"

#include <QJsonObject>

// Records a new length of a clip's animation: its property effect's float parameters named by
// the keys ("Package Effect In" and "Package Effect Out" of an in or loop animation, "Package2
// Effect In" and "Package2 Effect Out" of an out animation, microseconds) get the new values on
// every redo, the first one included, and the old values on undo.
class CTNCmdClipAnimation : public CTNCommand {
    Q_OBJECT

public:
    // The animation kind is 5 in, 6 out or 7 loop; the pages are those of the edit.
    CTNCmdClipAnimation(ITNTimelineEditor* editor, ITNClipEditPanel* panel, int row, int index, int animationKind,
        const QJsonObject& oldValues, const QJsonObject& newValues, QObject* page, QObject* subPage);
    ~CTNCmdClipAnimation() override;

    bool redo() override;
    void undo() override;

    // The values of a new length (seconds) of the animation of a clip of the length (microseconds):
    // an out animation ends with the clip, the others start with it.
    static QJsonObject lengthValues(int animationKind, double seconds, std::int64_t clipLength);

private:
    bool apply(const QJsonObject& values);

    int m_index;
    int m_row;
    int m_animationKind;
    QJsonObject m_oldValues;
    QJsonObject m_newValues;
    QObject* m_page;
    QObject* m_subPage;
    ITNTimelineEditor* m_editor;
    ITNClipEditPanel* m_panel;
};
