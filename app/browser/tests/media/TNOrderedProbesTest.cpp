#include "TNOrderedProbes.h"

#include <QObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

namespace {

// A removed file's probe may answer after every other file's: the end is still told once.
TEST(TNOrderedProbesTest, ARemovedFilesLateAnswerDoesNotEndTheProbesAgain)
{
    // The slow probe holds a worker while the quick one needs another; a machine of two cores has
    // only one.
    QThreadPool* workers = mediaProbePool();
    const int workerCount = workers->maxThreadCount();
    workers->setMaxThreadCount(std::max(workerCount, 2));
    QObject owner;
    QSemaphore slowMayAnswer;
    // A failed check must not leave a worker waiting for ever: the later tests probe on it.
    const auto releaseTheWorkers = qScopeGuard([&] {
        slowMayAnswer.release();
        workers->waitForDone();
        workers->setMaxThreadCount(workerCount);
    });
    std::atomic<bool> slowAnswered { false };
    QStringList taken;
    int finished = 0;
    TNOrderedProbes<QString, QString> probes(
        &owner,
        [&](const QString& path) {
            if (path == QLatin1String("slow")) {
                slowMayAnswer.acquire();
                slowAnswered = true;
            }
            return path;
        },
        [&](const QString& request, const QString&) { taken.append(request); }, [&] { ++finished; });

    probes.start(QStringLiteral("slow"), QStringLiteral("slow"));
    probes.start(QStringLiteral("quick"), QStringLiteral("quick"));
    probes.remove(QStringLiteral("slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }));
    EXPECT_EQ(taken, QStringList { QStringLiteral("quick") });

    slowMayAnswer.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slowAnswered.load(); }));
    // The answer comes through the owner's event queue a moment after the probe returns.
    QTest::qWait(100);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(taken, QStringList { QStringLiteral("quick") });
    EXPECT_TRUE(probes.isEmpty());
}

} // namespace
