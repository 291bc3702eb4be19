// The one history of edits: what execute, undo, redo and clear do to the two stacks, what they
// announce, and when a command is let go.
#include "CTNCommandManager.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A change that is a number in the test's log: redo appends it, undo takes it off again.
class CStepCommand : public CTNCommand {
public:
    CStepCommand(std::vector<int>& log, int step)
        : m_log(log)
        , m_step(step)
    {
    }
    bool redo() override
    {
        if (refuse)
            return false;
        m_log.push_back(m_step);
        return true;
    }
    void undo() override
    {
        EXPECT_FALSE(m_log.empty());
        EXPECT_EQ(m_log.back(), m_step) << "taken back out of turn";
        if (!m_log.empty())
            m_log.pop_back();
    }
    int number() const { return m_step; }
    bool refuse = false;

private:
    std::vector<int>& m_log;
    int m_step;
};

class CTNCommandManagerTest : public ::testing::Test {
protected:
    void TearDown() override { CTNCommandManager::instance()->destroyInstance(); }
    CTNCommandManager* manager() const { return CTNCommandManager::instance(); }
    QSharedPointer<CStepCommand> step(int number) { return QSharedPointer<CStepCommand>::create(log, number); }

    std::vector<int> log;
};

TEST_F(CTNCommandManagerTest, UndoAndRedoGoLastInFirstOutWithoutAnnouncing)
{
    QSignalSpy announced(manager(), &CTNCommandManager::signal_saveCurrentOperation);
    const QSharedPointer<CStepCommand> first = step(1);
    const QSharedPointer<CStepCommand> second = step(2);
    manager()->execute(first);
    manager()->execute(second);
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(log, std::vector<int>({ 1, 2 }));

    EXPECT_EQ(manager()->undo(), second.data());
    EXPECT_EQ(manager()->undo(), first.data());
    EXPECT_EQ(manager()->undo(), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager()->canUndo());
    EXPECT_EQ(manager()->redo(), first.data());
    EXPECT_EQ(log, std::vector<int>({ 1 }));
    EXPECT_TRUE(manager()->canUndo());
    EXPECT_TRUE(manager()->canRedo());
    EXPECT_EQ(announced.count(), 2);
}

TEST_F(CTNCommandManagerTest, ANewCommandLetsTheUndoneOnesGo)
{
    QPointer<CTNCommand> undone;
    {
        const QSharedPointer<CStepCommand> command = step(1);
        undone = command.data();
        manager()->execute(command);
    }
    manager()->undo();
    ASSERT_FALSE(undone.isNull());
    manager()->execute(step(2));
    EXPECT_TRUE(undone.isNull());
    EXPECT_FALSE(manager()->canRedo());
    EXPECT_EQ(manager()->redo(), nullptr);
}

TEST_F(CTNCommandManagerTest, ACommandThatChangesNothingLeavesTheHistoryAlone)
{
    QSignalSpy announced(manager(), &CTNCommandManager::signal_saveCurrentOperation);
    const QSharedPointer<CStepCommand> kept = step(1);
    manager()->execute(kept);
    manager()->undo();
    QPointer<CTNCommand> refused;
    {
        const QSharedPointer<CStepCommand> command = step(2);
        command->refuse = true;
        refused = command.data();
        manager()->execute(command);
    }
    EXPECT_TRUE(refused.isNull()) << "the manager kept a refused command";
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(manager()->redo(), kept.data());
    EXPECT_EQ(log, std::vector<int>({ 1 }));
}

TEST_F(CTNCommandManagerTest, ARedoThatFailsStaysToBeMadeAgain)
{
    const QSharedPointer<CStepCommand> first = step(1);
    const QSharedPointer<CStepCommand> second = step(2);
    manager()->execute(first);
    manager()->execute(second);
    manager()->undo();
    second->refuse = true;
    EXPECT_EQ(manager()->redo(), nullptr);
    EXPECT_TRUE(manager()->canRedo());
    // The next undo takes back the first command, not the change that never happened.
    EXPECT_EQ(manager()->undo(), first.data());
    EXPECT_TRUE(log.empty());
    second->refuse = false;
    EXPECT_EQ(manager()->redo(), first.data());
    EXPECT_EQ(manager()->redo(), second.data());
    EXPECT_EQ(log, std::vector<int>({ 1, 2 }));
}

TEST_F(CTNCommandManagerTest, ClearAnnouncesEvenAnEmptyHistoryAndAThousandCommandsAreAllKept)
{
    QSignalSpy announced(manager(), &CTNCommandManager::signal_saveCurrentOperation);
    manager()->clear();
    EXPECT_EQ(announced.count(), 1);
    for (int number = 0; number < 1000; ++number)
        manager()->execute(step(number));
    int undone = 0;
    while (manager()->undo())
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_TRUE(log.empty());
    manager()->clear();
    EXPECT_FALSE(manager()->canUndo());
    EXPECT_FALSE(manager()->canRedo());
    EXPECT_EQ(announced.count(), 1002);
}

TEST_F(CTNCommandManagerTest, ADestroyedManagerGivesWayToAnEmptyOne)
{
    QPointer<CTNCommand> recorded;
    {
        const QSharedPointer<CStepCommand> command = step(1);
        recorded = command.data();
        manager()->execute(command);
    }
    const QPointer<CTNCommandManager> old = manager();
    old->destroyInstance();
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(recorded.isNull());
    EXPECT_FALSE(manager()->canUndo());
}

// Random execute, undo and redo, some commands refusing, against two plain stacks.
TEST_F(CTNCommandManagerTest, RandomHistoriesFollowTwoPlainStacks)
{
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<CTNCommand*> undoStack;
    std::vector<CTNCommand*> redoStack;
    for (int turn = 0; turn < 2000; ++turn) {
        const unsigned choice = random() % 8;
        if (choice < 3) {
            const QSharedPointer<CStepCommand> command = step(turn);
            command->refuse = random() % 5 == 0;
            manager()->execute(command);
            if (!command->refuse) {
                undoStack.push_back(command.data());
                redoStack.clear();
            }
        } else if (choice < 5) {
            CTNCommand* expected = undoStack.empty() ? nullptr : undoStack.back();
            ASSERT_EQ(manager()->undo(), expected) << "turn " << turn;
            if (expected) {
                undoStack.pop_back();
                redoStack.push_back(expected);
            }
        } else if (choice < 7) {
            // A command may refuse to be made again for a while.
            if (!redoStack.empty())
                static_cast<CStepCommand*>(redoStack.back())->refuse = random() % 4 == 0;
            CTNCommand* top = redoStack.empty() ? nullptr : redoStack.back();
            const bool refuses = top && static_cast<CStepCommand*>(top)->refuse;
            ASSERT_EQ(manager()->redo(), refuses ? nullptr : top) << "turn " << turn;
            if (top && !refuses) {
                redoStack.pop_back();
                undoStack.push_back(top);
            }
        } else if (random() % 50 == 0) {
            manager()->clear();
            undoStack.clear();
            redoStack.clear();
            log.clear();
        }
        ASSERT_EQ(manager()->canUndo(), !undoStack.empty()) << "turn " << turn;
        ASSERT_EQ(manager()->canRedo(), !redoStack.empty()) << "turn " << turn;
        // What is in effect is exactly what the undo stack holds, in its order.
        std::vector<int> inEffect;
        for (const CTNCommand* command : undoStack)
            inEffect.push_back(static_cast<const CStepCommand*>(command)->number());
        ASSERT_EQ(log, inEffect) << "turn " << turn;
    }
}

} // namespace
