/*
 * Checks how the task registry keeps upload tasks: one per upload time, started in the order
 * added, and ended on removal or when the registry goes. A start is observed through the task's
 * checkUploadCondition signal. The registry is a singleton shared by the tests, so the fixture
 * destroys it after each one.
 */
#include "CTNProjectTaskManager.h"
#include "CTNProjectUploadTask.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class CTNProjectTaskManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CTNProjectTaskManager::destroyInstance();
        // No event loop runs in these tests, so deferred deletions are delivered by hand, or they
        // could spill into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static CTNProjectTaskManager* tasks() { return CTNProjectTaskManager::getInstance(); }
};

TEST_F(CTNProjectTaskManagerTest, OneTaskPerUploadTime)
{
    EXPECT_FALSE(tasks()->hasUploadTask());
    CTNProjectUploadTask* first = tasks()->addUploadTask(1000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uploadTime(), 1000);
    // A taken time yields null, not the existing task, which stays registered.
    EXPECT_EQ(tasks()->addUploadTask(1000), nullptr) << "two uploads in the same millisecond";
    EXPECT_EQ(tasks()->getUploadTask(1000), first);
    EXPECT_EQ(tasks()->getUploadTask(1001), nullptr);
    EXPECT_TRUE(tasks()->hasUploadTask());
}

// Only the first task is started; removing it with startNext starts the next one.
TEST_F(CTNProjectTaskManagerTest, UploadsRunOneAtATimeInTheirOrder)
{
    QSignalSpy first(tasks()->addUploadTask(10), &CTNProjectUploadTask::checkUploadCondition);
    QSignalSpy second(tasks()->addUploadTask(20), &CTNProjectUploadTask::checkUploadCondition);
    QSignalSpy third(tasks()->addUploadTask(30), &CTNProjectUploadTask::checkUploadCondition);
    // Tasks 20 and 30 are asked out of turn while 10 is still ahead, so neither may signal.
    tasks()->startUploadTask(20);
    tasks()->startUploadTask(30);
    EXPECT_EQ(first.count() + second.count() + third.count(), 0);
    tasks()->startUploadTask(10);
    EXPECT_EQ(first.count(), 1);
    tasks()->removeUploadTask(10, true);
    EXPECT_EQ(second.count(), 1);
    EXPECT_EQ(third.count(), 0);
    // Without startNext, 30 moves to the front but stays idle.
    tasks()->removeUploadTask(20, false);
    EXPECT_EQ(third.count(), 0);
    tasks()->removeUploadTask(30, false);
    EXPECT_FALSE(tasks()->hasUploadTask());
}

// Removed tasks and the tasks of a destroyed registry end; a new registry is empty.
TEST_F(CTNProjectTaskManagerTest, RemovingOrDestroyingEndsTheTasks)
{
    // QPointer turns null once its task is deleted, so the checks below never touch a dangling
    // pointer.
    QPointer<CTNProjectUploadTask> removed = tasks()->addUploadTask(1);
    QPointer<CTNProjectUploadTask> held = tasks()->addUploadTask(2);
    tasks()->removeUploadTask(1, false);
    CTNProjectTaskManager::destroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(removed);
    EXPECT_FALSE(held);
    EXPECT_FALSE(tasks()->hasUploadTask());
    EXPECT_EQ(tasks()->getUploadTask(2), nullptr);
}

} // namespace
