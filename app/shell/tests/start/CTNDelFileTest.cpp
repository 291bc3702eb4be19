#include "CTNDelFile.h"
#include "CTNSDKCommonInterface.h"
#include "CTNStartWindow.h"
#include "TNAppSettings.h"
#include "TNProgramLookTest.h"
#include "TNStartTestDrafts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

void writeFile(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

class CTNDelFileTest : public ::testing::Test {
protected:
    void SetUp() override { clearStartWindowState(); }
    void TearDown() override { clearStartWindowState(); }
};

TEST_F(CTNDelFileTest, RemovesLogFilesOlderThanSevenWholeDays)
{
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    writeFile(folder.filePath(QStringLiteral("seven.log")), now.addDays(-7));
    writeFile(folder.filePath(QStringLiteral("eight.log")), now.addDays(-8));
    writeFile(folder.filePath(QStringLiteral("today.log")), now);
    QDir().mkpath(folder.filePath(QStringLiteral("old/inner")));
    writeFile(folder.filePath(QStringLiteral("old/inner.log")), now.addDays(-30));
    EXPECT_EQ(removeOldLogFiles(folder.path(), now), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({ "seven.log", "today.log" }));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("old/inner.log")))) << "subfolders are left alone";
    EXPECT_EQ(removeOldLogFiles(folder.filePath(QStringLiteral("missing")), now), 0);
}

// The cache is emptied by how long ago it last was, not by the files' own age: everything in it,
// the downloads in its sub-folders too, and a link there itself, never what it leads to.
TEST_F(CTNDelFileTest, EmptiesTheCacheOnceTheRetentionPeriodHasPassed)
{
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char* name;
        QDateTime lastCleanUp; // invalid: never stored
        int retainDays;
        bool emptied;
        QDateTime storedAfter;
    } cases[] = {
        { "31 days with 0 stored (30)", now.addDays(-31), 0, true, now },
        { "30 days with 0 stored (30)", now.addDays(-30), 0, false, now.addDays(-30) },
        { "11 days with 10", now.addDays(-11), 10, true, now },
        { "never cleaned: counting starts", QDateTime(), 30, false, now },
    };
    const QStringList cached { "a.bin", "b.bin", "effect/c.bin", "effect/pack/d.bin", "RecordFile/e.wav" };
    for (const auto& c : cases) {
        clearStartWindowState();
        QTemporaryDir folder;
        QTemporaryDir outside;
        writeFile(outside.filePath(QStringLiteral("kept.bin")), now);
        for (const QString& name : cached) {
            QDir().mkpath(QFileInfo(folder.filePath(name)).absolutePath());
            writeFile(folder.filePath(name), now.addYears(-1));
        }
        ASSERT_TRUE(QFile::link(outside.path(), folder.filePath(QStringLiteral("effect/linked"))));
        if (c.lastCleanUp.isValid())
            setDelCacheTime(c.lastCleanUp);
        setRetainCacheDays(c.retainDays);
        // As the cache folder is named, with its final "/".
        EXPECT_EQ(removeOldCacheFiles(folder.path() + QLatin1Char('/'), now), c.emptied ? 6 : 0) << c.name;
        for (const QString& name : cached)
            EXPECT_NE(QFile::exists(folder.filePath(name)), c.emptied) << c.name << " " << name.toStdString();
        EXPECT_EQ(CTNSDKCommonInterface::getDirSize(folder.path()), c.emptied ? 0u : 5u) << c.name;
        EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("kept.bin")))) << c.name;
        EXPECT_TRUE(QDir(folder.path()).exists()) << c.name;
        EXPECT_EQ(getDelCacheTime().toSecsSinceEpoch(), c.storedAfter.toSecsSinceEpoch()) << c.name;
    }
}

// A cache folder that is itself a link leads nowhere the clean-up goes.
TEST_F(CTNDelFileTest, ACacheFolderThatIsALinkIsNotFollowed)
{
    const QDateTime now = QDateTime::currentDateTime();
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("elsewhere/sub")));
    writeFile(root.filePath(QStringLiteral("elsewhere/sub/kept.bin")), now);
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")), root.filePath(QStringLiteral("Catch"))));
    setDelCacheTime(now.addDays(-40));
    EXPECT_EQ(removeOldCacheFiles(root.filePath(QStringLiteral("Catch/")), now), 0);
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("elsewhere/sub/kept.bin"))));
}

// The workers run beside a live window, fed through the window's timers' slots, while the window
// refreshes its list; the window's end waits for a pass that is running.
using CTNDelFileWindowTest = TNProgramLookTest;

TEST_F(CTNDelFileWindowTest, WorkersRunBesideALiveWindow)
{
    clearStartWindowState();
    const QString logs = CTNSDKCommonInterface::getDocumentsDir() + QStringLiteral("/Tarnelo/log");
    const QString cache = CTNSDKCommonInterface::getCacheDir();
    QDir().mkpath(logs);
    QDir().mkpath(cache);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 50; ++i) {
        writeFile(logs + QStringLiteral("/old%1.log").arg(i), now.addDays(-9));
        writeFile(cache + QStringLiteral("/cached%1.bin").arg(i), now);
    }
    writeFile(logs + QStringLiteral("/new.log"), now);
    setSettingValue(QStringLiteral("IsAutoDelCache"), true);
    setDelCacheTime(now.addDays(-40));
    saveTestDraft(QStringLiteral("Draft"), now.toMSecsSinceEpoch());
    {
        CTNStartWindow window;
        window.show();
        for (int round = 0; round < 20; ++round) {
            window.onDelLogFiles();
            window.onDelCacheFiles();
            window.refreshDraftList();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QDir(logs).entryList(QDir::Files).size() == 1; }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QDir(cache).entryList(QDir::Files).isEmpty(); }, 20000));
    }
    EXPECT_EQ(QDir(logs).entryList(QDir::Files), QStringList({ "new.log" }));
    EXPECT_EQ(getDelCacheTime().date(), now.date());
    clearStartWindowState();
}

// Missing settings get their defaults at start; values that are there stay.
TEST_F(CTNDelFileWindowTest, TheWindowFillsOnlyMissingSettings)
{
    clearStartWindowState();
    setHardDecode(false);
    setRetainCacheDays(0);
    {
        CTNStartWindow window;
    }
    EXPECT_FALSE(isHardDecode());
    EXPECT_TRUE(isHardEncoding());
    EXPECT_FALSE(isAutoDelCache());
    EXPECT_EQ(getRetainCacheDays(), 0);
    clearStartWindowState();
    {
        CTNStartWindow window;
    }
    EXPECT_TRUE(isHardDecode());
    EXPECT_EQ(getRetainCacheDays(), 30);
    clearStartWindowState();
}

} // namespace
