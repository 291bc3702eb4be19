#include "CTNCommandManager.h"

std::unique_ptr<CTNCommandManager> CTNCommandManager::s_instance;

CTNCommandManager* CTNCommandManager::instance()
{
    if (!s_instance)
        s_instance.reset(new CTNCommandManager());
    return s_instance.get();
}

void CTNCommandManager::destroyInstance()
{
    m_redoStack.clear();
    m_undoStack.clear();
    if (s_instance.get() == this)
        s_instance.reset();
}

CTNCommandManager::~CTNCommandManager() = default;

void CTNCommandManager::execute(QSharedPointer<CTNCommand> command)
{
    if (!command || !command->redo())
        return;
    m_undoStack.append(command);
    m_redoStack.clear();
    emit signal_saveCurrentOperation();
}

CTNCommand* CTNCommandManager::undo()
{
    if (m_undoStack.isEmpty())
        return nullptr;
    QSharedPointer<CTNCommand> command = m_undoStack.takeLast();
    command->undo();
    m_redoStack.append(command);
    return command.data();
}

CTNCommand* CTNCommandManager::redo()
{
    if (m_redoStack.isEmpty())
        return nullptr;
    QSharedPointer<CTNCommand> command = m_redoStack.takeLast();
    // A command that could not make its change again must not go where the next undo would take
    // back a change that never happened.
    if (!command->redo()) {
        m_redoStack.append(command);
        return nullptr;
    }
    m_undoStack.append(command);
    return command.data();
}

void CTNCommandManager::clear()
{
    m_redoStack.clear();
    m_undoStack.clear();
    emit signal_saveCurrentOperation();
}
