#pragma once

#include "CTNCmdAddClip.h"

#include <QList>

// Adds several items dropped at once, in drag order, as one edit: each item is an add of its own
// that never moves its row number. All or nothing: when an item fails, the items added before it
// are taken back again.
class CTNCmdAddClips : public CTNCommand {
    Q_OBJECT

public:
    explicit CTNCmdAddClips(ITNTimelineEditor* editor);
    ~CTNCmdAddClips() override;

    // Items of one new row: the first one needs the row, the others go into it by their index.
    void appendItem(const QSharedPointer<CTNCmdAddClip>& item);

    bool redo() override;
    void undo() override;

private:
    QList<QSharedPointer<CTNCmdAddClip>> m_items;
    ITNTimelineEditor* m_editor;
};
