#include "TNStartDraftList.h"
#include "TNDraftIndex.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray indexOf(const QByteArray& entries)
{
    return "{\"draftInfos\": [" + entries + "]}";
}

// Which entries are read, and under which sort time.
TEST(TNStartDraftListTest, ReadsTheEntriesThatHoldTheirRequiredKeys)
{
    const struct {
        const char* name;
        QByteArray entries;
        QList<qint64> sortTimes;
    } cases[] = {
        { "seconds become milliseconds", R"({"id": "A", "name": "a", "duration": 5, "modifyTime": 1700000000})",
            { 1700000000000 } },
        { "milliseconds stay", R"({"id": "A", "name": "a", "duration": 5, "modifyTime": 1700000000000})",
            { 1700000000000 } },
        { "a later creation time sorts",
            R"({"id": "A", "name": "a", "duration": 5, "modifyTime": 1700000000000, "creatTime": 1800000000000})",
            { 1800000000000 } },
        // Listed as damaged, at the earliest time.
        { "a duration as text is kept", R"({"id": "A", "name": "a", "duration": "5", "modifyTime": 1})", { 0 } },
        { "an entry without id is skipped", R"({"name": "a", "duration": 5, "modifyTime": 1})", {} },
        { "a name that is no text is kept", R"({"id": "A", "name": 3, "duration": 5, "modifyTime": 1})", { 0 } },
        { "what is no object is skipped", R"(3, "text", [])", {} },
        { "equal times are both kept",
            R"({"id": "A", "name": "a", "duration": 5, "modifyTime": 1700000000000},
               {"id": "B", "name": "b", "duration": 5, "modifyTime": 1700000000000})",
            { 1700000000000, 1700000000000 } },
    };
    for (const auto& c : cases) {
        TNDraftMap drafts;
        QStringList names;
        fillDraftList(readDraftIndex(indexOf(c.entries)), &drafts, &names);
        EXPECT_EQ(drafts.keys(), c.sortTimes) << c.name;
        EXPECT_EQ(names.size(), c.sortTimes.size()) << c.name;
    }
}

TEST(TNStartDraftListTest, TheEntriesTakeThePlaceOfWhatTheListHeld)
{
    TNDraftMap drafts;
    QStringList names;
    fillDraftList(
        readDraftIndex(indexOf(R"({"id": "A", "name": "a", "duration": 5, "modifyTime": 9})")), &drafts, &names);
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(names, QStringList({ "a" }));
    fillDraftList({}, &drafts, &names);
    EXPECT_TRUE(drafts.isEmpty());
    EXPECT_TRUE(names.isEmpty());
}

TEST(TNStartDraftListTest, CopiesFoldersWithTheirSubfoldersAndStopsAtTheFirstFailure)
{
    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("source"));
    QDir().mkpath(source + QStringLiteral("/inner"));
    for (const QString& name :
        { QStringLiteral("project.xml"), QStringLiteral("inner/cover.jpg"), QStringLiteral(".hidden") }) {
        QFile file(source + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    const QString copy = root.filePath(QStringLiteral("copy"));
    ASSERT_TRUE(copyDirectory(source, copy));
    for (const char* name : { "project.xml", "inner/cover.jpg", ".hidden" })
        EXPECT_TRUE(QFile::exists(copy + QLatin1Char('/') + QLatin1String(name))) << name;
    EXPECT_FALSE(copyDirectory(source, root.filePath(QStringLiteral("missing/deeper"))))
        << "only one level of folder is made";
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent"), source + QStringLiteral("/dangling")));
    EXPECT_FALSE(copyDirectory(source, root.filePath(QStringLiteral("second"))));
}

TEST(TNStartDraftListTest, TheSizeIsThatOfTheNewestDocument)
{
    QTemporaryDir folder;
    EXPECT_EQ(draftDocumentSize(folder.path()), 0);
    QFile older(folder.filePath(QStringLiteral("project.xml")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write(QByteArray(100, 'a'));
    older.flush();
    older.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    older.close();
    QFile newer(folder.filePath(QStringLiteral("project_9v16.xml")));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write(QByteArray(40, 'b'));
    newer.close();
    QFile cover(folder.filePath(QStringLiteral("cover.jpg")));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    cover.write(QByteArray(999, 'c'));
    cover.close();
    EXPECT_EQ(draftDocumentSize(folder.path()), 40);
}

} // namespace
