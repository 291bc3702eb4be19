// The whole footage files of a run copied side by side: each copy complete, and the first failure
// in the order the copies were started reported.
#include "CTNWholeFileCopies.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray wholeFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CTNWholeFileCopiesTest : public ::testing::Test {
protected:
    // Files of different lengths and contents, more of them than the copies' threads.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QRandomGenerator random(126);
        for (int index = 0; index < 7; ++index) {
            QByteArray bytes(int(random.bounded(1 << 20, 3 << 20)), Qt::Uninitialized);
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            const QString path = folder.filePath(QStringLiteral("source%1.mp4").arg(index));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
            sources.push_back(path);
        }
    }
    QString target(int index) const { return folder.filePath(QStringLiteral("target%1.mp4").arg(index)); }

    QTemporaryDir folder;
    std::vector<QString> sources;
};

TEST_F(CTNWholeFileCopiesTest, EveryFileIsCopiedWholeAndTheRunForgetsItsCopies)
{
    CTNWholeFileCopies copies;
    for (int index = 0; index < int(sources.size()); ++index)
        copies.start(sources[size_t(index)], target(index));
    EXPECT_EQ(copies.waitForAll(), QString());
    for (int index = 0; index < int(sources.size()); ++index)
        EXPECT_EQ(wholeFileBytes(target(index)), wholeFileBytes(sources[size_t(index)])) << index;
    // The next run starts with none: a copy failed in it is not one of this run's.
    copies.start(folder.filePath(QStringLiteral("missing.mp4")), target(100));
    EXPECT_FALSE(copies.waitForAll().isEmpty());
    EXPECT_EQ(copies.waitForAll(), QString());
}

// However the copies' ends interleave, the failure reported is the first one started.
TEST_F(CTNWholeFileCopiesTest, TheFirstFailedCopyInTheOrderStartedIsReported)
{
    const QString missing = folder.filePath(QStringLiteral("missing.mp4"));
    const QString noFolder = folder.filePath(QStringLiteral("gone/target.mp4"));
    struct SCase {
        const char* what;
        // Source index (-1: a missing source) and target (empty: the index's own) of each copy.
        std::vector<std::pair<int, QString>> copies;
        int firstFailed;
    };
    const SCase cases[] = {
        { "a missing source after good copies", { { 0, {} }, { 1, {} }, { 2, {} }, { -1, {} }, { 4, {} } }, 3 },
        { "a target there already, then a missing source", { { 0, {} }, { 1, sources[0] }, { -1, {} } }, 1 },
        { "a target folder that is gone first", { { 5, noFolder }, { -1, {} }, { 6, {} } }, 0 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir targets;
        CTNWholeFileCopies copies;
        std::vector<QString> started;
        for (size_t index = 0; index < c.copies.size(); ++index) {
            const auto& [source, chosenTarget] = c.copies[index];
            started.push_back(source < 0 ? missing : sources[size_t(source)]);
            copies.start(started.back(),
                chosenTarget.isEmpty() ? targets.filePath(QStringLiteral("t%1.mp4").arg(index)) : chosenTarget);
        }
        EXPECT_EQ(copies.waitForAll(), started[size_t(c.firstFailed)]);
    }
}

// Copies still running when the run goes end first: none writes after its owner is gone.
TEST_F(CTNWholeFileCopiesTest, GoingAwayWaitsForTheCopiesStillRunning)
{
    {
        CTNWholeFileCopies copies;
        for (int index = 0; index < int(sources.size()); ++index)
            copies.start(sources[size_t(index)], target(index));
    }
    for (int index = 0; index < int(sources.size()); ++index)
        EXPECT_EQ(QFile(target(index)).size(), QFile(sources[size_t(index)]).size()) << index;
}

} // namespace
