#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"

#include <QList>
#include <QSharedPointer>

#include <functional>

// Several edits made as one: each is made when its turn comes, at the place the edits before it
// left its item (they may have moved it, or taken it along, as a clip takes its bound captions; an
// edit whose item is gone by then is left out). Undo takes them back in the reverse order, a redo
// after it makes the same edits again. All or nothing: when one fails, those made before it are
// taken back. The whole runs as one edit group of the editor, which refreshes once at its end.
// Rows that were empty before it (a draft may bring them) go with it, and come back with its undo,
// or at once when it fails or has nothing to do.
class CTNCmdEditGroup : public CTNCommand {
    Q_OBJECT

public:
    // The edit at its place now; null when it has nothing to do there.
    using EditMaker = std::function<QSharedPointer<CTNCommand>()>;

    CTNCmdEditGroup(ITNTimelineEditor* editor, QList<EditMaker> makers);
    ~CTNCmdEditGroup() override;

    // Makers of edits of one command class as makers of edits.
    template <typename Command>
    static QList<EditMaker> editMakers(const QList<std::function<QSharedPointer<Command>()>>& makers)
    {
        QList<EditMaker> edits;
        for (const auto& make : makers)
            edits.append([make]() -> QSharedPointer<CTNCommand> { return make(); });
        return edits;
    }

    bool redo() override;
    void undo() override;
    // An edit of the group failed at its last run, so none was made.
    bool failed() const { return m_failed; }

private:
    bool makeEdits();
    // The first edits taken back, in the reverse order, and the empty rows given back.
    void undoFirst(int count);

    ITNTimelineEditor* m_editor;
    // Emptied once the edits are made.
    QList<EditMaker> m_makers;
    QList<QSharedPointer<CTNCommand>> m_edits;
    QList<ITNTimelineEditor::SEmptyRow> m_emptyRows;
    bool m_failed = false;
};
