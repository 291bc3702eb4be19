#pragma once

#include "CTNCommand.h"

#include <QObject>
#include <QSharedPointer>
#include <QVector>

#include <memory>

// The process-wide history of edits: runs each new command once, keeps what was done (the undo
// stack, latest last) and what was taken back (the redo stack, latest last), without a depth limit
// and in memory only, and tells the timeline panel when a new command or a clear changed the
// history. The pointers that undo() and redo() answer stay owned by the stack the command went to.
//
// Threads: GUI thread only, the instance getter included.
class CTNCommandManager : public QObject {
    Q_OBJECT

public:
    // Made by the first call after none existed.
    static CTNCommandManager* instance();
    // Forgets the history and deletes the manager; the next instance() makes a new one.
    void destroyInstance();
    ~CTNCommandManager() override;

    // Runs the command's redo; only when it took effect is the command recorded, the commands
    // taken back forgotten and the change announced.
    void execute(QSharedPointer<CTNCommand> command);
    // Null when there is nothing to take back.
    CTNCommand* undo();
    // Null when there is nothing to make again, and when the command could not make its change
    // again: it then stays where it was, first in line to be made again.
    CTNCommand* redo();
    bool canUndo() const { return !m_undoStack.isEmpty(); }
    bool canRedo() const { return !m_redoStack.isEmpty(); }
    // Forgets the whole history and announces it, also when it was empty.
    void clear();

signals:
    void signal_saveCurrentOperation();

private:
    CTNCommandManager() = default;

    QVector<QSharedPointer<CTNCommand>> m_redoStack;
    QVector<QSharedPointer<CTNCommand>> m_undoStack;
    static std::unique_ptr<CTNCommandManager> s_instance;
};
