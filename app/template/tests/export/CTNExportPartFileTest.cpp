// The file an export is written into before it takes the user's name: made new beside the target,
// put in its place in one rename, and the only file ever removed.
#include "CTNExportPartFile.h"
#include "CExportingProgram.h"
#include "TNWriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAllTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class CTNExportPartFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const char* name) const { return m_folder.filePath(QLatin1String(name)); }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_folder;
};

TEST_F(CTNExportPartFileTest, TheWrittenFileTakesTheTargetsPlaceOnlyWhenPutThere)
{
    ASSERT_TRUE(writeAllTo(path("holiday.mp4"), "earlier"));
    // A file of the user's named as the program names its own stays whatever happens.
    ASSERT_TRUE(writeAllTo(path("tarnelo-export-AbCdEfGh.part.mp4"), "the user's"));
    {
        CTNExportPartFile part;
        STNWriteFailure failure;
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("/tarnelo-export-[A-Za-z0-9]{8}\\.part\\.mp4$"))
                        .match(part.path())
                        .hasMatch())
            << part.path().toStdString();
        EXPECT_EQ(QFileInfo(part.path()).absolutePath(), m_folder.path());
        EXPECT_EQ(QFileInfo(part.path()).size(), 0);
        ASSERT_TRUE(writeAllTo(part.path(), "new"));
        EXPECT_EQ(readAllOf(path("holiday.mp4")), "earlier") << "the target is untouched until the end";
        // Made again: the first one goes, a new one is made.
        const QString first = part.path();
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        EXPECT_FALSE(QFile::exists(first));
        ASSERT_TRUE(writeAllTo(part.path(), "newer"));
        ASSERT_TRUE(part.putInPlace(&failure));
        EXPECT_TRUE(part.path().isEmpty());
    }
    EXPECT_EQ(readAllOf(path("holiday.mp4")), "newer");
    EXPECT_EQ(
        files(), (QStringList { QStringLiteral("holiday.mp4"), QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4") }));

    // One never put in place goes with its object, and only it.
    {
        CTNExportPartFile part;
        STNWriteFailure failure;
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        ASSERT_TRUE(writeAllTo(part.path(), "cancelled"));
    }
    EXPECT_EQ(
        files(), (QStringList { QStringLiteral("holiday.mp4"), QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4") }));
    EXPECT_EQ(readAllOf(path("holiday.mp4")), "newer");
    EXPECT_EQ(readAllOf(path("tarnelo-export-AbCdEfGh.part.mp4")), "the user's");
}

// A link under the chosen name stays a link: the file it leads to is replaced.
TEST_F(CTNExportPartFileTest, ALinkIsFollowedToTheFileItLeadsTo)
{
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_TRUE(writeAllTo(path("elsewhere/real.mp4"), "earlier"));
    ASSERT_TRUE(QFile::link(path("elsewhere/real.mp4"), path("linked.mp4")));
    CTNExportPartFile part;
    STNWriteFailure failure;
    ASSERT_TRUE(part.create(path("linked.mp4"), &failure));
    EXPECT_EQ(QFileInfo(part.path()).absolutePath(), path("elsewhere"));
    ASSERT_TRUE(writeAllTo(part.path(), "new"));
    ASSERT_TRUE(part.putInPlace(&failure));
    EXPECT_TRUE(QFileInfo(path("linked.mp4")).isSymLink());
    EXPECT_EQ(readAllOf(path("elsewhere/real.mp4")), "new");
}

// What exports of the program killed in the middle left behind goes when the folder is cleared, and
// nothing else: not a file merely named alike, not a file made since under a killed export's name,
// not the file of an export that still runs (in this program or in another copy of it), and not a
// killed export's file made after an export here began, until that export ends; another folder's
// only in its own turn.
TEST_F(CTNExportPartFileTest, OnlyWhatKilledExportsLeftIsCleared)
{
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_TRUE(writeAllTo(path("tarnelo-export-AbCdEfGh.part.mp4"), "the user's"));
    CExportingProgram killed(path("holiday.mp4"));
    killed.kill();
    CExportingProgram replaced(path("trip.mp4"));
    replaced.kill();
    // The user's own file under that name, made while the killed one was still there.
    ASSERT_TRUE(writeAllTo(path("mine.tmp"), "mine"));
    ASSERT_TRUE(
        std::rename(QFile::encodeName(path("mine.tmp")).constData(), QFile::encodeName(replaced.partPath()).constData())
        == 0);
    CExportingProgram otherCopy(path("theirs.mp4"));
    CExportingProgram away(path("elsewhere/away.mov"));
    away.kill();
    CTNExportPartFile runningHere;
    STNWriteFailure failure;
    ASSERT_TRUE(runningHere.create(path("now.mp4"), &failure));
    CExportingProgram killedLater(path("later.mp4"));
    killedLater.kill();
    for (const QString& part : { killed.partPath(), replaced.partPath(), otherCopy.partPath(), away.partPath(),
             runningHere.path(), killedLater.partPath() })
        ASSERT_TRUE(QFileInfo::exists(part)) << part.toStdString();

    EXPECT_EQ(CTNExportPartFile::removeUnfinished(m_folder.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(killed.partPath()));
    for (const QString& part :
        { replaced.partPath(), otherCopy.partPath(), away.partPath(), runningHere.path(), killedLater.partPath() })
        EXPECT_TRUE(QFileInfo::exists(part)) << part.toStdString();
    EXPECT_EQ(readAllOf(path("tarnelo-export-AbCdEfGh.part.mp4")), "the user's");
    EXPECT_EQ(readAllOf(replaced.partPath()), "mine");

    // The export here ends: the one killed after it began goes next.
    runningHere.remove();
    EXPECT_EQ(CTNExportPartFile::removeUnfinished(m_folder.path() + QStringLiteral("/")), 1);
    EXPECT_FALSE(QFileInfo::exists(killedLater.partPath()));
    EXPECT_TRUE(QFileInfo::exists(otherCopy.partPath()));
    // The other copy is killed too.
    otherCopy.kill();
    EXPECT_EQ(CTNExportPartFile::removeUnfinished(m_folder.path()), 1);
    QStringList left { QFileInfo(replaced.partPath()).fileName(), QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4") };
    left.sort();
    EXPECT_EQ(files(), left);
    EXPECT_EQ(readAllOf(replaced.partPath()), "mine");
    EXPECT_TRUE(QFileInfo::exists(away.partPath()));
    EXPECT_EQ(CTNExportPartFile::removeUnfinished(path("elsewhere")), 1);
    EXPECT_EQ(CTNExportPartFile::removeUnfinished(path("elsewhere")), 0);
    EXPECT_EQ(CTNExportPartFile::removeUnfinished(m_folder.path()), 0);
}

// A whole export that cannot take the name (a folder stands there) stays under its own name, said
// where, and is no longer removed; a folder that takes no file gives no part file, and says why.
TEST_F(CTNExportPartFileTest, WhatCannotBeMadeOrPutInPlaceSaysWhyAndLosesNothing)
{
    ASSERT_TRUE(QDir().mkpath(path("holiday.mp4/inside")));
    QString kept;
    {
        CTNExportPartFile part;
        STNWriteFailure failure;
        ASSERT_TRUE(part.create(path("holiday.mp4"), &failure));
        ASSERT_TRUE(writeAllTo(part.path(), "whole"));
        EXPECT_FALSE(part.putInPlace(&failure));
        EXPECT_NE(int(failure.kind), int(ETNWriteFailure::None));
        EXPECT_FALSE(failure.systemText.isEmpty());
        kept = part.path();
        EXPECT_EQ(readAllOf(kept), "whole");
    }
    EXPECT_EQ(readAllOf(kept), "whole") << "the whole export stays";

    ASSERT_TRUE(writeAllTo(path("a-file"), "x"));
    CTNExportPartFile part;
    STNWriteFailure failure;
    EXPECT_FALSE(part.create(path("a-file/holiday.mp4"), &failure));
    EXPECT_TRUE(part.path().isEmpty());
    EXPECT_EQ(int(failure.kind), int(ETNWriteFailure::FolderGone));
    EXPECT_EQ(failure.folder, path("a-file"));
}

} // namespace
